#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <vector>

// The map geometry compiled into the program (see tools/gen_chartdata.cpp): Natural
// Earth's land and borders, the Census Bureau's state lines, OpenStreetMap's lakes.
namespace chart {

enum class GeoLayerKind { Land, CountryBorders, StateLines, Lakes };

// The three scales of the data: 1:110m, 1:50m and 1:10m.
enum class GeoDetail { Coarse, Medium, Fine };

const char* GeoDetailName(GeoDetail detail); // "1:110m", "1:50m", "1:10m"

// A ring of land or of a lake (closed) or a piece of a border line, its points still
// packed. Longitudes run on past 180 where a ring crosses it.
struct GeoPart {
    QRectF bounds; // longitude east and latitude north, degrees
    int count = 0;
    qsizetype offset = 0; // of the packed points in GeoLayer::bytes
    qsizetype size = 0;
};

// A layer: its parts found and boxed, their points decoded only when drawn.
struct GeoLayer {
    QByteArray bytes;
    double stepX = 1, originX = 0, stepY = 1, originY = 0; // the grid, in degrees
    std::vector<GeoPart> parts;
    bool closed = false;
};

// Reads a layer file's index; false for bytes that are not one. Never reads
// past the end of the bytes, whatever counts and lengths they hold.
bool LoadGeoLayer(QByteArray bytes, bool closed, GeoLayer* layer);

// The points of a part, (longitude, latitude) in degrees, leaving out every
// point within minStep degrees (both ways) of the last one kept; the last point
// is always kept. False for a part whose packed points are broken.
bool DecodeGeoPart(const GeoLayer& layer, const GeoPart& part, double minStep,
                   std::vector<QPointF>* points);

// The compiled-in layer, read on first use and kept for the process; null when
// it is missing (state lines and lakes exist at one detail only and serve all).
const GeoLayer* CompiledGeoLayer(GeoLayerKind kind, GeoDetail detail);

} // namespace chart
