#include "io/atomicfile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

void (*g_beforeRenameOverTarget)(const std::string& temporary, const std::string& target) = nullptr;

namespace {

namespace fs = std::filesystem;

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

// Opens what is there for writing, as a shell's redirection does. A FIFO is
// opened without waiting first: with no reader that fails at once (ENXIO).
int OpenInPlace(const std::string& target, bool fifo) {
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
    if (!fifo)
        return ::open(target.c_str(), flags | O_TRUNC);
    const int fd = ::open(target.c_str(), flags | O_NONBLOCK);
    if (fd >= 0) {
        // The reader is there: from here on write as to any pipe, waiting when it is full.
        const int status = ::fcntl(fd, F_GETFL);
        if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
            const int code = errno;
            ::close(fd);
            errno = code;
            return -1;
        }
    }
    return fd;
}

// Writes into what is there: the bytes go to the device or down the FIFO,
// and nothing is renamed.
int WriteInPlace(const std::string& path, const std::string& target, bool fifo,
                 std::string_view bytes, std::string* error) {
    const int fd = OpenInPlace(target, fifo);
    if (fd < 0) {
        if (fifo && errno == ENXIO) {
            if (error)
                *error = path + ": no process is reading FIFO";
            return -1;
        }
        return Fail(error, path, errno);
    }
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

// The temporary names of this process: ".galeplot-PID-N.tmp", short whatever
// the target's name, so that any name the file system takes can be written.
constexpr std::string_view kTempPrefix = ".galeplot-";
constexpr std::string_view kTempSuffix = ".tmp";

std::string TemporaryName(const fs::path& folder) {
    static std::atomic<unsigned long> next{0};
    return (folder / (std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
                      std::to_string(next++) + std::string(kTempSuffix)))
        .string();
}

// The process that named a temporary of this scheme, or 0 for another name.
pid_t TemporaryOwner(std::string_view name) {
    if (name.substr(0, kTempPrefix.size()) != kTempPrefix || name.size() <= kTempSuffix.size() ||
        name.substr(name.size() - kTempSuffix.size()) != kTempSuffix)
        return 0;
    name = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size() ||
        name.find_first_not_of("0123456789-") != std::string_view::npos ||
        name.find('-', dash + 1) != std::string_view::npos)
        return 0;
    long long pid = 0;
    for (const char c : name.substr(0, dash)) {
        pid = pid * 10 + (c - '0');
        if (pid > INT_MAX)
            return 0;
    }
    return static_cast<pid_t>(pid);
}

