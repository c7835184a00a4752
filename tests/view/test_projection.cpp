#include "view/projection.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace {

enum class Axis { Longitude, Latitude };

struct ProjectionCase {
    const char* name;
    Axis axis;
    double degrees;
    int screen;
    int printing;
};

int Project(Axis axis, double degrees, bool printing) {
    return axis == Axis::Longitude ? projection::LongitudeToX(degrees, printing)
                                   : projection::LatitudeToY(degrees, printing);
}

void PrintTo(const ProjectionCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectionTable : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectionTable, ScreenAndPrinterPlacement) {
    const ProjectionCase& c = GetParam();
    EXPECT_EQ(Project(c.axis, c.degrees, false), c.screen);
    EXPECT_EQ(Project(c.axis, c.degrees, true), c.printing);
}

// The worked values of the map, then the band edges and the off-picture extremes.
const ProjectionCase kCases[] = {
    {"Lon110WestOfPicture", Axis::Longitude, 110.0, -44, -35},
    {"Lon105ReferenceMeridian", Axis::Longitude, 105.0, 34, 27},
    // 0.8 times the untruncated value: 0.8 x 431 would print at 344.
    {"Lon80ScaledBeforeTruncation", Axis::Longitude, 80.0, 431, 345},
    {"Lon45", Axis::Longitude, 45.0, 986, 789},
    {"Lon40EastOfPicture", Axis::Longitude, 40.0, 1066, 852},
    {"Lat50AboveBands", Axis::Latitude, 50.0, -51, 40},
    {"Lat51KeepsTopScale", Axis::Latitude, 51.0, -71, 57},
    {"Lat45ReferenceParallel", Axis::Latitude, 45.0, 51, -40},
    {"Lat40BandEdgeTakesUpperBand", Axis::Latitude, 40.0, 153, -122},
    {"Lat39_99JustBelowEdge", Axis::Latitude, 39.99, 151, -121},
    {"Lat35BandEdge", Axis::Latitude, 35.0, 251, -200},
    {"Lat25", Axis::Latitude, 25.0, 431, -345},
    {"Lat5BandEdge", Axis::Latitude, 5.0, 734, -587},
    {"Lat4_99LowestBand", Axis::Latitude, 4.99, 714, -571},
    {"Lat0", Axis::Latitude, 0.0, 797, -638},
    {"LatMinus5SouthOfEquator", Axis::Latitude, -5.0, 880, -704},
};

INSTANTIATE_TEST_SUITE_P(WorkedValues, ProjectionTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProjectionCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Projection, LatitudeBandsIncludeTheirLowerBound) {
    const struct {
        double lat;
        double scale;
    } bands[] = {{90.0, 16.0},  {40.0, 16.0},  {39.999, 15.62}, {35.0, 15.62},
                 {30.0, 15.24}, {25.0, 14.86}, {20.0, 14.48},   {15.0, 14.1},
                 {10.0, 13.91}, {5.0, 13.34},  {4.999, 12.96},  {-30.0, 12.96}};
    for (const auto& b : bands)
        EXPECT_DOUBLE_EQ(projection::LatitudeScale(b.lat), b.scale) << b.lat;
}

TEST(Projection, GridLinesFallOnTheirPictureColumnsAndRows) {
    const int meridians[] = {-44, 34, 113, 193, 272, 352, 431, 510, 590, 669, 748, 828, 907, 986};
    int i = 0;
    for (int v = 110; v >= 45; v -= 5)
        EXPECT_EQ(projection::LongitudeToX(v, false), meridians[i++]) << v;
    const int parallels[] = {674, 592, 514, 431, 343, 251, 153, 51};
    i = 0;
    for (int v = 10; v <= 45; v += 5)
        EXPECT_EQ(projection::LatitudeToY(v, false), parallels[i++]) << v;
    EXPECT_EQ(projection::LatitudeToY(3.55, false), 738);
    EXPECT_EQ(projection::LatitudeToY(46.15, false), 27);
    EXPECT_EQ(projection::LongitudeToX(105.4, false), 28);
    EXPECT_EQ(projection::LongitudeToX(44.5, false), 994);
}

TEST(Projection, ExactValuesAreTheUntruncatedPositions) {
    EXPECT_DOUBLE_EQ(projection::LongitudeToXExact(110.0, false), -44.8);
    EXPECT_DOUBLE_EQ(projection::LongitudeToXExact(110.0, true), -44.8 * 0.8);
    EXPECT_DOUBLE_EQ(projection::LatitudeToYExact(50.0, false), -51.2);
    EXPECT_DOUBLE_EQ(projection::LatitudeToYExact(50.0, true), 51.2 * 0.8);
}

TEST(Projection, TruncationIsTowardZeroAndNeverUndefined) {
    EXPECT_EQ(projection::TruncateTowardZero(44.8), 44);
    EXPECT_EQ(projection::TruncateTowardZero(-44.8), -44);
    EXPECT_EQ(projection::TruncateTowardZero(-0.9), 0);
    EXPECT_EQ(projection::TruncateTowardZero(std::nan("")), 0);
    EXPECT_EQ(projection::TruncateTowardZero(1e300), projection::kPointLimit);
    EXPECT_EQ(projection::TruncateTowardZero(-1e300), -projection::kPointLimit);
    EXPECT_EQ(projection::LongitudeToX(-1e300, false), projection::kPointLimit);
    // The drawing steps subtract small offsets from a point.
    EXPECT_GT(projection::LongitudeToX(1e300, false) - 100, std::numeric_limits<int>::min());
}

} // namespace
