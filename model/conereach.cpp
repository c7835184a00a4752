#include "model/conereach.h"

#include "model/forecastcone.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <numbers>

namespace {

namespace bg = boost::geometry;
using PlanePoint = bg::model::d2::point_xy<double>;
using PlanePolygon = bg::model::polygon<PlanePoint, false>;

// The cone's sides are straight on the Mercator plane, so the test is made there.
double MercatorY(double latitude) {
    const double phi = std::clamp(latitude, -85.0, 85.0) * std::numbers::pi / 180.0;
    return std::log(std::tan(std::numbers::pi / 4.0 + phi / 2.0)) * 180.0 / std::numbers::pi;
}

// A longitude moved by whole turns to lie within half a turn of near.
double Unwrapped(double longitude, double near) {
    while (longitude - near > 180.0)
        longitude -= 360.0;
    while (longitude - near < -180.0)
        longitude += 360.0;
    return longitude;
}

bool Holds(const std::vector<GeoPoint>& ring, double latitude, double longitude) {
    if (ring.size() < 4)
        return false;
    PlanePolygon polygon;
    double previous = ring.front().longitude;
    for (const GeoPoint& g : ring) {
        // The ring may cross 180 degrees: keep it continuous.
        previous = Unwrapped(g.longitude, previous);
        polygon.outer().emplace_back(previous, MercatorY(g.latitude));
    }
    bg::correct(polygon);
    const double x = Unwrapped(longitude, ring.front().longitude);
    return bg::covered_by(PlanePoint(x, MercatorY(latitude)), polygon);
}

} // namespace

int FirstConeHour(const ForecastAdvisory& advisory, double latitude, double longitude) {
    for (const ForecastPoint& point : advisory.points) {
        std::vector<GeoPoint> ring;
        std::string error;
        if (!ForecastCone(advisory, point.hour, &ring, &error))
            return -1;
        if (Holds(ring, latitude, longitude))
            return point.hour;
    }
    return -1;
}
