#include "platform/profile.h"

#include "platform/regularfile.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

CProfile::CProfile(QString path) : m_path(std::move(path)) {}

QString CProfile::DefaultPath(const QString& fileName) {
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (folder.isEmpty())
        folder = QDir::homePath() + "/.config";
    return folder + "/" + fileName;
}

bool CProfile::Load(QString* reason) {
    m_sections.clear();
    m_leadingComments.clear();
    if (!QFileInfo(m_path).isSymLink() && !QFileInfo::exists(m_path))
        return true;
    QByteArray text;
    QString why;
    if (!ReadRegularFile(
            m_path,
            [](const QByteArray&) {
                return CReadBound{kMaxBytes, false, 0};
            },
            &text, &why)) {
        if (reason)
            *reason = why;
        return false;
    }
    FromText(text);
    return true;
}

bool CProfile::Save(QString* reason) const {
    if (m_path.isEmpty())
        return false;
    QString why;
    if (!IsRegularFileOrAbsent(m_path, &why)) {
        if (reason)
            *reason = why;
        return false;
    }
    QDir().mkpath(QFileInfo(m_path).path());
    return SaveFileAtomically(m_path, ToText(), reason);
}

void CProfile::FromText(const QByteArray& text) {
    m_sections.clear();
    m_leadingComments.clear();
    Section* current = nullptr;
    // Line by line, so that a big file costs no copy of itself in pieces.
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView raw(text.constData() + start, end - start);
        start = end + 1;
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(';') || line.startsWith('#')) {
            if (current)
                current->entries.emplace_back(QString(), line);
            else
                m_leadingComments.push_back(line);
            continue;
        }
        if (line.startsWith('[') && line.endsWith(']')) {
            const QString name = line.mid(1, line.size() - 2);
            current = FindSection(name);
            if (!current) {
                m_sections.push_back({name, {}});
                current = &m_sections.back();
            }
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!current || eq <= 0)
            continue; // a line outside any section, or not a key: ignored
        current->entries.emplace_back(line.left(eq).trimmed(), line.mid(eq + 1));
    }
}

QByteArray CProfile::ToText() const {
    QByteArray out;
    for (const QString& comment : m_leadingComments)
        out += comment.toUtf8() + '\n';
    for (const Section& s : m_sections) {
        if (!out.isEmpty())
            out += '\n';
        out += '[' + s.name.toUtf8() + "]\n";
        for (const auto& [key, value] : s.entries) {
            if (key.isEmpty())
                out += value.toUtf8() + '\n'; // a comment line
            else
                out += key.toUtf8() + '=' + value.toUtf8() + '\n';
        }
    }
    return out;
}

CProfile::Section* CProfile::FindSection(const QString& name) {
    for (Section& s : m_sections)
        if (SameName(s.name, name))
            return &s;
    return nullptr;
}

const CProfile::Section* CProfile::FindSection(const QString& name) const {
    for (const Section& s : m_sections)
        if (SameName(s.name, name))
            return &s;
    return nullptr;
}

QString CProfile::GetString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    if (const Section* s = FindSection(section))
        for (const auto& [k, v] : s->entries)
            if (SameName(k, key))
                return v;
    return defaultValue;
}

int CProfile::GetInt(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int value = GetString(section, key).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

void CProfile::WriteString(const QString& section, const QString& key, const QString& value) {
    Section* s = FindSection(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    // A line break would start a new line of the file.
    QString clean = value;
    clean.replace('\n', ' ').replace('\r', ' ');
    for (auto& [k, v] : s->entries) {
        if (SameName(k, key)) {
            v = clean;
            return;
        }
    }
    s->entries.emplace_back(key, clean);
}

void CProfile::WriteInt(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void CProfile::RemoveKey(const QString& section, const QString& key) {
    if (Section* s = FindSection(section))
        std::erase_if(s->entries, [&](const auto& e) { return SameName(e.first, key); });
}

void CProfile::RemoveSection(const QString& section) {
    std::erase_if(m_sections, [&](const Section& s) { return SameName(s.name, section); });
}
