#pragma once

// The one geography of the storm tracks: a sphere, its distances and its
// Mercator. Positions are degrees north and degrees east; the distance and the
// destination hold for west-positive longitudes too, as long as both positions
// count the same way.

// The mean radius of the earth, in statute miles.
inline constexpr double kEarthRadiusMiles = 3958.8;

// Statute miles in a nautical mile (1,852 m): knots to miles per hour as well.
inline constexpr double kMilesPerNauticalMile = 1.150779;

// The Mercator of the maps and the cone: spherical Web Mercator (EPSG:3857),
// which stops where the map becomes square.
inline constexpr double kMercatorRadiusMetres = 6378137.0;
inline constexpr double kMercatorMaxLatitude = 85.05112877980659;

struct GeoPosition {
    double latitude = 0.0;  // degrees north
    double longitude = 0.0; // degrees east
};

// Great-circle statute miles between two positions, by the haversine formula.
double GreatCircleMiles(double latitude1, double longitude1, double latitude2, double longitude2);

// The position reached from a start by going miles along a great circle that
// leaves it at bearing degrees clockwise from north. The longitude is the
// start's plus the way gone east, not folded into -180..180.
GeoPosition DestinationPoint(GeoPosition start, double bearingDegrees, double miles);

// The bearing, degrees clockwise from north (0 to 360), at which the great
// circle from the first position to the second leaves the first.
double InitialBearingDegrees(double latitude1, double longitude1, double latitude2,
                             double longitude2);

// The position a fraction (0 to 1) of the way along the great circle from one
// position to another.
GeoPosition GreatCirclePoint(GeoPosition from, GeoPosition to, double fraction);

// Mercator y of a latitude on the unit sphere (radians of the equator), the
// latitude held inside +-kMercatorMaxLatitude; and its inverse in degrees.
double MercatorY(double latitude);
double MercatorLatitude(double y);

// A longitude in degrees east folded into -180..180 (180 stays 180).
double WrapLongitude(double longitude);
