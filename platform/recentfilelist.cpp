#include "platform/recentfilelist.h"

#include "platform/profile.h"
#include "platform/shownname.h"

#include <QFileInfo>

namespace {

QString Entry(const QString& format, int number) {
    QString e = format;
    return e.replace("%d", QString::number(number));
}

bool SameFile(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

CRecentFileList::CRecentFileList(QString section, QString entryFormat, int size)
    : m_section(std::move(section)), m_entryFormat(std::move(entryFormat)), m_size(size) {}

void CRecentFileList::Add(const QString& path) {
    if (path.isEmpty())
        return;
    const QString full = QFileInfo(path).absoluteFilePath();
    m_names.removeIf([&](const QString& n) { return SameFile(n, full); });
    m_names.prepend(full);
    while (m_names.size() > m_size)
        m_names.removeLast();
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < m_names.size())
        m_names.removeAt(index);
}

void CRecentFileList::ReadList(const CProfile& profile) {
    m_names.clear();
    for (int i = 1; i <= m_size; ++i) {
        const QString name = profile.GetString(m_section, Entry(m_entryFormat, i));
        if (!name.isEmpty())
            m_names.append(name);
    }
}

void CRecentFileList::WriteList(CProfile& profile) const {
    for (int i = 1; i <= m_size; ++i)
        profile.RemoveKey(m_section, Entry(m_entryFormat, i));
    if (m_names.isEmpty()) {
        profile.RemoveSection(m_section);
        return;
    }
    for (int i = 0; i < m_names.size(); ++i)
        profile.WriteString(m_section, Entry(m_entryFormat, i + 1), m_names[i]);
}

QString CRecentFileList::MenuText(int index) const {
    QString name = ShownName(m_names[index]);
    name.replace("&", "&&");
    return QString("&%1 %2").arg(index + 1).arg(name);
}
