// The storm-file reader on any bytes. A file that reads writes back to the very
// same bytes when it is in the form the program writes itself; any track that
// reads writes the same bytes again after a second read.
#include "model/stormfile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::int32_t Int32At(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return static_cast<std::int32_t>(v);
}

// True when bytes is a whole storm file of the program's own form: every
// 16-bit field sign-extended, every text with a one-byte length, at most 79
// characters and no NUL, and nothing after the last record.
bool IsCanonical(std::string_view bytes) {
    std::size_t at = 0;
    auto has = [&](std::size_t n) { return bytes.size() - at >= n; };
    auto small = [&]() {
        const std::int32_t v = Int32At(bytes, at);
        at += 4;
        return v >= INT16_MIN && v <= INT16_MAX;
    };
    auto text = [&]() {
        if (!has(1))
            return false;
        const std::size_t len = static_cast<unsigned char>(bytes[at++]);
        if (len > 79 || !has(len) || std::memchr(bytes.data() + at, 0, len))
            return false;
        at += len;
        return true;
    };
    if (!has(8))
        return false;
    at = 4;
    const std::int32_t count = Int32At(bytes, at);
    at += 4;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!has(32) || (at += 16, !small()) || !small() || !small() || !small())
            return false;
        at += 8;
        if (!text() || !text() || !has(12) || !small())
            return false;
        at += 8;
    }
    return at == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    StormReadResult read = ReadStormBytes(bytes);
    if (read.status != StormReadStatus::ok) {
        if (read.track)
            std::abort(); // a failed read hands out no list
        return 0;
    }
    const std::string written = WriteStormBytes(read.track.get());
    if (IsCanonical(bytes) && written != bytes)
        std::abort();

    StormReadResult again = ReadStormBytes(written);
    if (again.status != StormReadStatus::ok || WriteStormBytes(again.track.get()) != written)
        std::abort();
    return 0;
}
