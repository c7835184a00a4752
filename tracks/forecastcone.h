#pragma once

#include "tracks/forecastadvisory.h"
#include "tracks/geo.h"

#include <string>
#include <vector>

struct GeoPoint {
    double latitude = 0.0;  // degrees, north positive
    double longitude = 0.0; // degrees, east positive
};

struct ConeCircle {
    GeoPoint center;
    double radiusMiles = 0.0;
};

// The outline of the area swept by a chain of circles, as the NHC draws its
// cone: the union of the convex hulls of each circle and the next, traced
// through Boost.Geometry on the Mercator plane from points of each circle of
// the sphere. The ring is closed (its last point is its first) and runs
// clockwise on a map. Empty for no circles.
std::vector<GeoPoint> ConeOutline(const std::vector<ConeCircle>& circles);

// The circles of an advisory's cone up to maxHour: none at the present
// position, then one per forecast point with the radius of the advisory's
// basin and season. False with a message when the basin has no cone.
bool ForecastConeCircles(const ForecastAdvisory& advisory, int maxHour,
                         std::vector<ConeCircle>* circles, std::string* error);

// The cone of an advisory up to maxHour (72 for the first three days, 120 or
// more for all of it).
bool ForecastCone(const ForecastAdvisory& advisory, int maxHour, std::vector<GeoPoint>* outline,
                  std::string* error);
