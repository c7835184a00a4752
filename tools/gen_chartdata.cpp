// Writes the map data that galeplot-tool plot compiles in: Natural Earth land and
// country borders at 1:110m, 1:50m and 1:10m (world-atlas) and US state lines
// (us-atlas), one file per layer, each in the compact form chart/geodata.cpp reads.
//
// usage: gen_chartdata --world DIR --us DIR OUTDIR
//
// A file is "GPGEO2\n", then the layer's grid (four little-endian doubles: step
// and origin of longitude, step and origin of latitude), then a varint count of
// parts. A part is a varint count of points, its box on the grid (zigzag varint
// west and south, varint width and height), the varint length in bytes of its
// points and the points: the first as two zigzag varints, every other as zigzag
// varint steps from the one before. The grid is the TopoJSON file's own, so
// nothing is lost. Land parts are closed rings; border lines come in pieces of
// at most 48 points.

#include "tools/topojson.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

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

std::vector<topojson::Ring> Rings(const std::vector<topojson::Polygon>& polygons) {
    std::vector<topojson::Ring> rings;
    for (const topojson::Polygon& polygon : polygons)
        for (const topojson::Ring& ring : polygon.rings)
            rings.push_back(ring);
    return rings;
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
    parser.addPositionalArgument("outdir", "The folder to write the layers into.");
    parser.process(app);
    if (parser.positionalArguments().size() != 1 || !parser.isSet("world") || !parser.isSet("us")) {
        std::fprintf(stderr, "usage: gen_chartdata --world DIR --us DIR OUTDIR\n");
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
                   Encode(topojson::SharedBorders(*countries, "countries"),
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
    return 0;
}
