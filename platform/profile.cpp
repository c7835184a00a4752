#include "platform/profile.h"

#include "platform/regularfile.h"
#include "platform/savefile.h"

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace {

// One line of the text, found in place.
struct Line {
    enum Kind { other, header, key };
    Kind kind = other;
    qsizetype start = 0;   // offset of the line
    qsizetype next = 0;    // offset of the line after it
    QByteArrayView name;   // a header's section name, or a key
    qsizetype valueAt = 0; // where a key's value starts
    qsizetype valueEnd = 0;
};

bool SameName(QByteArrayView written, const QString& name) {
    return QString::fromUtf8(written).compare(name, Qt::CaseInsensitive) == 0;
}

Line ReadLine(const QByteArray& text, qsizetype start) {
    Line line;
    line.start = start;
    qsizetype end = text.indexOf('\n', start);
    line.next = end < 0 ? text.size() : end + 1;
    if (end < 0)
        end = text.size();
    const QByteArrayView raw(text.constData() + start, end - start);
    const QByteArrayView content = raw.trimmed();
    if (content.isEmpty() || content.front() == ';' || content.front() == '#')
        return line;
    const qsizetype offset = start + (content.constData() - raw.constData());
    if (content.front() == '[' && content.back() == ']') {
        line.kind = Line::header;
        line.name = content.sliced(1, content.size() - 2);
        return line;
    }
    const qsizetype eq = content.indexOf('=');
    if (eq <= 0)
        return line; // not a key: kept, never read
    line.kind = Line::key;
    line.name = content.first(eq).trimmed();
    line.valueAt = offset + eq + 1;
    line.valueEnd = offset + content.size();
    return line;
}

// Calls visit(line, inSection) for each line until it returns false; a line
// is in the section when the last header before it names the section.
template <typename Visit>
void ForEachLine(const QByteArray& text, const QString& section, Visit visit) {
    bool inSection = false;
    for (qsizetype at = 0; at < text.size();) {
        const Line line = ReadLine(text, at);
        if (line.kind == Line::header)
            inSection = SameName(line.name, section);
        if (!visit(line, inSection))
            return;
        at = line.next;
    }
}

bool FindKey(const QByteArray& text, const QString& section, const QString& key, Line* found) {
    bool have = false;
    ForEachLine(text, section, [&](const Line& line, bool inSection) {
        if (inSection && line.kind == Line::key && SameName(line.name, key)) {
            *found = line;
            have = true;
        }
        return !have;
    });
    return have;
}

// Where a line added to the first section of that name goes: after its last
// line that is not blank. -1 when there is no such section.
qsizetype EndOfSection(const QByteArray& text, const QString& section) {
    qsizetype end = -1;
    bool seen = false;
    ForEachLine(text, section, [&](const Line& line, bool inSection) {
        if (!inSection)
            return !seen;
        seen = true;
        if (!QByteArrayView(text.constData() + line.start, line.next - line.start)
                 .trimmed()
                 .isEmpty())
            end = line.next;
        return true;
    });
    return end;
}

// Moves the lines that stay forward over those that go, in the text itself:
// a big profile is never held twice.
template <typename Erase> void EraseLines(QByteArray& text, const QString& section, Erase erase) {
    char* data = text.data();
    qsizetype kept = 0;
    ForEachLine(text, section, [&](const Line& line, bool inSection) {
        if (!erase(line, inSection)) {
            std::memmove(data + kept, data + line.start, line.next - line.start);
            kept += line.next - line.start;
        }
        return true;
    });
    text.truncate(kept);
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
    m_text.clear();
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
    FromText(std::move(text));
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
    return SaveFileAtomically(m_path, m_text, reason);
}

void CProfile::FromText(QByteArray text) {
    m_text = std::move(text);
    if (!m_text.isEmpty() && !m_text.endsWith('\n'))
        m_text += '\n';
}

QString CProfile::GetString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    Line line;
    if (!FindKey(m_text, section, key, &line))
        return defaultValue;
    return QString::fromUtf8(m_text.constData() + line.valueAt, line.valueEnd - line.valueAt);
}

int CProfile::GetInt(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int value = GetString(section, key).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

void CProfile::WriteString(const QString& section, const QString& key, const QString& value) {
    // A line break would start a new line of the file.
    QString clean = value;
    clean.replace('\n', ' ').replace('\r', ' ');
    const QByteArray bytes = clean.toUtf8();
    Line line;
    if (FindKey(m_text, section, key, &line)) {
        m_text.replace(line.valueAt, line.valueEnd - line.valueAt, bytes);
        return;
    }
    const QByteArray entry = key.toUtf8() + '=' + bytes + '\n';
    const qsizetype end = EndOfSection(m_text, section);
    if (end >= 0) {
        m_text.insert(end, entry);
        return;
    }
    // A new section, set off from the one before by a blank line.
    if (!m_text.isEmpty() && !m_text.endsWith("\n\n"))
        m_text += '\n';
    m_text += '[' + section.toUtf8() + "]\n" + entry;
}

void CProfile::WriteInt(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void CProfile::RemoveKey(const QString& section, const QString& key) {
    Line found;
    if (!FindKey(m_text, section, key, &found))
        return;
    EraseLines(m_text, section, [&](const Line& line, bool inSection) {
        return inSection && line.kind == Line::key && SameName(line.name, key);
    });
}

void CProfile::RemoveSection(const QString& section) {
    if (EndOfSection(m_text, section) < 0)
        return;
    EraseLines(m_text, section, [](const Line&, bool inSection) { return inSection; });
}
