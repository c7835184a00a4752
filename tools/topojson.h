#pragma once

#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

// A small TopoJSON reader for the map generator: arcs decoded from their quantized delta
// form, polygons assembled from arcs, and the borders that two neighbouring shapes share.
// Points are (longitude east, latitude north) in degrees.
namespace topojson {

using Ring = std::vector<QPointF>;

struct Polygon {
    std::vector<Ring> rings; // the outer ring first, then its holes
};

struct Topology {
    std::vector<Ring> arcs;
    QJsonObject objects;
    QJsonObject transform; // the quantization grid; empty when the arcs are not quantized
};

std::optional<Topology> Load(const QString& path, QString* error);

// Every polygon of the named object (a geometry collection, a polygon or a multipolygon).
std::vector<Polygon> Polygons(const Topology& topology, const QString& objectName);

// The arcs that two different geometries of the named collection both use: the land borders
// between neighbours, without the coastlines.
std::vector<Ring> SharedBorders(const Topology& topology, const QString& objectName);

} // namespace topojson
