#include "model/distance.h"
#include "model/stormutil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// The same sphere measured another way: the chord between the two points as
// unit vectors, turned into the arc it spans.
double ChordMiles(double lat1, double lonWest1, double lat2, double lonWest2) {
    const double r = std::numbers::pi / 180.0;
    auto unit = [&](double lat, double lonWest, double v[3]) {
        v[0] = std::cos(lat * r) * std::cos(-lonWest * r);
        v[1] = std::cos(lat * r) * std::sin(-lonWest * r);
        v[2] = std::sin(lat * r);
    };
    double a[3], b[3];
    unit(lat1, lonWest1, a);
    unit(lat2, lonWest2, b);
    const double chord = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                   (a[2] - b[2]) * (a[2] - b[2]));
    return 2.0 * 3958.8 * std::asin(chord / 2.0);
}

struct DistanceCase {
    const char* name;
    double lat1, lon1, lat2, lon2;
    double miles; // known value, to the tenth of a mile
};

class Haversine : public ::testing::TestWithParam<DistanceCase> {};

} // namespace

TEST_P(Haversine, StatuteMilesOnTheSphere) {
    const DistanceCase& c = GetParam();
    const double d = GreatCircleMiles(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_NEAR(d, c.miles, 0.05);
    EXPECT_NEAR(d, ChordMiles(c.lat1, c.lon1, c.lat2, c.lon2), 0.1);
    EXPECT_DOUBLE_EQ(d, GreatCircleMiles(c.lat2, c.lon2, c.lat1, c.lon1)) << "symmetric";
}

INSTANTIATE_TEST_SUITE_P(
    Distance, Haversine,
    ::testing::Values(
        // Andrew's landfall (25.5 N 80.3 W) from two cities of the sample city file.
        DistanceCase{"AtlanticCityToAndrewsLandfall", 39.36, 74.42, 25.5, 80.3, 1016.5},
        DistanceCase{"MiamiToAndrewsLandfall", 25.77, 80.19, 25.5, 80.3, 19.9},
        DistanceCase{"OneDegreeOfLatitude", 26.0, 80.0, 25.0, 80.0, 69.1},
        DistanceCase{"SamePlace", 25.0, 80.0, 25.0, 80.0, 0.0},
        // Longitude degrees shrink with latitude: one degree at 60 N is half of one at the equator.
        DistanceCase{"OneDegreeOfLongitudeAt60N", 60.0, 80.0, 60.0, 81.0, 34.5},
        DistanceCase{"AcrossTheDateLine", 10.0, 179.5, 10.0, -179.5, 68.0},
        DistanceCase{"HalfwayRoundTheEquator", 0.0, 0.0, 0.0, 180.0, 12436.9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DistanceOfTheStormUtility, IsTheGreatCircleDistance) {
    CStormUtil util;
    EXPECT_DOUBLE_EQ(util.Distance(28, 84, 25, 80), GreatCircleMiles(28, 84, 25, 80));
    EXPECT_EQ(static_cast<int>(util.Distance(28, 84, 25, 80)), 322);
}
