#include "chart/projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace chart {

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;
}

QPointF Project(Projection projection, double longitude, double latitude) {
    if (projection == Projection::PlateCarree)
        return {longitude, latitude};
    const double phi = std::clamp(latitude, -kMercatorMaxLatitude, kMercatorMaxLatitude) * kRadians;
    return {kEarthRadiusMetres * longitude * kRadians,
            kEarthRadiusMetres * std::log(std::tan(std::numbers::pi / 4 + phi / 2))};
}

QPointF Unproject(Projection projection, QPointF projected) {
    if (projection == Projection::PlateCarree)
        return projected;
    const double longitude = projected.x() / kEarthRadiusMetres / kRadians;
    const double latitude =
        (2 * std::atan(std::exp(projected.y() / kEarthRadiusMetres)) - std::numbers::pi / 2) /
        kRadians;
    return {longitude, latitude};
}

const char* ProjectionName(Projection projection) {
    return projection == Projection::Mercator ? "Mercator" : "plate carree";
}

} // namespace chart
