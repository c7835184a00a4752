#include "io/filestamp.h"

#include "io/inputfile.h"

#include <sys/stat.h>

namespace {

std::int64_t ModifiedNs(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

} // namespace

std::uint64_t HashBytes(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

FileStamp StampOf(std::uint64_t size, std::int64_t modifiedNs, std::string_view bytes) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = size;
    stamp.modifiedNs = modifiedNs;
    stamp.hash = HashBytes(bytes);
    return stamp;
}

FileStamp StampOfFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    std::string bytes;
    FileStamp stamp;
    if (ReadInputFile(path, InputKind::regularFile, bytes, nullptr, kMaxReadBytes, &stamp) != 0)
        return {};
    return stamp;
}

bool ChangedSince(const std::string& path, const FileStamp& stamp) {
    struct stat info {};
    // Nothing there now, or no file of content (the write refuses it): nothing to lose.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (!stamp.exists)
        return true;
    if (static_cast<std::uint64_t>(info.st_size) != stamp.size ||
        ModifiedNs(info) != stamp.modifiedNs)
        return true;
    const FileStamp now = StampOfFile(path);
    return !now.exists || now.hash != stamp.hash;
}
