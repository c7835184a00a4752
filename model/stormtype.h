#pragma once

#include <cstdint>

// The storm types and their wind bands, in miles per hour: a tropical
// depression up to 38, a tropical storm from 39 to 73, a hurricane from 74.
inline constexpr int kDepressionMaxWind = 38;
inline constexpr int kTropicalStormMaxWind = 73;

// The storm type whose wind band holds this wind (0 or less counts as a depression).
std::int16_t StormTypeForWind(int mph);

// "Tropical Depression", "Tropical Storm" or "Hurricane" for the type codes
// 0 to 2; unknown for any other value a storm file may carry.
const char* StormTypeName(int type, const char* unknown = "");

// The entry of compassNames for a direction of travel 0 to 16; unknown for any
// other value, so that no text beyond the table is read.
const char* CompassName(int direction, const char* unknown = "");
