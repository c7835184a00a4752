#pragma once

// Placement of a geographic position on the 1024x768 map picture. Pure arithmetic with no
// view state, so the view, the command-line renderer and the map generator all place a
// position at the very same point. The double results are the unrounded positions (the
// map generator draws coastlines with them); the integer results are what the view draws
// at, truncated toward zero.
//
// `printing` selects the printer placement: everything scaled by 0.8 into 0.01-inch units,
// and y negated because the printer's y axis grows upward.

#include <array>

namespace projection {

// Latitude is scaled band by band: each band includes its lower bound and reaches up to
// the lower bound of the band above it. Listed from north to south; the last band has no
// lower bound.
struct LatitudeBand {
    double lowerBound;
    double scale;
};
const std::array<LatitudeBand, 9>& LatitudeBands();

// Picture units per degree of latitude for the band that holds latNorth.
double LatitudeScale(double latNorth);

// The latitude arithmetic with a given band scale. The map generator draws each band's
// coastline with that band's scale so that every position lands where the view draws it.
double LatitudeToYForScale(double latNorth, double scale, bool printing);

double LongitudeToXExact(double lonWest, bool printing);
double LatitudeToYExact(double latNorth, bool printing);

int LongitudeToX(double lonWest, bool printing);
int LatitudeToY(double latNorth, bool printing);

// Positions further out than this are drawn at this limit: far beyond any
// window or page, it leaves room for the offsets the drawing steps add to a
// point without overflowing.
inline constexpr int kPointLimit = 1 << 20;

// Truncates toward zero (44.8 -> 44, -44.8 -> -44). Values beyond kPointLimit and NaN,
// which only absurd inputs produce, give the nearest limit and 0 instead of undefined
// behaviour.
int TruncateTowardZero(double value);

} // namespace projection
