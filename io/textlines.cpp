#include "io/textlines.h"

#include "io/atomicfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 16;

int Fail(std::string* error, const std::string& message) {
    if (error != nullptr)
        *error = message;
    return -1;
}

} // namespace

CTextFileLines::~CTextFileLines() {
    if (m_fd >= 0)
        ::close(m_fd);
}

int CTextFileLines::Open(const std::string& path, std::string* error, InputKind kind) {
    m_path = path;
    // Standard input is read from its descriptor: opening /dev/stdin anew
    // would wait for a second writer of a FIFO.
    if (path == "/dev/stdin" && kind == InputKind::fileOrStream) {
        m_fd = ::dup(STDIN_FILENO);
        if (m_fd < 0 && error != nullptr)
            *error = path + ": " + std::strerror(errno);
        return m_fd < 0 ? -1 : 0;
    }
    m_fd = OpenInputFile(path, kind, error);
    return m_fd < 0 ? -1 : 0;
}

int CTextFileLines::Fill(std::string* error) {
    if (m_end || m_fd < 0)
        return 0;
    if (m_start > 0 && m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    } else if (m_start > kChunk) {
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    const std::size_t old = m_buffer.size();
    m_buffer.resize(old + kChunk);
    for (;;) {
        const ssize_t got = ::read(m_fd, m_buffer.data() + old, kChunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int code = errno;
            m_buffer.resize(old);
            return Fail(error, m_path + ": " + std::strerror(code));
        }
        m_buffer.resize(old + static_cast<std::size_t>(got));
        if (got == 0) {
            m_end = true;
            return 0;
        }
        m_total += static_cast<std::size_t>(got);
        return 1;
    }
}

std::string_view CTextFileLines::Head(std::string* error) {
    while (m_buffer.size() - m_start < kChunk) {
        const int got = Fill(error);
        if (got < 0)
            return {};
        if (got == 0)
            break;
    }
    return std::string_view(m_buffer).substr(m_start, kChunk);
}

int CTextFileLines::Next(std::string_view* line, std::string* error) {
    std::size_t searched = m_start;
    for (;;) {
        const std::size_t end = m_buffer.find('\n', searched);
        if (end != std::string::npos) {
            if (end - m_start > m_maxLine)
                break;
            std::string_view text(m_buffer.data() + m_start, end - m_start);
            if (!text.empty() && text.back() == '\r')
                text.remove_suffix(1);
            m_start = end + 1;
            ++m_lineNumber;
            *line = text;
            return 1;
        }
        if (m_buffer.size() - m_start > m_maxLine)
            break;
        searched = m_buffer.size();
        const std::size_t offset = m_start;
        const int got = Fill(error);
        if (got < 0)
            return -1;
        // Fill may move the untaken bytes to the front of the buffer.
        searched -= offset - m_start;
        if (got == 0) {
            if (m_start == m_buffer.size())
                return 0;
            std::string_view text(m_buffer.data() + m_start, m_buffer.size() - m_start);
            if (!text.empty() && text.back() == '\r')
                text.remove_suffix(1);
            m_start = m_buffer.size();
            ++m_lineNumber;
            *line = text;
            return 1;
        }
    }
    return Fail(error, LineTooLong(m_path, m_lineNumber + 1, m_maxLine));
}

std::string CTextFileLines::LineTooLong(const std::string& path, int line, std::size_t maxLine) {
    return path + ":" + std::to_string(line) + ": line longer than " + std::to_string(maxLine) +
           " characters";
}

int CTextFileLines::RegularFileDescriptor() const {
    struct stat info {};
    if (m_fd < 0 || m_path == "/dev/stdin" || ::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return m_fd;
}

int CTextFileLines::ReadRest(std::string* out, std::string* error, std::size_t upTo) {
    // A regular file says how much is coming: one allocation instead of a
    // buffer that grows, and copies itself, as it fills.
    struct stat info {};
    if (m_fd >= 0 && ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        const std::size_t size =
            std::min({static_cast<std::size_t>(info.st_size), upTo, kMaxReadBytes});
        if (size > m_total)
            m_buffer.reserve(m_buffer.size() + (size - m_total) + kChunk);
    }
    while (m_total < upTo) {
        const int got = Fill(error);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        // Read whole, a file is held to the readers' byte limit; line by line it is not.
        if (m_total > kMaxReadBytes && upTo > kMaxReadBytes)
            return Fail(error, m_path + ": " + std::strerror(EFBIG));
    }
    if (m_start == 0) {
        out->swap(m_buffer);
        m_buffer.clear();
    } else {
        out->assign(m_buffer, m_start);
    }
    if (m_total > upTo && out->size() > m_total - upTo)
        out->resize(out->size() - (m_total - upTo));
    m_start = m_buffer.size();
    return 0;
}
