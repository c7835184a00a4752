#include "tracks/conereach.h"

#include "tracks/boostgeometry.h"
#include "tracks/forecastcone.h"
#include "tracks/geo.h"

#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <numbers>

namespace {

namespace bg = boost::geometry;
using PlanePoint = bg::model::d2::point_xy<double>;
using PlanePolygon = bg::model::polygon<PlanePoint, false>;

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
        polygon.outer().emplace_back(previous * std::numbers::pi / 180.0, MercatorY(g.latitude));
    }
    bg::correct(polygon);
    const double x = Unwrapped(longitude, ring.front().longitude);
    // The cone's sides are straight on the Mercator plane, so the test is made there.
    return bg::covered_by(PlanePoint(x * std::numbers::pi / 180.0, MercatorY(latitude)), polygon);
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
