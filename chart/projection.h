#pragma once

#include "tracks/geo.h"

#include <QPointF>

// The chart's projections. Projected coordinates are those of the world file:
// metres of spherical Web Mercator (EPSG:3857) or degrees (EPSG:4326).
namespace chart {

enum class Projection { Mercator, PlateCarree };

// The Mercator is the tracks' own (tracks/geo.h).
using ::kMercatorMaxLatitude;
using ::kMercatorRadiusMetres;

// Longitude east and latitude north in degrees; longitudes beyond +-180 are kept
// as they are, so that a map across 180 degrees stays continuous. Mercator
// latitudes are held inside +-kMercatorMaxLatitude.
QPointF Project(Projection projection, double longitude, double latitude);
// The inverse: (longitude, latitude) in degrees.
QPointF Unproject(Projection projection, QPointF projected);

// "Mercator" or "plate carree".
const char* ProjectionName(Projection projection);

} // namespace chart
