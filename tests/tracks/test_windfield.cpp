#include "tracks/geo.h"
#include "tracks/windfield.h"
#include "tracks/windradii.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

constexpr long long kStart = 30000000; // minutes since 1970: 2027-01-15 08:00 UTC

BestTrackFix Fix(long long minutes, double latitude, double longitude, int wind,
                 QuadrantRadii radii34) {
    BestTrackFix fix;
    fix.time = FixTimeOfMinutes(minutes);
    fix.latitude = latitude;
    fix.longitude = longitude;
    fix.windKnots = wind;
    fix.windRadii[0] = radii34;
    return fix;
}

constexpr QuadrantRadii kLopsided{100, 80, 60, 40};
constexpr double kNm = kMilesPerNauticalMile;

// A place at the middle bearing of a quadrant, so far from a centre.
GeoPosition Toward(GeoPosition centre, int quadrant, double nauticalMiles) {
    return DestinationPoint(centre, 45.0 + 90.0 * quadrant, nauticalMiles * kNm);
}

TEST(WindField, QuadrantsAreFixedToTheCompass) {
    const struct {
        double bearing;
        int quadrant;
    } cases[] = {{0.0, 0},   {45.0, 0},  {89.9, 0},  {90.0, 1},  {179.9, 1}, {180.0, 2},
                 {269.9, 2}, {270.0, 3}, {359.9, 3}, {360.0, 0}, {-10.0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(QuadrantOfBearing(c.bearing), c.quadrant) << c.bearing;
}

TEST(WindField, JustInsideAndJustOutsideEachQuadrantAtAFixAndHalfwayBetweenTwo) {
    const BestTrackFix a = Fix(kStart, 25.0, -80.0, 100, kLopsided);
    // Six hours on, two degrees east, every radius 20 nm smaller.
    const BestTrackFix b = Fix(kStart + 360, 25.0, -78.0, 100, {80, 60, 40, 20});
    const std::optional<WindField> atFix = FixWindField(a, 0);
    const std::optional<WindField> halfway = InterpolatedWindField(a, b, 0.5, 0);
    ASSERT_TRUE(atFix && halfway);
    const GeoPosition middle = GreatCirclePoint({25.0, -80.0}, {25.0, -78.0}, 0.5);
    EXPECT_NEAR(halfway->centre.latitude, middle.latitude, 1e-9);
    EXPECT_NEAR(halfway->centre.longitude, -79.0, 1e-9);
    const double atFixRadii[] = {100, 80, 60, 40};
    const double halfwayRadii[] = {90, 70, 50, 30};
    for (int q = 0; q < 4; ++q) {
        const double r = atFixRadii[q];
        EXPECT_TRUE(IsInsideField(*atFix, Toward({25.0, -80.0}, q, r - 0.5))) << q;
        EXPECT_FALSE(IsInsideField(*atFix, Toward({25.0, -80.0}, q, r + 0.5))) << q;
        const double h = halfwayRadii[q];
        EXPECT_TRUE(IsInsideField(*halfway, Toward(middle, q, h - 0.5))) << q;
        EXPECT_FALSE(IsInsideField(*halfway, Toward(middle, q, h + 0.5))) << q;
    }
    // Just east of north is the north-east's 100 nm, just west of it the north-west's 40.
    const GeoPosition centre{25.0, -80.0};
    EXPECT_TRUE(IsInsideField(*atFix, DestinationPoint(centre, 1.0, 70 * kNm)));
    EXPECT_FALSE(IsInsideField(*atFix, DestinationPoint(centre, 359.0, 70 * kNm)));
}

TEST(WindField, AWindBelowTheThresholdHasNoFieldAndAMissingRadiusNoneKnown) {
    BestTrackFix weak = Fix(kStart, 25.0, -80.0, 30, {-1, -1, -1, -1});
    const std::optional<WindField> empty = FixWindField(weak, 0);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(IsInsideField(*empty, {25.0, -80.0}));
    BestTrackFix partial = Fix(kStart, 25.0, -80.0, 70, {50, 50, -1, 50});
    EXPECT_FALSE(FixWindField(partial, 0));
    EXPECT_FALSE(FixWindField(partial, WindRadiiIndex(64))); // 64 kt radii not given either
}

// A storm along the equator, five degrees from one fix to the next (a degree an
// hour when they are 300 minutes apart).
BestTrackStorm EquatorStorm(const std::vector<QuadrantRadii>& radii, long long step = 300) {
    BestTrackStorm storm;
    storm.id = "AL992027";
    storm.name = "TEST";
    storm.year = 2027;
    for (std::size_t i = 0; i < radii.size(); ++i)
        storm.fixes.push_back(Fix(kStart + step * static_cast<long long>(i), 0.0,
                                  -80.0 + 5.0 * static_cast<double>(i), 100, radii[i]));
    return storm;
}

TEST(WindField, TheTimesInsideOfAPlaceTheCentreCrosses) {
    constexpr QuadrantRadii k60{60, 60, 60, 60};
    const BestTrackStorm storm = EquatorStorm({k60, k60, k60});
    const std::optional<WindExposure> e = FindWindExposure(storm, {{0.0, -75.0}, 0});
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->covered);
    EXPECT_FALSE(e->radiiMissing);
    // A degree of the equator is 69.094 mi, 60 nm 69.047 mi: the place is
    // inside from 0.9993 h before the centre reaches it to as long after.
    EXPECT_EQ(e->firstMinutes, kStart + 300 - 59);
    EXPECT_EQ(e->lastMinutes, kStart + 300 + 59);
    EXPECT_DOUBLE_EQ(e->hoursInside, 119.0 / 60.0);
    EXPECT_NEAR(e->closestMiles, 0.0, 1e-6);
    EXPECT_EQ(e->closestMinutes, kStart + 300);
    EXPECT_EQ(e->maxCategory, 3); // 100 kt
}

// A place due north of the centre lies in the north-east quadrant and one due
// south in the south-west, as their bearings of 0 and 180 degrees say: at a
// fix, and over a segment the centre stays on.
TEST(WindField, DueNorthAndDueSouthBelongToTheQuadrantTheirBearingsNames) {
    constexpr QuadrantRadii kRadii{120, 50, 70, 45}; // NE, SE, SW, NW
    const struct {
        const char* name;
        GeoPosition centre;
        GeoPosition place;
        bool inside;
    } cases[] = {
        // Dolly's landfall of 2008 and Corpus Christi, whose vectors round the wrong way.
        {"84 nm due north, NE 120 (NW 45)", {26.4, -97.4}, {27.8, -97.4}, true},
        {"78 nm due north", {25.0, -80.0}, {26.3, -80.0}, true},
        {"66 nm due south, SW 70 (SE 50)", {25.0, -80.0}, {23.9, -80.0}, true},
        {"126 nm due north", {25.0, -80.0}, {27.1, -80.0}, false},
        {"78 nm due south", {25.0, -80.0}, {23.7, -80.0}, false},
    };
    for (const auto& c : cases) {
        const GeoPosition& centre = c.centre;
        const BestTrackFix a = Fix(kStart, centre.latitude, centre.longitude, 80, kRadii);
        const BestTrackFix b = Fix(kStart + 360, centre.latitude, centre.longitude, 80, kRadii);
        BestTrackStorm storm;
        storm.fixes = {a, b};
        EXPECT_EQ(IsInsideField(*FixWindField(a, 0), c.place), c.inside) << c.name;
        const std::optional<WindExposure> e = FindWindExposure(storm, {c.place, 0});
        EXPECT_EQ(e.has_value() && e->covered, c.inside) << c.name;
        if (c.inside && e) {
            EXPECT_DOUBLE_EQ(e->hoursInside, 6.0) << c.name;
        }
    }
}

TEST(WindField, AFixWithoutRadiiBetweenTwoCloseOnesTakesTheirs) {
    constexpr QuadrantRadii k60{60, 60, 60, 60};
    constexpr QuadrantRadii kNone{-1, -1, -1, -1};
    const BestTrackStorm storm = EquatorStorm({k60, kNone, k60});
    const std::optional<WindExposure> e = FindWindExposure(storm, {{0.0, -75.0}, 0});
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->covered);
    EXPECT_FALSE(e->radiiMissing);
    EXPECT_EQ(e->firstMinutes, kStart + 300 - 59);
    EXPECT_EQ(e->lastMinutes, kStart + 300 + 59);
}

