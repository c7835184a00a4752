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

double LatitudeScale(double latNorth) {
    // Each band includes its lower bound; the whole distance from the reference parallel
    // takes the scale of the band the latitude lies in (the bands are not accumulated).
    if (latNorth >= 40.0)
        return 16.0;
    if (latNorth >= 35.0)
        return 15.62;
    if (latNorth >= 30.0)
        return 15.24;
    if (latNorth >= 25.0)
        return 14.86;
    if (latNorth >= 20.0)
        return 14.48;
    if (latNorth >= 15.0)
        return 14.1;
    if (latNorth >= 10.0)
        return 13.91;
    if (latNorth >= 5.0)
        return 13.34;
    return 12.96;
}

double LongitudeToXExact(double lonWest, bool printing) {
    double a =
        ((kReferenceMeridian - lonWest) * kPixelsPerDegreeLongitude + kLeftMargin) * kPictureScale;
    if (printing)
        a = a * kPrinterScale;
    return a;
}

double LatitudeToYExact(double latNorth, bool printing) {
    const double s = LatitudeScale(latNorth);
    double a = ((kReferenceParallel - latNorth) * s + kTopMargin) * kPictureScale;
    if (printing)
        a = -(a * kPrinterScale);
    return a;
}

int TruncateTowardZero(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int LongitudeToX(double lonWest, bool printing) {
    return TruncateTowardZero(LongitudeToXExact(lonWest, printing));
}

int LatitudeToY(double latNorth, bool printing) {
    return TruncateTowardZero(LatitudeToYExact(latNorth, printing));
}

} // namespace projection
