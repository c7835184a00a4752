#include "badinput.h"

#include <cstring>
#include <random>

std::string Garbage(std::size_t n, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

std::string Int32Bytes(std::int32_t value) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return out;
}

std::string DoubleBytes(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string out(8, '\0');
    for (int i = 0; i < 8; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return out;
}

std::string StormRecordBytes(double longitude, double latitude, std::int32_t type,
                             std::int32_t direction, std::int32_t wind, double pressure,
                             const std::string& date, const std::string& time, double key) {
    return DoubleBytes(longitude) + DoubleBytes(latitude) + Int32Bytes(type) +
           Int32Bytes(direction) + Int32Bytes(10) + Int32Bytes(wind) + DoubleBytes(pressure) +
           static_cast<char>(date.size()) + date + static_cast<char>(time.size()) + time +
           Int32Bytes(1) + DoubleBytes(key);
}
