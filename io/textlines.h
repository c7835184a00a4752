#pragma once

#include "io/inputfile.h"

#include <cstddef>
#include <string>
#include <string_view>

// Reads a text file a line at a time through a buffer of its own, so that a
// file of hundreds of megabytes is never held whole. The first bytes can be
// looked at before any line is taken, to tell the format.
class CTextFileLines {
public:
    CTextFileLines() = default;
    ~CTextFileLines();
    CTextFileLines(const CTextFileLines&) = delete;
    CTextFileLines& operator=(const CTextFileLines&) = delete;

    // No line of a format read this way comes near this; the best-track
    // archives, whose free texts the readers cap, may have lines up to
    // kMaxLongLine (AllowLongLines).
    static constexpr std::size_t kMaxLine = std::size_t{1} << 16;
    static constexpr std::size_t kMaxLongLine = std::size_t{1} << 20;
    void AllowLongLines() { m_maxLine = kMaxLongLine; }

    // 0, or -1 with "PATH: reason" in *error. kind says what may be read
    // (see inputfile.h): the window reads regular files only.
    int Open(const std::string& path, std::string* error, InputKind kind = InputKind::fileOrStream);

    // Up to the first 64 KiB of the file (fewer when it is shorter).
    std::string_view Head(std::string* error);

    // 1 and the next line without its '\n' (nor a '\r' before it), 0 at the
    // end, -1 with the reason in *error (a line longer than kMaxLine, a read
    // error). A file of any size is read this way.
    int Next(std::string_view* line, std::string* error);
    int LineNumber() const { return m_lineNumber; }

    // The descriptor of a regular file opened by its name, which can be read
    // at any offset; -1 for a stream or standard input.
    int RegularFileDescriptor() const;
    const std::string& Path() const { return m_path; }
    std::size_t MaxLine() const { return m_maxLine; }

    // Everything not yet taken as lines, up to the readers' byte limit; with
    // upTo, no more than that many bytes of the file are read (the rest is no
    // part of the data, as a storm file's bytes after its count).
    int ReadRest(std::string* out, std::string* error,
                 std::size_t upTo = static_cast<std::size_t>(-1));

    // "PATH:LINE: line longer than N characters", as Next says it.
    static std::string LineTooLong(const std::string& path, int line, std::size_t maxLine);

private:
    int Fill(std::string* error); // 1 more bytes, 0 end, -1 error

    std::string m_path;
    int m_fd = -1;
    std::string m_buffer;
    std::size_t m_start = 0; // first byte of m_buffer not yet taken
    std::size_t m_total = 0; // bytes read from the file so far
    bool m_end = false;
    int m_lineNumber = 0;
    std::size_t m_maxLine = kMaxLine;
};