// A writer killed between naming its temporary and renaming it leaves the
// temporary behind; one whose process is gone is removed by the next writer.
void RemoveLeftovers(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t owner = TemporaryOwner(entry->d_name);
        if (owner <= 0 || owner == ::getpid())
            continue;
        if (::kill(owner, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// One file of a write, from its path to its new bytes on disk.
struct Target {
    std::string path; // as given, for messages
    fs::path target;  // after the links
    fs::path folder;
    std::string_view bytes;
    bool exists = false;
    bool inPlace = false; // a device or FIFO
    bool fifo = false;
    mode_t mode = 0;
    int fd = -1;        // the complete new file while it has no name (O_TMPFILE)
    std::string temp;   // the new file's temporary name, when it has one
    std::string backup; // a second name of the old file while later files are named
    bool named = false; // the new file stands at target
};

// Follows the links at path and looks at what stands at the end; 0, or the errno.
int Resolve(Target* t, OutputKind kind, std::string* error) {
    std::error_code ec;
    t->target = t->path;
    // The link stays and its target gets the bytes, also a target that is not there yet.
    for (int hops = 0; fs::is_symlink(t->target, ec); ++hops) {
        if (hops == 40)
            return Fail(error, t->path, ELOOP);
        const fs::path link = fs::read_symlink(t->target, ec);
        if (ec)
            return Fail(error, t->path, ec.value());
        t->target = link.is_absolute() ? link : t->target.parent_path() / link;
    }
    if (t->target.filename().empty())
        return Fail(error, t->path, EISDIR);
    struct stat old {};
    t->exists = ::stat(t->target.c_str(), &old) == 0;
    if (t->exists && S_ISDIR(old.st_mode))
        return Fail(error, t->path, EISDIR);
    if (t->exists && !S_ISREG(old.st_mode)) {
        if (kind == OutputKind::regularFile) {
            if (error)
                *error = t->path + ": not a regular file";
            return -1;
        }
        t->inPlace = true;
        t->fifo = S_ISFIFO(old.st_mode);
    }
    t->folder = t->target.has_parent_path() ? t->target.parent_path() : fs::path(".");
    // Created 0666 less the umask, like any new file; an existing file keeps its mode.
    t->mode = t->exists ? (old.st_mode & 07777) : NewFileMode();
    return 0;
}

// An unnamed file in folder (O_TMPFILE), or -1 where the file system has none.
int OpenUnnamed(const fs::path& folder) {
#ifdef O_TMPFILE
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// A new file under a temporary name, where unnamed files cannot be made.
int OpenNamed(const fs::path& folder, std::string* temp) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        *temp = TemporaryName(folder);
        const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes the bytes of t to a complete new file beside its target, unnamed
// where the file system allows it. 0, or the errno (nothing is left behind).
int WriteNewFile(Target* t) {
    // An unnamed file is named through /proc; without either, a named one.
    int fd = ::access("/proc/self/fd", F_OK) == 0 ? OpenUnnamed(t->folder) : -1;
    if (fd < 0)
        fd = OpenNamed(t->folder, &t->temp);
    if (fd < 0)
        return errno;
    ::fchmod(fd, t->mode);
    if (!WriteAll(fd, t->bytes) || ::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        if (!t->temp.empty())
            ::unlink(t->temp.c_str());
        t->temp.clear();
        return code;
    }
    if (t->temp.empty()) {
        t->fd = fd;
    } else if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(t->temp.c_str());
        t->temp.clear();
        return code;
    }
    return 0;
}

// Gives the unnamed file a name: the target itself where nothing stands
// there, so that no other name ever exists; else a temporary name.
bool LinkUnnamed(Target* t, const std::string& name) {
    const std::string source = "/proc/self/fd/" + std::to_string(t->fd);
    return ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Puts the new file of t at its target. 0, or the errno.
int NameNewFile(Target* t) {
    if (t->fd >= 0 && !t->exists) {
        if (LinkUnnamed(t, t->target.string())) {
            t->named = true;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
        t->exists = true; // made by another since: replace it as an old file
    }
    if (t->fd >= 0) {
        for (int attempt = 0; t->temp.empty(); ++attempt) {
            t->temp = TemporaryName(t->folder);
            if (LinkUnnamed(t, t->temp))
                break;
            t->temp.clear();
            if (errno != EEXIST || attempt == 1000)
                return errno;
        }
    }
    if (g_beforeRenameOverTarget != nullptr && t->exists)
        g_beforeRenameOverTarget(t->temp, t->target.string());
    if (::rename(t->temp.c_str(), t->target.c_str()) != 0) {
        const int code = errno;
        ::unlink(t->temp.c_str());
        t->temp.clear();
        return code;
    }
    t->temp.clear();
    t->named = true;
    return 0;
}

// Keeps the old file of t under a temporary name, to be put back when a later
// file of the same write cannot be named. A file system without hard links
// keeps none: the write goes on, and that file cannot be put back.
void KeepOldFile(Target* t) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        t->backup = TemporaryName(t->folder);
        if (::link(t->target.c_str(), t->backup.c_str()) == 0)
            return;
        if (errno != EEXIST)
            break;
    }
    t->backup.clear();
}

// Undoes what a write did so far: new files that have no name go, named ones
// are taken back and the old files put back under their names.
void Abandon(std::vector<Target>& targets) {
    for (Target& t : targets) {
        if (t.named) {
            // An old file that was kept goes back; a new name goes; an old
            // file that could not be kept stays replaced rather than lost.
            if (!t.backup.empty())
                ::rename(t.backup.c_str(), t.target.c_str());
            else if (!t.exists)
                ::unlink(t.target.c_str());
            t.backup.clear();
        }
        if (!t.backup.empty())
            ::unlink(t.backup.c_str());
        if (!t.temp.empty())
            ::unlink(t.temp.c_str());
        if (t.fd >= 0)
            ::close(t.fd);
        t.fd = -1;
    }
}

// Makes the renames themselves durable; a folder that cannot be synced is no failure.
void SyncFolders(const std::vector<Target>& targets) {
    std::set<std::string> folders;
    for (const Target& t : targets) {
        if (t.inPlace || !folders.insert(t.folder.string()).second)
            continue;
        const int dir = ::open(t.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
}

} // namespace

int WriteFilesAtomically(const std::vector<FileToWrite>& files, std::string* error,
                         OutputKind kind) {
    std::vector<Target> targets(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        targets[i].path = files[i].path;
        targets[i].bytes = files[i].bytes;
        if (Resolve(&targets[i], kind, error) != 0)
            return -1;
    }
    std::set<std::string> cleaned;
    for (const Target& t : targets) {
        if (!t.inPlace && cleaned.insert(t.folder.string()).second)
            RemoveLeftovers(t.folder);
    }
    // Every new file is complete before any is named.
    for (Target& t : targets) {
        if (t.inPlace)
            continue;
        const int code = WriteNewFile(&t);
        if (code == 0 && files.size() > 1 && t.exists)
            KeepOldFile(&t);
        if (code != 0) {
            Abandon(targets);
            return Fail(error, t.path, code);
        }
    }
    // What is written in place cannot be taken back: it comes last but the naming.
    for (Target& t : targets) {
        if (t.inPlace && WriteInPlace(t.path, t.target.string(), t.fifo, t.bytes, error) != 0) {
            Abandon(targets);
            return -1;
        }
    }
    for (Target& t : targets) {
        if (t.inPlace)
            continue;
        if (const int code = NameNewFile(&t); code != 0) {
            Abandon(targets);
            return Fail(error, t.path, code);
        }
    }
    for (Target& t : targets) {
        if (!t.backup.empty())
            ::unlink(t.backup.c_str());
        if (t.fd >= 0)
            ::close(t.fd);
    }
    SyncFolders(targets);
    return 0;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                        OutputKind kind) {
    return WriteFilesAtomically({{path, bytes}}, error, kind);
}
