#pragma once

#include <cstdint>
#include <string>

// Bytes for the bad-input tables.

// Reproducible binary garbage of n bytes.
std::string Garbage(std::size_t n, std::uint32_t seed);
// Little-endian fields as the storm file stores them.
std::string Int32Bytes(std::int32_t value);
std::string DoubleBytes(double value);
// One storm record with the given numbers and texts, one-byte counted strings.
std::string StormRecordBytes(double longitude, double latitude, std::int32_t type,
                             std::int32_t direction, std::int32_t wind, double pressure,
                             const std::string& date, const std::string& time, double key);
