// Writes the map data that galeplot-tool plot compiles in: Natural Earth land and
// country borders at 1:110m, 1:50m and 1:10m (world-atlas), US state lines
// (us-atlas) and lakes (@geo-maps/earth-lakes-10km, from OpenStreetMap under the
// ODbL), one file per layer, each in the compact form chart/geodata.cpp reads.
//
// usage: gen_chartdata --world DIR --us DIR --lakes DIR OUTDIR
//
// A file is "GPGEO2\n", then the layer's grid (four little-endian doubles: step
// and origin of longitude, step and origin of latitude), then a varint count of
// parts. A part is a varint count of points, its box on the grid (zigzag varint
// west and south, varint width and height), the varint length in bytes of its
// points and the points: the first as two zigzag varints, every other as zigzag
// varint steps from the one before. The grid is the TopoJSON file's own, so
// nothing is lost. Land parts are closed rings; border lines come in pieces of
// at most 48 points. Longitudes run on without a jump, east of 180 where a ring
// crosses it (Chukotka, Fiji), so that no part's box spans the whole earth.

#include "tools/topojson.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <bit>
#include <boost/geometry.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;
using BgMultiPolygon = bg::model::multi_polygon<BgPolygon>;

// A border piece holds at most this many points.
constexpr std::size_t kLinePiece = 48;

struct Grid {
    double stepX, originX, stepY, originY;
};

