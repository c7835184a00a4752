// Draws the four 90x90 storm symbol frames: a speckled black spiral cloud with a small
// white centre on white. Frames 1 and 2 are the same picture, frame 3 is it turned by
// 180 degrees and frame 4 by 90 degrees counter-clockwise; shown one after another they
// make the symbol turn while a storm is animated.
//
// Besides the 90x90 frames it writes renditions at two and three times the size, the same
// cloud sampled on a finer grid, for screens of denser pixels.
//
// usage: gen_symbols OUTDIR   (writes storm1.png .. storm4.png, storm1@2x.png ..)

#include <QCoreApplication>
#include <QImage>
#include <QTransform>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

namespace {

constexpr int kSize = 90;
constexpr double kCentre = 44.5;
constexpr double kEyeRadius = 4.5;
constexpr double kCoreRadius = 17.0;
constexpr double kOuterRadius = 43.0;
constexpr int kArms = 2;
// How fast an arm winds: the angle it turns per unit of log radius.
constexpr double kWinding = 1.5;

// A fixed per-pixel hash, so that the speckle is the same on every run.
double Noise(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^ 0x9e3779b9u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return (h & 0xffffff) / double(0x1000000);
}

// How much cloud covers a point, 0 to 1.
double CloudDensity(double dx, double dy) {
    const double r = std::hypot(dx, dy);
    if (r < kEyeRadius || r > kOuterRadius)
        return 0.0;
    // A dense wall round the eye that thins out towards the edge of the core.
    double density =
        r < kCoreRadius ? 1.0 - 0.25 * (r - kEyeRadius) / (kCoreRadius - kEyeRadius) : 0.0;
    // Bands wind inward counter-clockwise, as the winds of a northern storm do: walking
    // outward along a band turns clockwise. Screen y grows downward, hence -dy.
    const double theta = std::atan2(-dy, dx);
    for (int arm = 0; arm < kArms; ++arm) {
        const double armAngle =
            arm * 2.0 * std::numbers::pi / kArms - kWinding * std::log(r / kEyeRadius);
        double d = std::remainder(theta - armAngle, 2.0 * std::numbers::pi);
        const double width = 0.35 + 0.45 * (r / kOuterRadius); // bands spread as they go out
        const double along = std::exp(-std::pow(d / width, 2.0));
        const double fade = 1.0 - std::pow(r / kOuterRadius, 3.0);
        density = std::max(density, std::pow(along, 0.7) * fade);
    }
    return density;
}

QImage DrawFrame(int scale) {
    const int size = kSize * scale;
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The centre of the pixel in frame units: at scale 1 the pixel's own corner, as
            // the plain frame has always been sampled.
            const double u = (x + 0.5) / scale - 0.5;
            const double v = (y + 0.5) / scale - 0.5;
            const bool cloud = Noise(x, y) < CloudDensity(u - kCentre, v - kCentre);
            image.setPixel(x, y, cloud ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_symbols OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    for (int scale = 1; scale <= 3; ++scale) {
        const QImage frame = DrawFrame(scale);
        // QTransform's positive angles turn clockwise on screen (y grows downward).
        const QImage frames[4] = {frame, frame, frame.transformed(QTransform().rotate(180)),
                                  frame.transformed(QTransform().rotate(-90))};
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        for (int i = 0; i < 4; ++i) {
            const QString path = QStringLiteral("%1/storm%2%3.png").arg(dir).arg(i + 1).arg(suffix);
            if (!frames[i].convertToFormat(QImage::Format_RGB32).save(path, "PNG")) {
                std::fprintf(stderr, "gen_symbols: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
