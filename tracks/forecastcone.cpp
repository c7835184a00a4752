#include "tracks/forecastcone.h"

#include "tracks/boostgeometry.h"
#include "tracks/coneradii.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

namespace bg = boost::geometry;

using PlanePoint = bg::model::d2::point_xy<double>;
using PlanePolygon = bg::model::polygon<PlanePoint>; // clockwise, closed
using PlanePolygons = bg::model::multi_polygon<PlanePolygon>;
using PlanePoints = bg::model::multi_point<PlanePoint>;

constexpr double kRadians = std::numbers::pi / 180.0;
// Points of each circle: its polygon stays within 0.1 % of the circle.
constexpr int kCirclePoints = 72;

// The Mercator plane of the unit sphere, x and y in radians; x continues past
// 180 degrees so that a cone across the date line stays in one piece.
PlanePoint ToPlane(const GeoPosition& g) {
    return {g.longitude * kRadians, MercatorY(g.latitude)};
}

GeoPoint FromPlane(const PlanePoint& p) {
    return {MercatorLatitude(p.y()), WrapLongitude(p.x() / kRadians)};
}

// The circle of the sphere around a centre, each point at the circle's
// distance from it, on the Mercator plane.
PlanePoints CirclePoints(const GeoPosition& center, double radiusMiles) {
    PlanePoints points;
    if (!(radiusMiles > 0.0)) {
        points.push_back(ToPlane(center));
        return points;
    }
    for (int k = 0; k < kCirclePoints; ++k)
        points.push_back(ToPlane(DestinationPoint(center, 360.0 * k / kCirclePoints, radiusMiles)));
    return points;
}

} // namespace

std::vector<GeoPoint> ConeOutline(const std::vector<ConeCircle>& input) {
    std::vector<GeoPoint> outline;
    if (input.empty())
        return outline;
    std::vector<PlanePoints> circles;
    double longitude = input.front().center.longitude;
    for (const ConeCircle& c : input) {
        // Each centre the short way from the one before, across the date line too.
        longitude += std::remainder(c.center.longitude - longitude, 360.0);
        circles.push_back(CirclePoints({c.center.latitude, longitude}, c.radiusMiles));
    }
    // The area a circle sweeps moving from one centre to the next, growing
    // from one radius to the other, is the convex hull of the two circles;
    // the cone is the union of these hulls.
    PlanePolygons cone;
    for (std::size_t i = 0; i == 0 || i + 1 < circles.size(); ++i) {
        PlanePoints both = circles[i];
        if (i + 1 < circles.size())
            both.insert(both.end(), circles[i + 1].begin(), circles[i + 1].end());
        PlanePolygon hull;
        bg::convex_hull(both, hull);
        if (bg::area(hull) <= 0.0)
            continue;
        PlanePolygons merged;
        bg::union_(cone, hull, merged);
        cone = std::move(merged);
    }
    if (cone.empty()) {
        // Circles of no size: the cone is the point it starts from.
        outline.push_back(FromPlane(circles.front().front()));
        return outline;
    }
    // The hulls overlap one after the other, so the union is one polygon.
    const auto largest = std::max_element(
        cone.begin(), cone.end(),
        [](const PlanePolygon& a, const PlanePolygon& b) { return bg::area(a) < bg::area(b); });
    for (const PlanePoint& p : largest->outer())
        outline.push_back(FromPlane(p));
    return outline;
}

bool ForecastConeCircles(const ForecastAdvisory& advisory, int maxHour,
                         std::vector<ConeCircle>* circles, std::string* error) {
    circles->clear();
    const std::string basin = advisory.id.substr(0, 2);
    const std::optional<ConeRadii> radii = ChooseConeRadii(basin, advisory.issueYear);
    if (!radii) {
        *error = "no forecast cone for the basin " + basin + " (the NHC's are AL, EP and CP)";
        return false;
    }
    circles->push_back({{advisory.latitude, advisory.longitude}, 0.0});
    for (const ForecastPoint& point : advisory.points) {
        if (point.hour > maxHour)
            break;
        circles->push_back({{point.latitude, point.longitude},
                            radii->RadiusNm(point.hour) * kMilesPerNauticalMile});
    }
    return true;
}

bool ForecastCone(const ForecastAdvisory& advisory, int maxHour, std::vector<GeoPoint>* outline,
                  std::string* error) {
    std::vector<ConeCircle> circles;
    if (!ForecastConeCircles(advisory, maxHour, &circles, error))
        return false;
    *outline = ConeOutline(circles);
    return true;
}
