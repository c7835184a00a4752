#include "view/projection.h"

#include <cmath>
#include <limits>

namespace projection {

namespace {

constexpr double kReferenceMeridian = 105.0;
constexpr double kReferenceParallel = 45.0;
constexpr double kPixelsPerDegreeLongitude = 12.4;
constexpr double kLeftMargin = 27.0;
constexpr double kTopMargin = 40.0;
constexpr double kPictureScale = 1.28;
constexpr double kPrinterScale = 0.8;

} // namespace

const std::array<LatitudeBand, 9>& LatitudeBands() {
    static const std::array<LatitudeBand, 9> bands = {{
        {40.0, 16.0},
        {35.0, 15.62},
        {30.0, 15.24},
        {25.0, 14.86},
        {20.0, 14.48},
        {15.0, 14.1},
        {10.0, 13.91},
        {5.0, 13.34},
        {-std::numeric_limits<double>::infinity(), 12.96},
    }};
    return bands;
}

double LatitudeScale(double latNorth) {
    // The whole distance from the reference parallel takes the scale of the band the
    // latitude lies in; the bands are not accumulated.
    for (const LatitudeBand& band : LatitudeBands()) {
        if (latNorth >= band.lowerBound)
            return band.scale;
    }
    // Only NaN gets here; it takes the southernmost scale like every other low value.
    return LatitudeBands().back().scale;
}

double LongitudeToXExact(double lonWest, bool printing) {
    double a =
        ((kReferenceMeridian - lonWest) * kPixelsPerDegreeLongitude + kLeftMargin) * kPictureScale;
    if (printing)
        a = a * kPrinterScale;
    return a;
}

double LatitudeToYForScale(double latNorth, double scale, bool printing) {
    double a = ((kReferenceParallel - latNorth) * scale + kTopMargin) * kPictureScale;
    if (printing)
        a = -(a * kPrinterScale);
    return a;
}

double LatitudeToYExact(double latNorth, bool printing) {
    return LatitudeToYForScale(latNorth, LatitudeScale(latNorth), printing);
}

int TruncateTowardZero(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= kPointLimit)
        return kPointLimit;
    if (value <= -kPointLimit)
        return -kPointLimit;
    return static_cast<int>(value);
}

int LongitudeToX(double lonWest, bool printing) {
    return TruncateTowardZero(LongitudeToXExact(lonWest, printing));
}

int LatitudeToY(double latNorth, bool printing) {
    return TruncateTowardZero(LatitudeToYExact(latNorth, printing));
}

} // namespace projection
