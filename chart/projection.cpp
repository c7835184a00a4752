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
    return {kMercatorRadiusMetres * longitude * kRadians,
            kMercatorRadiusMetres * MercatorY(latitude)};
}

QPointF Unproject(Projection projection, QPointF projected) {
    if (projection == Projection::PlateCarree)
        return projected;
    const double longitude = projected.x() / kMercatorRadiusMetres / kRadians;
    return {longitude, MercatorLatitude(projected.y() / kMercatorRadiusMetres)};
}

const char* ProjectionName(Projection projection) {
    return projection == Projection::Mercator ? "Mercator" : "plate carree";
}

} // namespace chart