TEST(WindField, AStormWithoutRadiiAtOneFixIsReportedApart) {
    constexpr QuadrantRadii k60{60, 60, 60, 60};
    constexpr QuadrantRadii kNone{-1, -1, -1, -1};
    // Fourteen hours between the fixes with radii around the one without: too long to bridge.
    const BestTrackStorm storm = EquatorStorm({k60, kNone, k60, k60}, 420);
    const struct {
        const char* name;
        GeoPosition place;
        int minCategory;
        bool found;
        bool covered;
        bool missing;
    } cases[] = {
        {"only near the fix without radii", {0.0, -77.5}, -1, true, false, true},
        {"covered later, near the gap too", {0.0, -67.5}, -1, true, true, true},
        {"at a fix with radii beside the gap", {0.0, -80.5}, -1, true, true, true},
        {"beyond the reach of every field", {0.0, -40.0}, -1, false, false, false},
        {"a category the storm had", {0.0, -77.5}, 3, true, false, true},
        {"a category it never had, without radii", {0.0, -77.5}, 4, false, false, false},
        {"a category it never had, covered", {0.0, -67.5}, 4, false, false, false},
    };
    for (const auto& c : cases) {
        const std::optional<WindExposure> e = FindWindExposure(storm, {c.place, 0, c.minCategory});
        ASSERT_EQ(e.has_value(), c.found) << c.name;
        if (!e)
            continue;
        EXPECT_EQ(e->covered, c.covered) << c.name;
        EXPECT_EQ(e->covered ? e->radiiMissing : !e->covered, c.missing) << c.name;
    }
    // Halfway along the last segment, at 5/7 of a degree an hour: inside from
    // 83.94 minutes before the centre reaches it to as long after.
    const std::optional<WindExposure> later = FindWindExposure(storm, {{0.0, -67.5}, 0});
    ASSERT_TRUE(later);
    EXPECT_EQ(later->firstMinutes, kStart + 1050 - 83);
    EXPECT_EQ(later->lastMinutes, kStart + 1050 + 83);
}

} // namespace
