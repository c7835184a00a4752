#include "platform/regularfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kHeadBytes = 4096;

qint64 ModifiedNs(const struct stat& info) {
    return static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

QString Reason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// Appends up to count bytes; false on a read error.
bool ReadSome(int fd, QByteArray* data, qint64 count, bool* atEnd) {
    *atEnd = false;
    const qint64 start = data->size();
    data->resize(start + count);
    qint64 got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, data->data() + start + got, static_cast<size_t>(count - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            data->resize(start + got);
            return false;
        }
        if (n == 0) {
            *atEnd = true;
            break;
        }
        got += n;
    }
    data->resize(start + got);
    return true;
}

} // namespace

CFileStamp CFileStamp::Of(qint64 size, qint64 modifiedNs, const QByteArray& bytes) {
    CFileStamp stamp;
    stamp.exists = true;
    stamp.size = size;
    stamp.modifiedNs = modifiedNs;
    stamp.hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    stamp.hashed = bytes.size();
    return stamp;
}

CFileStamp CFileStamp::OfFile(const QString& path, qint64 maxBytes) {
    QByteArray bytes;
    QString reason;
    CFileStamp stamp;
    const CBoundForHead prefix = [maxBytes](const QByteArray&) {
        return CReadBound{maxBytes, true, 0};
    };
    if (!ReadRegularFile(path, prefix, &bytes, &reason, &stamp))
        return {};
    return stamp;
}

bool CFileStamp::ChangedAt(const QString& path) const {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (!exists)
        return true;
    if (info.st_size != size || ModifiedNs(info) != modifiedNs)
        return true;
    const CFileStamp now = OfFile(path, hashed);
    return !now.exists || now.hash != hash;
}

bool ReadRegularFile(const QString& path, const CBoundForHead& bound, QByteArray* bytes,
                     QString* reason, CFileStamp* stamp) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // Looked at before it is opened: opening a FIFO could wait.
    if (::stat(name.constData(), &info) != 0) {
        *reason = Reason(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *reason = QStringLiteral("not a regular file");
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *reason = Reason(errno);
        return false;
    }
    auto fail = [&](const QString& why) {
        ::close(fd);
        *reason = why;
        return false;
    };
    if (::fstat(fd, &info) != 0)
        return fail(Reason(errno));
    if (!S_ISREG(info.st_mode))
        return fail(QStringLiteral("not a regular file"));

    QByteArray data;
    bool atEnd = false;
    if (!ReadSome(fd, &data, kHeadBytes, &atEnd))
        return fail(Reason(errno));
    const CReadBound limit = bound ? bound(data) : CReadBound{};
    if (info.st_size >= limit.minBytes) {
        if (data.size() > limit.maxBytes) {
            if (!limit.ignoreRest)
                return fail(Reason(EFBIG));
            data.truncate(limit.maxBytes);
            atEnd = true;
        }
        if (!atEnd) {
            if (info.st_size > limit.maxBytes && !limit.ignoreRest)
                return fail(Reason(EFBIG));
            data.reserve(std::min<qint64>(info.st_size, limit.maxBytes) + 1);
        }
        while (!atEnd) {
            if (data.size() >= limit.maxBytes) {
                if (limit.ignoreRest)
                    break;
                char extra = 0;
                const ssize_t n = ::read(fd, &extra, 1);
                if (n != 0)
                    return fail(Reason(n < 0 ? errno : EFBIG));
                break;
            }
            if (!ReadSome(fd, &data, std::min<qint64>(1 << 16, limit.maxBytes - data.size()),
                          &atEnd))
                return fail(Reason(errno));
        }
    }
    ::close(fd);
    if (stamp)
        *stamp = CFileStamp::Of(info.st_size, ModifiedNs(info), data);
    bytes->swap(data);
    return true;
}

bool IsRegularFileOrAbsent(const QString& path, QString* reason) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return true; // nothing there (or a link to nothing): a new file
    if (S_ISREG(info.st_mode))
        return true;
    *reason = S_ISDIR(info.st_mode) ? Reason(EISDIR) : QStringLiteral("not a regular file");
    return false;
}
