#include "tools/topojson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <map>
#include <set>

namespace topojson {

namespace {

Ring DecodeArc(const QJsonArray& positions, const QJsonObject& transform) {
    Ring ring;
    ring.reserve(positions.size());
    if (transform.isEmpty()) {
        for (const QJsonValue& p : positions) {
            const QJsonArray xy = p.toArray();
            ring.emplace_back(xy.at(0).toDouble(), xy.at(1).toDouble());
        }
        return ring;
    }
    // Quantized arcs store the first position and then differences, in grid steps.
    const QJsonArray scale = transform.value("scale").toArray();
    const QJsonArray translate = transform.value("translate").toArray();
    const double sx = scale.at(0).toDouble(), sy = scale.at(1).toDouble();
    const double tx = translate.at(0).toDouble(), ty = translate.at(1).toDouble();
    double x = 0, y = 0;
    for (const QJsonValue& p : positions) {
        const QJsonArray xy = p.toArray();
        x += xy.at(0).toDouble();
        y += xy.at(1).toDouble();
        ring.emplace_back(x * sx + tx, y * sy + ty);
    }
    return ring;
}

// A negative index ~i names arc i walked backwards.
int ArcIndex(int index) {
    return index < 0 ? ~index : index;
}

Ring AssembleRing(const Topology& topology, const QJsonArray& arcIndexes) {
    Ring ring;
    for (const QJsonValue& v : arcIndexes) {
        const int index = v.toInt();
        const int arc = ArcIndex(index);
        if (arc < 0 || arc >= static_cast<int>(topology.arcs.size()))
            continue;
        Ring piece = topology.arcs[arc];
        if (piece.empty())
            continue;
        if (index < 0)
            std::reverse(piece.begin(), piece.end());
        // Consecutive arcs share their joining point.
        ring.insert(ring.end(), ring.empty() ? piece.begin() : piece.begin() + 1, piece.end());
    }
    return ring;
}

void CollectPolygons(const Topology& topology, const QJsonObject& geometry,
                     std::vector<Polygon>* out) {
    const QString type = geometry.value("type").toString();
    if (type == "GeometryCollection") {
        for (const QJsonValue& g : geometry.value("geometries").toArray())
            CollectPolygons(topology, g.toObject(), out);
        return;
    }
    auto addPolygon = [&](const QJsonArray& rings) {
        Polygon polygon;
        for (const QJsonValue& r : rings)
            polygon.rings.push_back(AssembleRing(topology, r.toArray()));
        out->push_back(std::move(polygon));
    };
    if (type == "Polygon") {
        addPolygon(geometry.value("arcs").toArray());
    } else if (type == "MultiPolygon") {
        for (const QJsonValue& p : geometry.value("arcs").toArray())
            addPolygon(p.toArray());
    }
}

// Every arc index under a geometry's "arcs", however deeply nested.
void CollectArcIndexes(const QJsonValue& value, std::set<int>* out) {
    if (value.isArray()) {
        for (const QJsonValue& v : value.toArray())
            CollectArcIndexes(v, out);
    } else if (value.isDouble()) {
        out->insert(ArcIndex(value.toInt()));
    }
}

} // namespace

std::optional<Topology> Load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject() || document.object().value("type").toString() != "Topology") {
        *error = QStringLiteral("%1 is not a TopoJSON topology (%2)")
                     .arg(path, parseError.errorString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    Topology topology;
    const QJsonObject transform = root.value("transform").toObject();
    for (const QJsonValue& arc : root.value("arcs").toArray())
        topology.arcs.push_back(DecodeArc(arc.toArray(), transform));
    topology.objects = root.value("objects").toObject();
    topology.transform = transform;
    return topology;
}

std::vector<Polygon> Polygons(const Topology& topology, const QString& objectName) {
    std::vector<Polygon> polygons;
    CollectPolygons(topology, topology.objects.value(objectName).toObject(), &polygons);
    return polygons;
}

std::vector<Ring> SharedBorders(const Topology& topology, const QString& objectName) {
    std::map<int, int> users; // arc -> number of geometries using it
    const QJsonObject collection = topology.objects.value(objectName).toObject();
    for (const QJsonValue& g : collection.value("geometries").toArray()) {
        std::set<int> arcs;
        CollectArcIndexes(g.toObject().value("arcs"), &arcs);
        for (int arc : arcs)
            ++users[arc];
    }
    std::vector<Ring> borders;
    for (const auto& [arc, count] : users) {
        if (count >= 2 && arc < static_cast<int>(topology.arcs.size()))
            borders.push_back(topology.arcs[arc]);
    }
    return borders;
}

} // namespace topojson
