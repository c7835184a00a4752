// Draws the 1024x768 map picture from Natural Earth land and country polygons (world-atlas)
// and US state lines (us-atlas), through the view's own projection; with --scale N the
// same map at N times the size, every vertex through the same projection, scaled, for
// screens of denser pixels.
//
// usage: gen_map --world DIR --us DIR [--scale N] OUT.png

#include "chart/pngwriter.h"
#include "tools/topojson.h"
#include "view/projection.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

namespace {

constexpr int kMapWidth = 1024;
constexpr int kMapHeight = 768;
// The light grey frame holds the degree numbers that the view writes along the edges.
constexpr double kMapFrame = 27.0;

// Pixels per picture unit, and the picture's size and frame in pixels.
int g_scale = 1;
int g_width = kMapWidth;
int g_height = kMapHeight;
double g_frame = kMapFrame;

const QColor kFrameColour(192, 192, 192);
const QColor kSeaColour(0, 0, 128);
const QColor kLandColour(0, 128, 0);
const QColor kCountryBorderColour(150, 205, 120);
const QColor kStateBorderColour(90, 170, 80);

// Only shapes that reach this box (longitude east, latitude north) can show on the picture.
const QRectF kInterest(-115.0, -10.0, 85.0, 70.0);

QPointF Project(const QPointF& lonLat, double latitudeScale) {
    const double lonWest = -lonLat.x();
    return {projection::LongitudeToXExact(lonWest, false) * g_scale,
            projection::LatitudeToYForScale(lonLat.y(), latitudeScale, false) * g_scale};
}

QRectF Bounds(const topojson::Ring& ring) {
    double x0 = std::numeric_limits<double>::max(), y0 = x0;
    double x1 = std::numeric_limits<double>::lowest(), y1 = x1;
    for (const QPointF& p : ring) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return ring.empty() ? QRectF() : QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

bool Visible(const topojson::Ring& ring) {
    return Bounds(ring).intersects(kInterest);
}

QPainterPath LandPath(const std::vector<topojson::Polygon>& land, double latitudeScale) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const topojson::Polygon& polygon : land) {
        if (polygon.rings.empty() || !Visible(polygon.rings.front()))
            continue;
        for (const topojson::Ring& ring : polygon.rings) {
            if (ring.size() < 3)
                continue;
            path.moveTo(Project(ring.front(), latitudeScale));
            for (std::size_t i = 1; i < ring.size(); ++i)
                path.lineTo(Project(ring[i], latitudeScale));
            path.closeSubpath();
        }
    }
    return path;
}

QPainterPath LinePath(const std::vector<topojson::Ring>& lines, double latitudeScale) {
    QPainterPath path;
    for (const topojson::Ring& line : lines) {
        if (line.size() < 2 || !Visible(line))
            continue;
        path.moveTo(Project(line.front(), latitudeScale));
        for (std::size_t i = 1; i < line.size(); ++i)
            path.lineTo(Project(line[i], latitudeScale));
    }
    return path;
}

struct MapData {
    std::vector<topojson::Polygon> land;
    std::vector<topojson::Ring> countryBorders;
    std::vector<topojson::Ring> stateBorders;
};

// The land of one latitude band, drawn over the whole picture with that band's scale.
QImage DrawBandLayer(const MapData& data, double latitudeScale) {
    QImage layer(g_width, g_height, QImage::Format_RGB32);
    layer.fill(kSeaColour);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath land = LandPath(data.land, latitudeScale);
    painter.fillPath(land, kLandColour);
    // Islands narrower than a pixel would all but vanish in the smoothing.
    painter.strokePath(land, QPen(kLandColour, 1.0 * g_scale));
    return layer;
}

bool HasLand(QRgb pixel) {
    return qGreen(pixel) >= kLandColour.green() / 8;
}

// Rows [top, bottom) of the picture, in exact picture units, that a band covers.
struct BandRows {
    double top;
    double bottom;
};

