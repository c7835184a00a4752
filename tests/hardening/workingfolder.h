#pragma once

#include <QString>
#include <QTemporaryDir>

// The window keeps its own files (citys.cty, check.lst, import.glw) in the
// current directory: a test that reads or writes them runs in a folder of its
// own. It is entered when made and left when gone, with the city table and
// the open track cleared both times.
class CWorkingFolder {
public:
    CWorkingFolder();
    ~CWorkingFolder();
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
};
