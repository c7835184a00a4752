#pragma once

#include <array>
#include <span>
#include <string_view>

// NHC's tables of the circles of its track forecast cone, one per season:
// for each forecast hour, the radius in nautical miles of the circle that
// held two thirds of the official track errors of the five seasons before.

inline constexpr std::size_t kConeHours = 8;
inline constexpr std::array<int, kConeHours> kConeHour = {12, 24, 36, 48, 60, 72, 96, 120};
inline constexpr int kConeNone = -1; // an hour, or a whole column, the table does not give

using ConeColumn = std::array<int, kConeHours>;

struct ConeTable {
    int season = 0;
    std::string_view source; // where the numbers were read
    ConeColumn atlantic;
    ConeColumn eastPacific;
    ConeColumn centralPacific;
};

// Every table known, oldest first.
std::span<const ConeTable> ConeTables();

// False for a column the table does not give.
bool HasConeColumn(const ConeColumn& column);
