#include "platform/savefile.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

// Qt reports a failed write of its buffer as "Unknown error"; the system's
// reason is still in errno then.
QString Reason(const QSaveFile& file, int code) {
    const QString text = file.errorString();
    if ((text.isEmpty() || text == QLatin1String("Unknown error")) && code != 0)
        return QString::fromLocal8Bit(std::strerror(code));
    return text;
}

} // namespace

bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly);
    // QSaveFile::commit() forgets an error of its final flush (QTBUG-75077): a disk
    // that filled up would give a cut file under the real name and report
    // success. So the flush is checked here, before the commit.
    if (ok)
        ok = file.write(bytes) == bytes.size() && file.flush();
    if (!ok) {
        const int code = errno;
        if (error)
            *error = Reason(file, code);
        file.cancelWriting();
        return false;
    }
    ok = file.commit();
    if (!ok && error)
        *error = Reason(file, errno);
    return ok;
}
