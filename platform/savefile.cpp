#include "platform/savefile.h"

#include <QSaveFile>

bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    // QSaveFile::commit() forgets an error of its final flush (QTBUG-75077): a disk
    // that filled up would give a cut file under the real name and report
    // success. So the flush is checked here, before the commit.
    if (ok)
        ok = file.write(bytes) == bytes.size() && file.flush();
    if (ok) {
        ok = file.commit();
    } else {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!ok && error)
        *error = file.errorString();
    return ok;
}
