#include "chart/georegion.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace chart {

namespace {

bool ParseNumber(std::string_view text, double* value) {
    if (text.empty())
        return false;
    if (text.front() == '+')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(*value);
}

} // namespace

bool GeoRegion::Contains(double longitude, double latitude) const {
    if (latitude < south || latitude > north)
        return false;
    for (double shift : {-360.0, 0.0, 360.0}) {
        if (longitude + shift >= west && longitude + shift <= east)
            return true;
    }
    return false;
}

bool ParseGeoRegion(std::string_view text, GeoRegion* region, std::string* error) {
    const char* const usage =
        "--region wants W/E/S/N in degrees, east and north positive, e.g. -100/-50/5/45";
    std::vector<double> v;
    for (;;) {
        const std::size_t slash = text.find('/');
        double value = 0;
        if (!ParseNumber(text.substr(0, slash), &value) || v.size() == 4) {
            *error = usage;
            return false;
        }
        v.push_back(value);
        if (slash == std::string_view::npos)
            break;
        text.remove_prefix(slash + 1);
    }
    if (v.size() != 4) {
        *error = usage;
        return false;
    }
    const double west = v[0], east = v[1], south = v[2], north = v[3];
    if (std::abs(west) > 180 || std::abs(east) > 180) {
        *error = "--region: longitudes lie between -180 and 180";
        return false;
    }
    if (std::abs(south) > 90 || std::abs(north) > 90) {
        *error = "--region: latitudes lie between -90 and 90";
        return false;
    }
    if (south >= north) {
        *error = "--region: south (S) must lie below north (N)";
        return false;
    }
    if (west == east) {
        *error = "--region: west (W) and east (E) must differ";
        return false;
    }
    *region = {west, east > west ? east : east + 360, south, north};
    return true;
}

std::pair<double, double> LongitudeSpan(const std::vector<double>& longitudes) {
    if (longitudes.empty())
        return {0, 0};
    std::vector<double> sorted;
    sorted.reserve(longitudes.size());
    for (double lon : longitudes)
        sorted.push_back(NearestLongitude(lon, 0));
    std::sort(sorted.begin(), sorted.end());
    // The span is the circle less its widest empty gap.
    double widestGap = sorted.front() + 360 - sorted.back();
    std::size_t after = 0; // the span starts at sorted[after]
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const double gap = sorted[i] - sorted[i - 1];
        if (gap > widestGap) {
            widestGap = gap;
            after = i;
        }
    }
    const double west = sorted[after];
    const double east = after == 0 ? sorted.back() : sorted[after - 1] + 360;
    return {west, east};
}

GeoRegion FitRegion(const std::vector<QPointF>& points, double maxLatitude) {
    if (points.empty())
        return {-100, -40, 5, 45};
    std::vector<double> longitudes;
    double south = points.front().y(), north = south;
    for (const QPointF& p : points) {
        longitudes.push_back(p.x());
        south = std::min(south, p.y());
        north = std::max(north, p.y());
    }
    auto [west, east] = LongitudeSpan(longitudes);
    const auto widen = [](double* low, double* high, double minimum) {
        const double margin = std::max(0.1 * (*high - *low), 2.0);
        *low -= margin;
        *high += margin;
        if (*high - *low < minimum) {
            const double grow = (minimum - (*high - *low)) / 2;
            *low -= grow;
            *high += grow;
        }
    };
    widen(&west, &east, 8.0);
    widen(&south, &north, 8.0);
    if (east - west > 360) {
        const double centre = (west + east) / 2;
        west = centre - 180;
        east = centre + 180;
    }
    south = std::max(south, -maxLatitude);
    north = std::min(north, maxLatitude);
    // Keep the region's west inside -180..180 so that it reads as the user would write it.
    const double shift = NearestLongitude(west, 0) - west;
    return {west + shift, east + shift, south, north};
}

double NearestLongitude(double longitude, double centre) {
    double d = std::fmod(longitude - centre, 360.0);
    if (d < -180)
        d += 360;
    else if (d >= 180)
        d -= 360;
    return centre + d;
}

} // namespace chart
