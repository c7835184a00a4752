// Draws the application icon (a hurricane symbol on a sea-blue tile) in the
// hicolor sizes, its scalable SVG form, and icon 106 of the about box (the
// symbol alone, in storm red).
//
// Usage: gen_icon OUTPUT_DIR   (normally res/pictures)
//
// The PNGs and the SVG are made from the same outlines, so the launcher icon
// and the window icon look alike at every size.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTextStream>
#include <QTransform>
#include <cstdio>

namespace {

// All outlines live on a 256-unit design grid.
constexpr double kGrid = 256.0;
constexpr double kCentre = 128.0;
constexpr double kRingRadius = 36.0; // middle of the ring
constexpr double kRingWidth = 26.0;

const QColor kSea(0x1d, 0x4e, 0x89);
const QColor kSeaEdge(0x0f, 0x2c, 0x52);
const QColor kSymbol(0xff, 0xff, 0xff);
const QColor kStormRed(0xc0, 0x1c, 0x28);

// The tile behind the symbol: a rounded square with a thin darker rim.
QPainterPath TilePath() {
    QPainterPath path;
    path.addRoundedRect(QRectF(12, 12, 232, 232), 44, 44);
    return path;
}

// One arm of the symbol: leaves the ring on its left side, sweeps up over the
// eye and ends in a point to the upper right. The other arm is this one turned
// half a turn about the centre. The closing chord stays outside the eye.
QPainterPath ArmPath() {
    const double outer = kRingRadius + kRingWidth / 2;
    QPainterPath path;
    path.moveTo(kCentre - outer, kCentre);
    path.cubicTo(kCentre - outer - 10, kCentre - 70, kCentre - 10, kCentre - 100, kCentre + 82,
                 kCentre - 84);
    path.cubicTo(kCentre + 20, kCentre - 72, kCentre + 4, kCentre - 60, kCentre, kCentre - outer);
    path.closeSubpath();
    return path;
}

QTransform HalfTurn() {
    QTransform t;
    t.translate(kCentre, kCentre);
    t.rotate(180);
    t.translate(-kCentre, -kCentre);
    return t;
}

void DrawSymbol(QPainter& p, const QColor& colour) {
    p.setPen(QPen(colour, kRingWidth));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(kCentre, kCentre), kRingRadius, kRingRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const QPainterPath arm = ArmPath();
    p.drawPath(arm);
    p.drawPath(HalfTurn().map(arm));
}

QImage Render(int size, bool withTile, const QColor& symbol) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kGrid, size / kGrid);
    if (withTile) {
        p.setPen(QPen(kSeaEdge, 8));
        p.setBrush(kSea);
        p.drawPath(TilePath());
    }
    DrawSymbol(p, symbol);
    p.end();
    return image;
}

QString SvgPathData(const QPainterPath& path) {
    QString d;
    QTextStream out(&d);
    out.setRealNumberPrecision(6);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            out << "M" << e.x << "," << e.y << " ";
            break;
        case QPainterPath::LineToElement:
            out << "L" << e.x << "," << e.y << " ";
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            out << "C" << e.x << "," << e.y << " " << c2.x << "," << c2.y << " " << end.x << ","
                << end.y << " ";
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    out.flush();
    return d.trimmed() + " Z";
}

QString Svg() {
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n"
        << "  <title>Galeplot</title>\n"
        << "  <path d=\"" << SvgPathData(TilePath()) << "\" fill=\"" << kSea.name()
        << "\" stroke=\"" << kSeaEdge.name() << "\" stroke-width=\"8\"/>\n"
        << "  <circle cx=\"" << kCentre << "\" cy=\"" << kCentre << "\" r=\"" << kRingRadius
        << "\" fill=\"none\" stroke=\"" << kSymbol.name() << "\" stroke-width=\"" << kRingWidth
        << "\"/>\n"
        << "  <path d=\"" << SvgPathData(ArmPath()) << "\" fill=\"" << kSymbol.name()
        << "\" stroke=\"none\"/>\n"
        << "  <path d=\"" << SvgPathData(ArmPath()) << "\" fill=\"" << kSymbol.name()
        << "\" stroke=\"none\" transform=\"rotate(180 " << kCentre << " " << kCentre << ")\"/>\n"
        << "</svg>\n";
    out.flush();
    return svg;
}

bool SaveImage(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "gen_icon: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: gen_icon OUTPUT_DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256})
        ok = SaveImage(Render(size, true, kSymbol),
                       dir.filePath(QStringLiteral("galeplot-%1.png").arg(size))) &&
             ok;
    // Icon 106 sits on the about box's grey: no tile, the symbol in red.
    ok = SaveImage(Render(32, false, kStormRed), dir.filePath("galeplot-about.png")) && ok;

    QFile svg(dir.filePath("galeplot.svg"));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
        svg.write(Svg().toUtf8()) < 0) {
        std::fprintf(stderr, "gen_icon: cannot write %s\n", qPrintable(svg.fileName()));
        ok = false;
    }
    return ok ? 0 : 1;
}