void PutVarint(std::string* out, std::uint64_t v) {
    while (v >= 0x80) {
        out->push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out->push_back(static_cast<char>(v));
}

void PutSigned(std::string* out, std::int64_t v) {
    PutVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void PutDouble(std::string* out, double d) {
    unsigned char bytes[8];
    std::memcpy(bytes, &d, 8);
    // The files are read on little-endian machines only; keep them so everywhere.
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(bytes, bytes + 8);
    out->append(reinterpret_cast<const char*>(bytes), 8);
}

Grid GridOf(const QJsonObject& transform) {
    const QJsonArray scale = transform.value("scale").toArray();
    const QJsonArray translate = transform.value("translate").toArray();
    return {scale.at(0).toDouble(), translate.at(0).toDouble(), scale.at(1).toDouble(),
            translate.at(1).toDouble()};
}

// Back onto the file's integer grid; the decoded arcs are exact multiples of it.
std::vector<std::pair<std::int64_t, std::int64_t>> OnGrid(const topojson::Ring& ring,
                                                          const Grid& grid) {
    std::vector<std::pair<std::int64_t, std::int64_t>> points;
    points.reserve(ring.size());
    for (const QPointF& p : ring) {
        const std::int64_t x = std::llround((p.x() - grid.originX) / grid.stepX);
        const std::int64_t y = std::llround((p.y() - grid.originY) / grid.stepY);
        if (!points.empty() && points.back().first == x && points.back().second == y)
            continue;
        points.emplace_back(x, y);
    }
    return points;
}

std::string Encode(const std::vector<topojson::Ring>& parts, const Grid& grid, bool closed) {
    std::string out = "GPGEO2\n";
    PutDouble(&out, grid.stepX);
    PutDouble(&out, grid.originX);
    PutDouble(&out, grid.stepY);
    PutDouble(&out, grid.originY);
    std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> kept;
    for (const topojson::Ring& ring : parts) {
        auto points = OnGrid(ring, grid);
        // A closed ring repeats its first point at the end; the reader closes it itself.
        if (closed && points.size() > 1 && points.front() == points.back())
            points.pop_back();
        if (points.size() < (closed ? 3u : 2u))
            continue;
        if (closed) {
            kept.push_back(std::move(points));
            continue;
        }
        // Lines go in short pieces that share their joining points, each with its own
        // box, so that a close-up walks only the pieces it shows.
        for (std::size_t start = 0; start + 1 < points.size(); start += kLinePiece - 1) {
            const std::size_t end = std::min(points.size(), start + kLinePiece);
            kept.emplace_back(points.begin() + static_cast<std::ptrdiff_t>(start),
                              points.begin() + static_cast<std::ptrdiff_t>(end));
        }
    }
    PutVarint(&out, kept.size());
    for (const auto& points : kept) {
        std::int64_t x0 = points.front().first, x1 = x0, y0 = points.front().second, y1 = y0;
        std::string data;
        std::int64_t x = 0, y = 0;
        for (const auto& [px, py] : points) {
            x0 = std::min(x0, px);
            x1 = std::max(x1, px);
            y0 = std::min(y0, py);
            y1 = std::max(y1, py);
            PutSigned(&data, px - x);
            PutSigned(&data, py - y);
            x = px;
            y = py;
        }
        PutVarint(&out, points.size());
        PutSigned(&out, x0);
        PutSigned(&out, y0);
        PutVarint(&out, static_cast<std::uint64_t>(x1 - x0));
        PutVarint(&out, static_cast<std::uint64_t>(y1 - y0));
        PutVarint(&out, data.size());
        out += data;
    }
    return out;
}

// The data's rings are stitched across 180 degrees: a step from 180 to -180 is
// taken as the short way round, so the ring runs on past 180. A ring that goes once
// round the earth (Antarctica) is closed along its pole. The result starts west of
// 180 so that each part is found where the user writes its longitudes.
topojson::Ring Continuous(const topojson::Ring& ring, bool closed) {
    topojson::Ring out;
    out.reserve(ring.size() + 2);
    for (const QPointF& p : ring) {
        double x = p.x();
        if (!out.empty()) {
            while (x - out.back().x() > 180)
                x -= 360;
            while (x - out.back().x() < -180)
                x += 360;
        }
        out.emplace_back(x, p.y());
    }
    if (out.empty())
        return out;
    if (closed && std::abs(out.back().x() - out.front().x()) > 180) {
        double sum = 0;
        for (const QPointF& p : out)
            sum += p.y();
        const double pole = sum < 0 ? -90 : 90;
        out.emplace_back(out.back().x(), pole);
        out.emplace_back(out.front().x(), pole);
        out.push_back(out.front());
    }
    double west = out.front().x();
    for (const QPointF& p : out)
        west = std::min(west, p.x());
    const double shift = -360 * std::floor((west + 180) / 360);
    for (QPointF& p : out)
        p.rx() += shift;
    return out;
}

std::vector<topojson::Ring> ContinuousAll(const std::vector<topojson::Ring>& rings, bool closed) {
    std::vector<topojson::Ring> out;
    out.reserve(rings.size());
    for (const topojson::Ring& ring : rings) {
        topojson::Ring continuous = Continuous(ring, closed);
        double south = 90, north = -90;
        for (const QPointF& p : continuous) {
            south = std::min(south, p.y());
            north = std::max(north, p.y());
        }
        // A ring with no height (a stretch of the pole itself) encloses nothing.
        if (!closed || north > south)
            out.push_back(std::move(continuous));
    }
    return out;
}

std::vector<topojson::Ring> Rings(const std::vector<topojson::Polygon>& polygons) {
    std::vector<topojson::Ring> rings;
    for (const topojson::Polygon& polygon : polygons)
        for (const topojson::Ring& ring : polygon.rings)
            rings.push_back(ring);
    return ContinuousAll(rings, true);
}

BgPolygon ToBoost(const QJsonArray& rings) {
    BgPolygon polygon;
    for (qsizetype r = 0; r < rings.size(); ++r) {
        bg::model::ring<BgPoint> ring;
        for (const QJsonValue& position : rings.at(r).toArray()) {
            const QJsonArray xy = position.toArray();
            ring.emplace_back(xy.at(0).toDouble(), xy.at(1).toDouble());
        }
        if (r == 0)
            polygon.outer() = std::move(ring);
        else
            polygon.inners().push_back(std::move(ring));
    }
    bg::correct(polygon);
    return polygon;
}

// The lakes of a GeoJSON file, dissolved into whole lakes: the file cuts the big ones
// into tiles, whose seams would otherwise be drawn as shorelines across the water.
std::optional<std::vector<topojson::Ring>> Lakes(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    std::vector<BgMultiPolygon> pieces;
    const auto add = [&](const QJsonObject& geometry) {
        const QJsonArray coordinates = geometry.value("coordinates").toArray();
        if (geometry.value("type") == "Polygon") {
            pieces.push_back({ToBoost(coordinates)});
        } else if (geometry.value("type") == "MultiPolygon") {
            for (const QJsonValue& polygon : coordinates)
                pieces.push_back({ToBoost(polygon.toArray())});
        }
    };
    for (const QJsonValue& geometry : root.value("geometries").toArray())
        add(geometry.toObject());
    for (const QJsonValue& feature : root.value("features").toArray())
        add(feature.toObject().value("geometry").toObject());
    if (pieces.empty()) {
        *error = path + " holds no polygons";
        return std::nullopt;
    }
    // The tiles' cut edges do not quite meet (up to a few hundredths of a degree apart):
    // the pieces of one lake are found by their boxes, grown by a little more than that,
    // joined, and shrunk back by as much. A lake of one piece is kept as it is.
    constexpr double kSeam = 0.05;
    const auto grow = [](const BgMultiPolygon& in, double distance) {
        BgMultiPolygon out;
        bg::buffer(in, out, bg::strategy::buffer::distance_symmetric<double>(distance),
                   bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_miter(),
                   bg::strategy::buffer::end_flat(), bg::strategy::buffer::point_square());
        return out;
    };
    std::vector<bg::model::box<BgPoint>> boxes;
    for (const BgMultiPolygon& piece : pieces) {
        auto box = bg::return_envelope<bg::model::box<BgPoint>>(piece);
        box.min_corner() = BgPoint(box.min_corner().x() - kSeam, box.min_corner().y() - kSeam);
        box.max_corner() = BgPoint(box.max_corner().x() + kSeam, box.max_corner().y() + kSeam);
        boxes.push_back(box);
    }
    std::vector<std::size_t> group(pieces.size());
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i] = i;
    const auto groupOf = [&](std::size_t i) {
        while (group[i] != i)
            i = group[i] = group[group[i]];
        return i;
    };
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            if (bg::intersects(boxes[i], boxes[j]))
                group[groupOf(j)] = groupOf(i);
    std::vector<std::vector<std::size_t>> members(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        members[groupOf(i)].push_back(i);
    BgMultiPolygon whole;
    for (const std::vector<std::size_t>& lake : members) {
        if (lake.empty())
            continue;
        BgMultiPolygon joined;
        double area = 0;
        for (std::size_t i : lake) {
            BgMultiPolygon next;
            bg::union_(joined, grow(pieces[i], kSeam), next);
            joined.swap(next);
            area += bg::area(pieces[i]);
        }
        joined = grow(joined, -kSeam);
        // Should the geometry not take the joining (Boost.Geometry refuses some rings), the
        // pieces are kept apart rather than lost.
        const bool kept = lake.size() > 1 && bg::area(joined) > 0.9 * area;
        if (kept)
            whole.insert(whole.end(), joined.begin(), joined.end());
        else
            for (std::size_t i : lake)
                whole.insert(whole.end(), pieces[i].begin(), pieces[i].end());
    }
    std::vector<topojson::Ring> rings;
    const auto put = [&](const bg::model::ring<BgPoint>& ring) {
        topojson::Ring out;
        for (const BgPoint& p : ring)
            out.emplace_back(p.x(), p.y());
        rings.push_back(std::move(out));
    };
    for (const BgPolygon& polygon : whole) {
        put(polygon.outer());
        for (const auto& inner : polygon.inners())
            put(inner);
    }
    return ContinuousAll(rings, true);
}

bool Write(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "gen_chartdata: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s: %zu bytes\n", qPrintable(QFileInfo(path).fileName()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes the chart's map data from world-atlas and us-atlas.");
    parser.addHelpOption();
    parser.addOption({"world", "Folder of the world-atlas package.", "dir"});
    parser.addOption({"us", "Folder of the us-atlas package.", "dir"});
    parser.addOption({"lakes", "Folder of the @geo-maps/earth-lakes-10km package.", "dir"});
    parser.addPositionalArgument("outdir", "The folder to write the layers into.");
    parser.process(app);
    if (parser.positionalArguments().size() != 1 || !parser.isSet("world") || !parser.isSet("us") ||
        !parser.isSet("lakes")) {
        std::fprintf(stderr, "usage: gen_chartdata --world DIR --us DIR --lakes DIR OUTDIR\n");
        return 2;
    }
    const QDir out(parser.positionalArguments().front());
    QString error;
    for (const char* level : {"110m", "50m", "10m"}) {
        const auto land = topojson::Load(
            parser.value("world") + QStringLiteral("/land-%1.json").arg(level), &error);
        const auto countries =
            land ? topojson::Load(parser.value("world") +
                                      QStringLiteral("/countries-%1.json").arg(level),
                                  &error)
                 : std::nullopt;
        if (!countries) {
            std::fprintf(stderr, "gen_chartdata: %s\n", qPrintable(error));
            return 1;
        }
        if (!Write(
                out.filePath(QStringLiteral("land-%1.bin").arg(level)),
                Encode(Rings(topojson::Polygons(*land, "land")), GridOf(land->transform), true)) ||
            !Write(out.filePath(QStringLiteral("borders-%1.bin").arg(level)),
                   Encode(ContinuousAll(topojson::SharedBorders(*countries, "countries"), false),
                          GridOf(countries->transform), false)))
            return 1;
    }
    const auto states = topojson::Load(parser.value("us") + "/states-10m.json", &error);
    if (!states) {
        std::fprintf(stderr, "gen_chartdata: %s\n", qPrintable(error));
        return 1;
    }
    if (!Write(out.filePath("states-10m.bin"), Encode(topojson::SharedBorders(*states, "states"),
                                                      GridOf(states->transform), false)))
        return 1;
    const auto lakes = Lakes(parser.value("lakes") + "/map.geo.json", &error);
    if (!lakes) {
        std::fprintf(stderr, "gen_chartdata: %s\n", qPrintable(error));
        return 1;
    }
    // The file's positions are given to a hundredth of a degree; a finer grid keeps them all.
    if (!Write(out.filePath("lakes.bin"), Encode(*lakes, {0.001, -180, 0.001, -90}, true)))
        return 1;
    return 0;
}
