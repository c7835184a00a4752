#pragma once

#include "io/filestamp.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Reading the files the program and galeplot-tool are given: the one reader
// of whole inputs, with a bound that the format sets from its first bytes, so
// that neither a FIFO nor a device that never ends (/dev/zero) can stall the
// program or fill its memory.

// What a reader accepts at a path.
enum class InputKind {
    // Regular files only, opened without waiting: what the window reads. A
    // FIFO, device or folder is refused at once ("not a regular file").
    regularFile,
    // Regular files, and pipes, FIFOs and devices read to their end as `cat`
    // reads them (a FIFO with no writer waits for one): what galeplot-tool
    // reads. A folder is refused ("Is a directory").
    fileOrStream,
};

// No file of the program comes near this; it is the bound of any input whose
// format sets none.
inline constexpr std::size_t kMaxReadBytes = std::size_t{1} << 30;
// How many bytes a format is shown to choose its bound (fewer when the input
// is shorter).
inline constexpr std::size_t kHeadBytes = 4096;

// How much of an input a format can use.
struct ReadBound {
    // The most bytes read.
    std::size_t maxBytes = kMaxReadBytes;
    // true: bytes past maxBytes are no part of the data and are left unread;
    // false: an input longer than maxBytes is refused ("File too large").
    bool ignoreRest = false;
    // A regular file shorter than this cannot hold the data the first bytes
    // announce: only the first bytes are read, and the format reports it.
    std::size_t minBytes = 0;
};

// Given the first bytes of an input, the bound for all of it.
using BoundForHead = std::function<ReadBound(std::string_view head)>;

// A bound of maxBytes for any content: longer inputs are refused.
BoundForHead AtMost(std::size_t maxBytes);

// Reads the input at path into out: 0, or -1 with "path: reason" in *error
// (out is then untouched). stamp, when given, receives what a regular file
// held (see filestamp.h); it stays empty for a stream.
int ReadInputFile(const std::string& path, InputKind kind, const BoundForHead& bound,
                  std::string& out, std::string* error = nullptr, FileStamp* stamp = nullptr);
int ReadInputFile(const std::string& path, InputKind kind, std::string& out,
                  std::string* error = nullptr, std::size_t maxBytes = kMaxReadBytes,
                  FileStamp* stamp = nullptr);

// The whole input at path, a regular file or a stream, up to maxBytes (a
// longer one is refused): for inputs whose format sets no bound of its own.
int ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr,
                  std::size_t maxBytes = kMaxReadBytes);

// Opens the input at path for reading as ReadInputFile would (what kind
// accepts, never waiting on a FIFO the window is not to read): a descriptor
// the caller closes, or -1 with "path: reason" in *error.
int OpenInputFile(const std::string& path, InputKind kind, std::string* error = nullptr);

// The same for a descriptor that is already open (standard input, a pipe):
// read to its end with the same bounds; name stands for it in messages. The
// descriptor stays open.
int ReadInputFd(int fd, const std::string& name, const BoundForHead& bound, std::string& out,
                std::string* error = nullptr);
