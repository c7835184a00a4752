#include "io/inputfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Fail(std::string* error, const std::string& name, const std::string& reason) {
    if (error)
        *error = name + ": " + reason;
    return -1;
}

int FailErrno(std::string* error, const std::string& name, int code) {
    return Fail(error, name, std::strerror(code));
}

// Appends up to count bytes; false on a read error (errno set). *atEnd says
// the input ended.
bool ReadSome(int fd, std::string& data, std::size_t count, bool* atEnd) {
    *atEnd = false;
    const std::size_t start = data.size();
    data.resize(start + count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, data.data() + start + got, count - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            data.resize(start + got);
            return false;
        }
        if (n == 0) {
            *atEnd = true;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    data.resize(start + got);
    return true;
}

// knownSize: the size of a regular file, or -1 for a stream.
int ReadFromFd(int fd, const std::string& name, long long knownSize, const BoundForHead& bound,
               std::string& out, std::string* error) {
    std::string data;
    bool atEnd = false;
    if (!ReadSome(fd, data, kHeadBytes, &atEnd))
        return FailErrno(error, name, errno);
    const ReadBound limit = bound ? bound(data) : ReadBound{};
    if (knownSize >= 0 && static_cast<unsigned long long>(knownSize) < limit.minBytes) {
        out.swap(data);
        return 0;
    }
    if (data.size() > limit.maxBytes) {
        if (!limit.ignoreRest)
            return FailErrno(error, name, EFBIG);
        data.resize(limit.maxBytes);
        atEnd = true;
    }
    if (!atEnd && knownSize > 0) {
        const auto expected = static_cast<std::size_t>(knownSize);
        data.reserve(std::min(expected, limit.maxBytes) + 1);
    }
    constexpr std::size_t kChunk = 1 << 16;
    while (!atEnd) {
        if (data.size() >= limit.maxBytes) {
            if (limit.ignoreRest)
                break;
            // One byte more tells a file of exactly maxBytes from a longer one.
            char extra = 0;
            ssize_t n;
            do
                n = ::read(fd, &extra, 1);
            while (n < 0 && errno == EINTR);
            if (n < 0)
                return FailErrno(error, name, errno);
            if (n > 0)
                return FailErrno(error, name, EFBIG);
            break;
        }
        if (!ReadSome(fd, data, std::min(kChunk, limit.maxBytes - data.size()), &atEnd))
            return FailErrno(error, name, errno);
    }
    out.swap(data);
    return 0;
}

std::int64_t ModifiedNs(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// Opens the input at path for reading: a descriptor, or -1 with the reason
// in *error. *info receives what it is.
int OpenInput(const std::string& path, InputKind kind, struct stat* info, std::string* error) {
    if (kind == InputKind::regularFile) {
        // Looked at before it is opened: opening a FIFO could wait, and
        // opening a device can do something to it.
        if (::stat(path.c_str(), info) != 0)
            return FailErrno(error, path, errno);
        if (!S_ISREG(info->st_mode))
            return Fail(error, path, "not a regular file");
    }
    int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY;
    if (kind == InputKind::regularFile)
        flags |= O_NONBLOCK; // in case a FIFO took the file's place meanwhile
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        return FailErrno(error, path, errno);
    if (::fstat(fd, info) != 0) {
        const int code = errno;
        ::close(fd);
        return FailErrno(error, path, code);
    }
    if (S_ISDIR(info->st_mode) || (!S_ISREG(info->st_mode) && kind == InputKind::regularFile)) {
        ::close(fd);
        if (S_ISDIR(info->st_mode))
            return FailErrno(error, path, EISDIR);
        return Fail(error, path, "not a regular file");
    }
    return fd;
}

} // namespace

BoundForHead AtMost(std::size_t maxBytes) {
    return [maxBytes](std::string_view) { return ReadBound{maxBytes, false, 0}; };
}

int ReadInputFile(const std::string& path, InputKind kind, const BoundForHead& bound,
                  std::string& out, std::string* error, FileStamp* stamp) {
    if (stamp)
        *stamp = {};
    struct stat info {};
    const int fd = OpenInput(path, kind, &info, error);
    if (fd < 0)
        return -1;
    const bool regular = S_ISREG(info.st_mode);
    const int result = ReadFromFd(fd, path, regular ? static_cast<long long>(info.st_size) : -1,
                                  bound, out, error);
    ::close(fd);
    if (result == 0 && stamp && regular)
        *stamp = StampOf(static_cast<std::uint64_t>(info.st_size), ModifiedNs(info), out);
    return result;
}

int OpenInputFile(const std::string& path, InputKind kind, std::string* error) {
    struct stat info {};
    return OpenInput(path, kind, &info, error);
}

int ReadInputFile(const std::string& path, InputKind kind, std::string& out, std::string* error,
                  std::size_t maxBytes, FileStamp* stamp) {
    return ReadInputFile(path, kind, AtMost(maxBytes), out, error, stamp);
}

int ReadWholeFile(const std::string& path, std::string& out, std::string* error,
                  std::size_t maxBytes) {
    return ReadInputFile(path, InputKind::fileOrStream, out, error, maxBytes);
}

int ReadInputFd(int fd, const std::string& name, const BoundForHead& bound, std::string& out,
                std::string* error) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return FailErrno(error, name, errno);
    if (S_ISDIR(info.st_mode))
        return FailErrno(error, name, EISDIR);
    // A regular file on standard input may have been read from already: its
    // size says nothing sure of what is left.
    return ReadFromFd(fd, name, -1, bound, out, error);
}
