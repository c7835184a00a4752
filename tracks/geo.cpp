#include "tracks/geo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

} // namespace

double GreatCircleMiles(double latitude1, double longitude1, double latitude2, double longitude2) {
    const double p1 = latitude1 * kRadians;
    const double p2 = latitude2 * kRadians;
    const double dp = p2 - p1;
    // sin² of half the difference repeats every 360 degrees, so a pair across
    // the date line is measured the short way without folding the difference.
    const double dl = (longitude2 - longitude1) * kRadians;
    const double a = std::sin(dp / 2) * std::sin(dp / 2) +
                     std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2.0 * kEarthRadiusMiles * std::asin(std::min(1.0, std::sqrt(a)));
}

GeoPosition DestinationPoint(GeoPosition start, double bearingDegrees, double miles) {
    const double phi1 = start.latitude * kRadians;
    const double lambda1 = start.longitude * kRadians;
    const double delta = miles / kEarthRadiusMiles;
    const double theta = bearingDegrees * kRadians;
    const double phi2 = std::asin(std::sin(phi1) * std::cos(delta) +
                                  std::cos(phi1) * std::sin(delta) * std::cos(theta));
    // From a pole every way leads south (or north): the bearing itself names the meridian.
    if (std::abs(std::cos(phi1)) < 1e-12)
        return {phi2 / kRadians,
                (lambda1 + (phi1 > 0 ? std::numbers::pi - theta : theta)) / kRadians};
    const double lambda2 = lambda1 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                                std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    return {phi2 / kRadians, lambda2 / kRadians};
}

double InitialBearingDegrees(double latitude1, double longitude1, double latitude2,
                             double longitude2) {
    const double p1 = latitude1 * kRadians;
    const double p2 = latitude2 * kRadians;
    const double dl = (longitude2 - longitude1) * kRadians;
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    const double bearing = std::atan2(y, x) / kRadians;
    return bearing < 0.0 ? bearing + 360.0 : bearing;
}

GeoPosition GreatCirclePoint(GeoPosition from, GeoPosition to, double fraction) {
    const double miles = GreatCircleMiles(from.latitude, from.longitude, to.latitude, to.longitude);
    if (miles == 0.0)
        return from;
    const double bearing =
        InitialBearingDegrees(from.latitude, from.longitude, to.latitude, to.longitude);
    return DestinationPoint(from, bearing, miles * fraction);
}

double MercatorY(double latitude) {
    const double phi = std::clamp(latitude, -kMercatorMaxLatitude, kMercatorMaxLatitude) * kRadians;
    return std::log(std::tan(std::numbers::pi / 4 + phi / 2));
}

double MercatorLatitude(double y) {
    return (2 * std::atan(std::exp(y)) - std::numbers::pi / 2) / kRadians;
}

double WrapLongitude(double longitude) {
    if (longitude >= -180.0 && longitude <= 180.0)
        return longitude + 0.0; // + 0.0 turns -0 into 0
    double wrapped = std::fmod(longitude, 360.0);
    if (wrapped > 180.0)
        wrapped -= 360.0;
    else if (wrapped < -180.0)
        wrapped += 360.0;
    // The files give positions to a few decimals: 359.1 W is 0.9 E, not 0.8999999999999773.
    return std::round(wrapped * 1e9) / 1e9 + 0.0;
}
