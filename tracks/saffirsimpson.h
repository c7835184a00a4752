#pragma once

#include <array>

// The Saffir-Simpson hurricane wind scale, with the two stages below it.
enum class StormCategory {
    Unknown, // no wind given
    TropicalDepression,
    TropicalStorm,
    Category1,
    Category2,
    Category3,
    Category4,
    Category5,
};

// The lowest wind of each band from the tropical storm up, in knots and on
// NHC's miles-per-hour bands.
inline constexpr std::array<int, 6> kBandLowestKnots = {34, 64, 83, 96, 113, 137};
inline constexpr std::array<int, 6> kBandLowestMph = {39, 74, 96, 111, 130, 157};

// From a wind in knots, unrounded: depression below 34, storm 34-63, then
// 64-82, 83-95, 96-112, 113-136 and 137 or more (95.7 kt is category 2). A
// negative wind is Unknown.
StormCategory CategoryForKnots(double knots);

// From a wind in miles per hour, on NHC's bands: depression below 39, storm
// 39-73, then 74-95, 96-110, 111-129, 130-156 and 157 or more. A storm file
// gives whole miles per hour rounded from knots, so a report right on a border
// can land one band away from its category in knots. Zero or less is Unknown,
// as a storm file writes an unknown wind as 0.
StormCategory CategoryForMph(int mph);

// "Tropical depression", "Tropical storm", "Category 1" ... "Category 5", "Unknown".
const char* CategoryName(StormCategory category);
