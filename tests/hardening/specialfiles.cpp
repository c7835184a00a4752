#include "specialfiles.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

std::string KindAt(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return "none";
    if (S_ISLNK(info.st_mode))
        return "link";
    if (S_ISREG(info.st_mode))
        return "file";
    if (S_ISFIFO(info.st_mode))
        return "fifo";
    if (S_ISCHR(info.st_mode))
        return "char";
    if (S_ISDIR(info.st_mode))
        return "dir";
    return "other";
}

bool MakeDevice(const std::string& path, unsigned minor) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

bool MakeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0666) == 0;
}

FifoReader::FifoReader(std::string path) : m_path(std::move(path)) {
    // The reader is there from now on, before the thread runs: a writer that
    // checks for one finds it. Opened without waiting for a writer, it learns
    // of the writer's end by poll, which reports the hang-up only after a
    // writer came (on Linux).
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    m_thread = std::thread([this, fd] {
        if (fd < 0)
            return;
        char buffer[4096];
        for (;;) {
            pollfd wait{fd, POLLIN, 0};
            if (::poll(&wait, 1, -1) < 0 && errno != EINTR)
                break;
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
                break;
            if (got > 0)
                m_bytes.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fd);
    });
}

FifoReader::~FifoReader() {
    if (m_thread.joinable()) {
        // Nobody wrote: a writer that comes and goes ends the reader.
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        m_thread.join();
    }
}

std::string FifoReader::Collect() {
    if (m_thread.joinable())
        m_thread.join();
    return m_bytes;
}

namespace {

void TookTooLong(int) {
    static const char message[] = "a step that must not wait is still waiting\n";
    (void)!::write(2, message, sizeof message - 1);
    ::_exit(3);
}

} // namespace

MustNotWait::MustNotWait() {
    std::signal(SIGALRM, TookTooLong);
    ::alarm(20);
}

MustNotWait::~MustNotWait() {
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
}
