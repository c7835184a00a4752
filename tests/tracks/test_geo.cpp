#include "tracks/geo.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct DestinationCase {
    const char* name;
    GeoPosition start;
    double bearing;
    double miles;
    GeoPosition expected;
};

TEST(Geo, DestinationPointGoesTheWayAndTheDistanceAsked) {
    // A degree of a great circle is 2 pi R / 360 = 69.0934 miles.
    const double degree = 2 * 3.14159265358979 * kEarthRadiusMiles / 360.0;
    const DestinationCase cases[] = {
        {"north along a meridian", {10, -80}, 0, degree, {11, -80}},
        {"south across the equator", {0.5, 20}, 180, degree, {-0.5, 20}},
        {"east along the equator", {0, 179.5}, 90, degree, {0, 180.5}},
        {"west along the equator", {0, -179.5}, 270, degree, {0, -180.5}},
        {"nowhere", {25, -75}, 45, 0, {25, -75}},
        // From a pole every way leads away from it, down the meridian the bearing names.
        {"from the north pole down its start's meridian", {90, 20}, 180, degree, {89, 20}},
        {"from the north pole to the east", {90, 0}, 90, degree, {89, 90}},
        {"from the south pole up its start's meridian", {-90, -60}, 0, degree, {-89, -60}},
    };
    for (const DestinationCase& c : cases) {
        const GeoPosition got = DestinationPoint(c.start, c.bearing, c.miles);
        EXPECT_NEAR(got.latitude, c.expected.latitude, 1e-9) << c.name;
        EXPECT_NEAR(got.longitude, c.expected.longitude, 1e-9) << c.name;
    }
}

TEST(Geo, DestinationAndDistanceAgreeOnAnyBearing) {
    for (double bearing = 0; bearing < 360; bearing += 37.5) {
        const GeoPosition start{27.3, -82.6};
        const GeoPosition end = DestinationPoint(start, bearing, 250.0);
        EXPECT_NEAR(GreatCircleMiles(start.latitude, start.longitude, end.latitude, end.longitude),
                    250.0, 1e-6)
            << bearing;
    }
}

TEST(Geo, MercatorHasItsInverseAndStopsWhereTheMapIsSquare) {
    EXPECT_NEAR(MercatorY(45.0), 0.881373587019543, 1e-12);
    EXPECT_NEAR(MercatorY(kMercatorMaxLatitude), 3.14159265358979, 1e-9);
    EXPECT_DOUBLE_EQ(MercatorY(89.9), MercatorY(kMercatorMaxLatitude));
    for (double latitude : {-80.0, -12.5, 0.0, 33.3, 70.0})
        EXPECT_NEAR(MercatorLatitude(MercatorY(latitude)), latitude, 1e-9) << latitude;
}

TEST(Geo, WrapLongitudeFoldsIntoOneTurn) {
    const struct {
        double in, out;
    } cases[] = {{-359.1, 0.9}, {358.4, -1.6}, {181, -179}, {-181, 179}, {180, 180},
                 {-180, -180},  {540, 180},    {0, 0},      {-0.0, 0.0}, {-75.5, -75.5}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(WrapLongitude(c.in), c.out) << c.in;
        EXPECT_FALSE(std::signbit(WrapLongitude(c.in)) && c.out == 0) << c.in;
    }
}

} // namespace
