#pragma once

#include <string_view>

// The radii of the circles of the NHC track forecast cone: for each forecast
// hour, the circle that held two thirds of the official track errors of the
// five seasons before. NHC sets them anew each season.

// The radius in nautical miles for a storm id's basin ("AL", "EP", "CP"), the
// season of the advisory and a forecast hour (0 is the present position: no
// circle). Hours between those of the table are interpolated; the table of a
// season is used until the next one that is known, the earliest before it.
// False when the basin has no cone.
bool ConeRadiusNm(std::string_view basin, int season, int hour, double* radiusNm);

// The first season of the table chosen for a season, and where it comes from.
int ConeTableSeason(int season);
std::string_view ConeTableSource(int season);
