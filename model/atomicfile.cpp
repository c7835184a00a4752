#include "model/atomicfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/mman.h>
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

} // namespace

int ReadWholeFile(const std::string& path, std::string& out, std::string* error,
                  std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, path, errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return Fail(error, path, EISDIR);
    }
    std::string data;
    if (info.st_size > 0 && static_cast<std::size_t>(info.st_size) <= maxBytes)
        data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            return Fail(error, path, code);
        }
        if (got == 0)
            break;
        if (data.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            return Fail(error, path, EFBIG);
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    out.swap(data);
    return 0;
}

FileBytes::~FileBytes() {
    if (m_map)
        ::munmap(m_map, m_capacity);
}

int FileBytes::Open(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, path, errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        static_cast<std::size_t>(info.st_size) <= kMaxReadBytes) {
        // Read into pages of our own rather than mapping the file: a file cut
        // short by someone else meanwhile must not kill the program.
        const auto capacity = static_cast<std::size_t>(info.st_size);
        void* pages =
            ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages != MAP_FAILED) {
            std::size_t size = 0;
            bool failed = false;
            while (size < capacity) {
                const ssize_t got = ::read(fd, static_cast<char*>(pages) + size, capacity - size);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0)
                    failed = true;
                if (got <= 0)
                    break;
                size += static_cast<std::size_t>(got);
            }
            char extra = 0;
            const bool grown = !failed && size == capacity && ::read(fd, &extra, 1) > 0;
            if (!failed && !grown) {
                ::close(fd);
                m_map = pages;
                m_size = size;
                m_capacity = capacity;
                return 0;
            }
            ::munmap(pages, capacity);
        }
    }
    ::close(fd);
    return ReadWholeFile(path, m_copy, error);
}

std::string_view FileBytes::View() const {
    if (m_map)
        return std::string_view(static_cast<const char*>(m_map), m_size);
    return m_copy;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(target, ec)) {
        target = fs::weakly_canonical(target, ec);
        if (ec)
            return Fail(error, path, ec.value());
    }
    if (target.filename().empty())
        return Fail(error, path, EISDIR);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // Created 0666 less the umask, like any new file; an existing file keeps its mode.
    std::random_device seed;
    std::mt19937 random(seed());
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = (folder /
                ("." + target.filename().string() + ".tmp" + std::to_string(random() % 1000000)))
                   .string();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return Fail(error, path, errno);
    }
    if (fd < 0)
        return Fail(error, path, EEXIST);

    struct stat old {};
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, path, code);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return Fail(error, path, code);
    }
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
