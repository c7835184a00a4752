#include "io/atomicfile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Fail(std::string* error, const std::string& what, int code) {
    if (error)
        *error = what + ": " + std::strerror(code);
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes into what is there, as a shell's redirection does: the bytes go to
// the device or down the FIFO, and nothing is renamed.
int WriteInPlace(const std::string& path, const std::string& target, std::string_view bytes,
                 std::string* error) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Fail(error, path, errno);
    if (!WriteAll(fd, bytes)) {
        const int code = errno;
        ::close(fd);
        return Fail(error, path, code);
    }
    if (::close(fd) != 0 && errno != EINTR)
        return Fail(error, path, errno);
    return 0;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// An unnamed file in folder (O_TMPFILE), or -1 where the file system has none.
int OpenUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives the complete unnamed file a hidden name beside the target, to be
// renamed over it; the name is unique for this process and retried if taken.
bool NameUnnamed(int fd, const std::string& stem, std::string* temp) {
    const std::string source = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        *temp = stem + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, temp->c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// Writes the bytes to a new file beside the target and names it temp; an
// unnamed file when unnamed and the file system has them, else a named one
// from the start. 0, or the errno of the failure (nothing is left behind).
int WriteTemporary(const std::string& folder, const std::string& stem, mode_t mode,
                   std::string_view bytes, bool unnamed, std::string* temp) {
    temp->clear();
    int fd = unnamed ? OpenUnnamed(folder) : -1;
    unnamed = fd >= 0;
    if (!unnamed) {
        std::string pattern = stem + "XXXXXX";
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            return errno;
        *temp = pattern;
    }
    auto abandon = [&](int code) {
        ::close(fd);
        if (!temp->empty())
            ::unlink(temp->c_str());
        temp->clear();
        return code;
    };
    ::fchmod(fd, mode);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
        return abandon(errno);
    if (unnamed && !NameUnnamed(fd, stem, temp)) {
        const int code = errno;
        temp->clear();
        return abandon(code);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp->c_str());
        temp->clear();
        return code;
    }
    return 0;
}

} // namespace

int WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                        OutputKind kind) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    // The link stays and its target gets the bytes, also a target that is not there yet.
    for (int hops = 0; fs::is_symlink(target, ec); ++hops) {
        if (hops == 40)
            return Fail(error, path, ELOOP);
        const fs::path link = fs::read_symlink(target, ec);
        if (ec)
            return Fail(error, path, ec.value());
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    if (target.filename().empty())
        return Fail(error, path, EISDIR);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return Fail(error, path, EISDIR);
    if (exists && !S_ISREG(old.st_mode)) {
        if (kind == OutputKind::regularFile) {
            if (error)
                *error = path + ": not a regular file";
            return -1;
        }
        return WriteInPlace(path, target.string(), bytes, error);
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string stem = (folder / ("." + target.filename().string() + ".tmp")).string();
    // Created 0666 less the umask, like any new file; an existing file keeps its mode.
    const mode_t mode = exists ? (old.st_mode & 07777) : NewFileMode();
    std::string temp;
    int code = WriteTemporary(folder.string(), stem, mode, bytes, true, &temp);
    if (code == ENOENT && ::access(folder.c_str(), F_OK) == 0)
        code = WriteTemporary(folder.string(), stem, mode, bytes, false, &temp); // no /proc
    if (code != 0)
        return Fail(error, path, code);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return Fail(error, path, code);
    }
    // Makes the rename itself durable; a folder that cannot be synced is no failure.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}
