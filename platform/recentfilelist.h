#pragma once

#include <QString>
#include <QStringList>

class CProfile;

// The most recently used files, newest first, kept in the profile under
// "[Recent File List]" as File1=... up to FileN.
class CRecentFileList {
public:
    CRecentFileList(QString section, QString entryFormat, int size);

    int GetSize() const { return m_size; }
    int GetCount() const { return static_cast<int>(m_names.size()); }
    const QString& operator[](int index) const { return m_names[index]; }

    // Puts the path first, dropping an older entry of the same file and the
    // oldest entry when the list is full.
    void Add(const QString& path);
    void Remove(int index);

    void ReadList(const CProfile& profile);
    void WriteList(CProfile& profile) const;

    // The menu text of an entry: "&1 /path/to/storm.glw", ampersands doubled.
    QString MenuText(int index) const;

private:
    QString m_section;
    QString m_entryFormat; // "File%d"
    int m_size;
    QStringList m_names;
};
