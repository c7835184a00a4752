#pragma once

#include "tracks/conetables.h"

#include <optional>
#include <string_view>

// The radii an advisory's cone is drawn with: one column of one season's table.
struct ConeRadii {
    int season = 0;          // the season of the table
    std::string_view basin;  // the column: "AL", "EP" or "CP"
    std::string_view source; // where the table was read
    const ConeColumn* column = nullptr;

    // The radius in nautical miles at a forecast hour (0 is the present
    // position: no circle); hours between those of the table are
    // interpolated, and beyond its last hour the circle stays as large.
    double RadiusNm(int hour) const;
};

// The radii for a storm id's basin ("AL", "EP", "CP") and the season of the
// advisory: the season's own table, else the nearest earlier season's (never
// a later one), else the earliest table. The central Pacific takes its own
// column where a table has one and the eastern Pacific's before that.
// Nothing for a basin that has no cone.
std::optional<ConeRadii> ChooseConeRadii(std::string_view basin, int season);

// The same radius in one call; false when the basin has no cone.
bool ConeRadiusNm(std::string_view basin, int season, int hour, double* radiusNm);
