#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

// The window's reading of regular files: never waiting on a FIFO, never
// reading a device that does not end, never more than the format can use.

// What a file held when it was read, so that a later write can tell whether
// another program changed it meanwhile.
struct CFileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    QByteArray hash;   // of the bytes read
    qint64 hashed = 0; // how many: a format may leave the rest of a file unread

    static CFileStamp Of(qint64 size, qint64 modifiedNs, const QByteArray& bytes);
    // The regular file at path as it is now (exists false when there is none).
    static CFileStamp OfFile(const QString& path, qint64 maxBytes = qint64{1} << 30);
    // True when the file at path no longer holds what this stamp says: another
    // size or modification time, or, when those agree, other bytes. A file
    // that is not there now, or is no regular file, is unchanged: there is no
    // content left to lose.
    bool ChangedAt(const QString& path) const;
};

// How much of a file its format can use, from its first bytes.
struct CReadBound {
    qint64 maxBytes = qint64{1} << 30;
    // true: bytes past maxBytes are left unread; false: a longer file is refused.
    bool ignoreRest = false;
    // A file shorter than this cannot hold what the first bytes announce: only
    // the first bytes are read, and the format reports it.
    qint64 minBytes = 0;
};
using CBoundForHead = std::function<CReadBound(const QByteArray& head)>;

// Reads the regular file at path. Anything else (a FIFO, a device, a folder)
// is refused at once with "not a regular file" or the system's reason in
// *reason. stamp, when given, receives what the file held.
bool ReadRegularFile(const QString& path, const CBoundForHead& bound, QByteArray* bytes,
                     QString* reason, CFileStamp* stamp = nullptr);

// Whether what stands at path (a symbolic link followed) may be replaced by a
// regular file: nothing, or a regular file. Otherwise false, with the reason.
bool IsRegularFileOrAbsent(const QString& path, QString* reason);