QImage DrawMap(const MapData& data) {
    const auto& bands = projection::LatitudeBands();
    const int count = static_cast<int>(bands.size());
    std::vector<BandRows> rows(count);
    for (int i = 0; i < count; ++i) {
        const double scale = bands[i].scale;
        rows[i].top =
            i == 0
                ? -1e9
                : projection::LatitudeToYForScale(bands[i - 1].lowerBound, scale, false) * g_scale;
        rows[i].bottom =
            std::isinf(bands[i].lowerBound)
                ? 1e9
                : projection::LatitudeToYForScale(bands[i].lowerBound, scale, false) * g_scale;
    }
    std::vector<QImage> layers(count);
    for (int i = 0; i < count; ++i) {
        if (rows[i].bottom > g_frame && rows[i].top < g_height - g_frame)
            layers[i] = DrawBandLayer(data, bands[i].scale);
    }

    // The projection scales latitude band by band without accumulating, so at each band
    // edge the two bands overlap by a few rows, where every row stands for two latitudes.
    // There the northern band shows, as the grid parallel on that edge does, except in
    // columns where it holds only sea: then the southern band's coast would otherwise be
    // cut off along a straight line, and places on it would fall into the sea.
    QImage image(g_width, g_height, QImage::Format_RGB32);
    image.fill(kFrameColour);
    const int left = static_cast<int>(g_frame), right = g_width - static_cast<int>(g_frame);
    for (int y = static_cast<int>(g_frame); y < g_height - static_cast<int>(g_frame); ++y) {
        const double centre = y + 0.5;
        int north = -1, south = -1;
        for (int i = 0; i < count; ++i) {
            if (centre >= rows[i].top && centre < rows[i].bottom) {
                if (north < 0)
                    north = i;
                else
                    south = i;
            }
        }
        if (north < 0)
            continue;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const QRgb* fromNorth = reinterpret_cast<const QRgb*>(layers[north].constScanLine(y));
        if (south < 0) {
            std::copy(fromNorth + left, fromNorth + right, out + left);
            continue;
        }
        const QRgb* fromSouth = reinterpret_cast<const QRgb*>(layers[south].constScanLine(y));
        const int foldTop = static_cast<int>(std::floor(rows[south].top));
        const int foldBottom = static_cast<int>(std::ceil(rows[north].bottom));
        for (int x = left; x < right; ++x) {
            bool northLand = false;
            for (int r = std::max(foldTop, 0); r < std::min(foldBottom, g_height) && !northLand;
                 ++r)
                northLand = HasLand(layers[north].pixel(x, r));
            out[x] = northLand ? fromNorth[x] : fromSouth[x];
        }
    }

    // Borders are drawn over the result, each band's below the rows of the band above it.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inner(g_frame, g_frame, g_width - 2 * g_frame, g_height - 2 * g_frame);
    for (int i = 0; i < count; ++i) {
        const double top = i == 0 ? rows[i].top : rows[i - 1].bottom;
        const QRectF clip = inner.intersected(
            QRectF(QPointF(inner.left(), top), QPointF(inner.right(), rows[i].bottom)));
        if (clip.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(clip);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kStateBorderColour, 1.0 * g_scale));
        painter.drawPath(LinePath(data.stateBorders, bands[i].scale));
        painter.setPen(QPen(kCountryBorderColour, 1.0 * g_scale));
        painter.drawPath(LinePath(data.countryBorders, bands[i].scale));
        painter.restore();
    }
    return image;
}

// The renditions in at most 256 colours, the most frequent ones of the picture, each pixel
// taking the nearest of them: the few tones this merges lie along coasts and borders, and a
// palette picture reads in a third of the time and takes less than half the room.
QImage WithPalette(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[row[x] | 0xff000000u];
    }
    std::vector<std::pair<int, QRgb>> byCount;
    for (const auto& [colour, count] : counts)
        byCount.emplace_back(-count, colour);
    std::sort(byCount.begin(), byCount.end());
    QList<QRgb> palette;
    for (std::size_t i = 0; i < byCount.size() && i < 256; ++i)
        palette.append(byCount[i].second);
    return image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the map picture from world-atlas and us-atlas data.");
    parser.addHelpOption();
    parser.addOption({"world", "Folder of the world-atlas package.", "dir"});
    parser.addOption({"us", "Folder of the us-atlas package.", "dir"});
    parser.addOption({"scale", "Pixels per picture unit (1, 2 or 3).", "n", "1"});
    parser.addPositionalArgument("out", "The PNG to write.");
    parser.process(app);
    if (parser.positionalArguments().size() != 1 || !parser.isSet("world") || !parser.isSet("us")) {
        std::fprintf(stderr, "usage: gen_map --world DIR --us DIR [--scale N] OUT.png\n");
        return 2;
    }
    g_scale = parser.value("scale").toInt();
    if (g_scale < 1 || g_scale > 3) {
        std::fprintf(stderr, "gen_map: --scale wants 1, 2 or 3\n");
        return 2;
    }
    g_width = kMapWidth * g_scale;
    g_height = kMapHeight * g_scale;
    g_frame = kMapFrame * g_scale;

    QString error;
    const auto land = topojson::Load(parser.value("world") + "/land-10m.json", &error);
    const auto countries =
        land ? topojson::Load(parser.value("world") + "/countries-10m.json", &error) : std::nullopt;
    const auto states =
        countries ? topojson::Load(parser.value("us") + "/states-10m.json", &error) : std::nullopt;
    if (!states) {
        std::fprintf(stderr, "gen_map: %s\n", qPrintable(error));
        return 1;
    }
    const MapData data{topojson::Polygons(*land, "land"),
                       topojson::SharedBorders(*countries, "countries"),
                       topojson::SharedBorders(*states, "states")};

    const QString out = parser.positionalArguments().front();
    const QImage map = DrawMap(data);
    // The 1x map has more colours than a palette holds; written unfiltered at
    // deflate's best level it reads in half the time of Qt's own PNG.
    QByteArray bytes;
    std::string encodeError;
    QFile file(out);
    const bool written =
        g_scale == 1 ? chart::EncodePng(map, 96, &bytes, &encodeError, chart::PngPacking::small) &&
                           file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                           file.flush()
                     : WithPalette(map).save(out, "PNG");
    if (!written) {
        std::fprintf(stderr, "gen_map: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
