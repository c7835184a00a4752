#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a file held when the program read it, so that a later write can tell
// whether another program changed it meanwhile.
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // modification time, nanoseconds since the epoch
    std::uint64_t hash = 0;      // of the bytes read
};

// A 64-bit FNV-1a hash: enough to tell two versions of a file apart.
std::uint64_t HashBytes(std::string_view bytes);

// The stamp of a file whose status was taken when bytes were read from it.
FileStamp StampOf(std::uint64_t size, std::int64_t modifiedNs, std::string_view bytes);

// The stamp of the regular file at path as it is now (exists false when there
// is none); reads it only to hash it.
FileStamp StampOfFile(const std::string& path);

// True when the file at path no longer holds what stamp says: another size or
// modification time, or, when those agree, other bytes. A file that was not
// there when read and is not there now is unchanged; one that was there and
// is gone, or is no regular file now, is unchanged as well: there is no
// content left to lose.
bool ChangedSince(const std::string& path, const FileStamp& stamp);
