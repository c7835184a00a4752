#include "model/distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kEarthRadiusMiles = 3958.8;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

double GreatCircleMiles(double latitude1, double longitude1, double latitude2, double longitude2) {
    const double p1 = Radians(latitude1);
    const double p2 = Radians(latitude2);
    const double dp = p2 - p1;
    // sin² of half the difference repeats every 360 degrees, so a pair across
    // the date line is measured the short way without folding the difference.
    const double dl = Radians(longitude2 - longitude1);
    const double a = std::sin(dp / 2) * std::sin(dp / 2) +
                     std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2.0 * kEarthRadiusMiles * std::asin(std::min(1.0, std::sqrt(a)));
}
