#pragma once

#include <QPointF>
#include <string>
#include <string_view>
#include <vector>

namespace chart {

// A region of the map in degrees, east and north positive. east is always
// greater than west; east may pass 180 for a region that crosses the 180th
// meridian ("--region 160/-150/10/50" holds west 160, east 210).
struct GeoRegion {
    double west = 0;
    double east = 0;
    double south = 0;
    double north = 0;

    double Width() const { return east - west; }
    double Height() const { return north - south; }
    // True when the longitude, taken as itself or 360 degrees off, lies inside.
    bool Contains(double longitude, double latitude) const;
};

// Reads "W/E/S/N": longitudes -180 to 180 (W greater than E crosses 180),
// latitudes -90 to 90 with S below N. False with a message otherwise.
bool ParseGeoRegion(std::string_view text, GeoRegion* region, std::string* error);

// The smallest span of longitude holding all the given longitudes, found
// across 180 degrees as well: (west, east) with east > west and east - west <= 360.
std::pair<double, double> LongitudeSpan(const std::vector<double>& longitudes);

// The region of the given points (longitude, latitude) with a margin around
// them: a tenth of the span on each side, at least two degrees, and at least
// eight degrees across. Latitudes stay within +-maxLatitude.
GeoRegion FitRegion(const std::vector<QPointF>& points, double maxLatitude);

// Shifts a longitude by whole turns to lie within 180 degrees of centre.
double NearestLongitude(double longitude, double centre);

} // namespace chart
