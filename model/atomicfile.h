#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whole-file reading and atomic writing for the model's files (the model
// cannot use Qt's QSaveFile).

// The bytes of a file for reading. A regular file is read into pages of its
// own, so that letting a big file go leaves no hole in the heap under the
// records read from it; anything else is read into a string.
class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // 0, or -1 with the reason in *error.
    int Open(const std::string& path, std::string* error = nullptr);
    std::string_view View() const;

private:
    void* m_map = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::string m_copy;
};

// No file of the program comes near this; a device or pipe that never ends
// (/dev/zero) stops here instead of filling the memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{1} << 30;

// 0 and the file's bytes in out, or -1 with the reason in *error (a file
// longer than maxBytes fails with "File too large").
int ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr,
                  std::size_t maxBytes = kMaxReadBytes);

// Writes bytes to a temporary file in the folder of path, flushes it to disk
// and renames it over path, so that a failed write leaves the old file as it
// was. A symbolic link at path is followed. 0, or -1 with the reason in *error.
int WriteFileAtomically(const std::string& path, std::string_view bytes,
                        std::string* error = nullptr);
