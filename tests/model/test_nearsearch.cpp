#include "model/trackconvert.h"
#include "tests/model/trackfixtures.h"
#include "tracks/geo.h"
#include "tracks/hurdat2.h"
#include "tracks/nearsearch.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct DistanceCase {
    const char* name;
    double lat1, lon1, lat2, lon2;
    double miles; // by an independent haversine on 3958.8 miles
};

void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.name;
}

class GreatCircle : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(GreatCircle, AgreesWithAnIndependentHaversine) {
    const DistanceCase& c = GetParam();
    EXPECT_NEAR(GreatCircleMiles(c.lat1, c.lon1, c.lat2, c.lon2), c.miles, 0.1);
    EXPECT_NEAR(GreatCircleMiles(c.lat2, c.lon2, c.lat1, c.lon1), c.miles, 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, GreatCircle,
    ::testing::Values(
        DistanceCase{"MiamiNewOrleans", 25.7617, -80.1918, 29.9511, -90.0715, 668.9824},
        DistanceCase{"LondonSydney", 51.5074, -0.1278, -33.8688, 151.2093, 10559.6584},
        DistanceCase{"AcrossTheDateLine", 10, 179.5, 12, -178, 218.7320},
        DistanceCase{"Antipodes", 0, 0, 0, 180, 12436.9370},
        DistanceCase{"OneDegreeOfLatitude", 25, -80, 26, -80, 69.0941},
        DistanceCase{"SamePlace", 25, -80, 25, -80, 0.0}));

BestTrackFix Fix(int day, int hour, double north, double west, int knots,
                 const char* status = "HU") {
    BestTrackFix fix;
    fix.time = FixTimeOf(2020, 9, day, hour, 0);
    fix.latitude = north;
    fix.longitude = -west;
    fix.windKnots = knots;
    fix.status = status;
    return fix;
}

BestTrackStorm Storm(std::vector<BestTrackFix> fixes) {
    BestTrackStorm storm;
    storm.id = "AL012020";
    storm.name = "TEST";
    storm.year = 2020;
    storm.fixes = std::move(fixes);
    return storm;
}

NearQuery Query(double north, double east, double miles) {
    NearQuery q;
    q.latitude = north;
    q.longitude = east;
    q.radiusMiles = miles;
    return q;
}

// Two fixes 6 hours and about 620 miles apart, along the 20th parallel; the
// place lies half a degree north of the middle of the segment.
const BestTrackStorm kFast = Storm({Fix(1, 0, 20.0, 70.0, 60), Fix(1, 6, 20.0, 79.0, 100)});

TEST(NearSearch, FindsAStormThatPassesBetweenTwoFixes) {
    const NearQuery q = Query(20.5, -74.5, 50.0);
    ASSERT_GT(GreatCircleMiles(q.latitude, q.longitude, 20.0, -70.0), 250.0);
    ASSERT_GT(GreatCircleMiles(q.latitude, q.longitude, 20.0, -79.0), 250.0);
    const std::optional<NearPass> pass = FindNearPass(kFast, q);
    ASSERT_TRUE(pass.has_value());
    // The great circle bows north of the parallel between the fixes.
    EXPECT_NEAR(pass->distanceMiles, 30.61, 0.05);
    EXPECT_NEAR(pass->longitude, -74.5, 0.05);
    EXPECT_EQ(IsoMinutes(pass->minutes), "2020-09-01T03:00Z");
    EXPECT_EQ(pass->windKnots, 80);
    EXPECT_EQ(pass->category, 1);
    EXPECT_NEAR(GreatCircleMiles(q.latitude, q.longitude, pass->latitude, pass->longitude),
                pass->distanceMiles, 1e-6);
}

TEST(NearSearch, TheStrongestCategoryInsideIsWhereTheTrackLeavesTheCircle) {
    const std::optional<NearPass> pass = FindNearPass(kFast, Query(20.5, -74.5, 100.0));
    ASSERT_TRUE(pass.has_value());
    // Inside 100 miles the track runs about 95 miles either side of the closest
    // point, a sixth of the segment: the wind there is 60 + 40 * 0.66.
    EXPECT_NEAR(pass->maxWindInside, 87, 1);
    EXPECT_EQ(pass->maxCategoryInside, 2);
}

struct FilterCase {
    const char* name;
    NearQuery query;
    bool found;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

NearQuery With(NearQuery q, int minCategory, int yearFrom, int yearTo, int monthFrom, int monthTo) {
    q.minCategory = minCategory;
    q.yearFrom = yearFrom;
    q.yearTo = yearTo;
    q.monthFrom = monthFrom;
    q.monthTo = monthTo;
    return q;
}

class NearFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NearFilters, KeepOrDropTheStorm) {
    const FilterCase& c = GetParam();
    const bool found = MatchesNearDates(kFast, c.query) && FindNearPass(kFast, c.query).has_value();
    EXPECT_EQ(found, c.found);
}

const NearQuery kNear = Query(20.5, -74.5, 100.0);

INSTANTIATE_TEST_SUITE_P(
    Cases, NearFilters,
    ::testing::Values(FilterCase{"Within", kNear, true},
                      FilterCase{"OutsideTheRadius", Query(22.5, -74.5, 100.0), false},
                      FilterCase{"CategoryReached", With(kNear, 2, 0, 0, 0, 0), true},
                      FilterCase{"CategoryNotReached", With(kNear, 3, 0, 0, 0, 0), false},
                      FilterCase{"InTheYears", With(kNear, -1, 2019, 2021, 0, 0), true},
                      FilterCase{"OutsideTheYears", With(kNear, -1, 2021, 2022, 0, 0), false},
                      FilterCase{"InTheMonths", With(kNear, -1, 0, 0, 8, 10), true},
                      FilterCase{"MonthsAcrossTheNewYear", With(kNear, -1, 0, 0, 11, 2), false},
                      FilterCase{"OutsideTheMonths", With(kNear, -1, 0, 0, 6, 7), false}));

TEST(NearSearch, AndrewAtHomestead) {
    BestTrackFile file;
    std::string error;
    ASSERT_TRUE(ParseHurdat2(ReadTrackFixture("andrew1992.hurdat2"), "a", &file, &error));
    const std::optional<NearPass> pass = FindNearPass(file.storms[0], Query(25.47, -80.48, 50.0));
    ASSERT_TRUE(pass.has_value());
    EXPECT_LT(pass->distanceMiles, 5.0);
    EXPECT_EQ(IsoMinutes(pass->minutes).substr(0, 14), "1992-08-24T09:");
    EXPECT_EQ(pass->maxCategoryInside, 5);
    EXPECT_EQ(pass->name, "ANDREW");
}

struct ClosestCase {
    const char* name;
    double lat1, lon1, lat2, lon2; // the segment, degrees north and east
    double placeLat, placeLon;
};

void PrintTo(const ClosestCase& c, std::ostream* os) {
    *os << c.name;
}

// The closest haversine distance of the points of the segment, sampled
// finely and then around the best sample.
double SampledClosestMiles(const ClosestCase& c) {
    const auto miles = [&](double t) {
        const GeoPosition at = GreatCirclePoint({c.lat1, c.lon1}, {c.lat2, c.lon2}, t);
        return GreatCircleMiles(c.placeLat, c.placeLon, at.latitude, at.longitude);
    };
    double best = 0.0;
    for (int i = 0; i <= 20000; ++i) {
        if (miles(i / 20000.0) < miles(best))
            best = i / 20000.0;
    }
    double low = std::max(0.0, best - 1e-4);
    double high = std::min(1.0, best + 1e-4);
    for (int i = 0; i < 100; ++i) {
        const double a = low + (high - low) / 3.0;
        const double b = high - (high - low) / 3.0;
        if (miles(a) < miles(b))
            high = b;
        else
            low = a;
    }
    return miles((low + high) / 2.0);
}

class NearDistance : public ::testing::TestWithParam<ClosestCase> {};

// The search measures with unit vectors; what it finds is the haversine's
// closest distance, and the circle keeps exactly what lies inside it.
TEST_P(NearDistance, IsTheHaversinesClosestDistance) {
    const ClosestCase& c = GetParam();
    const double expected = SampledClosestMiles(c);
    BestTrackStorm storm = Storm({Fix(1, 0, c.lat1, -c.lon1, 50), Fix(1, 6, c.lat2, -c.lon2, 50)});
    const std::optional<NearPass> pass =
        FindNearPass(storm, Query(c.placeLat, c.placeLon, expected + 0.02));
    ASSERT_TRUE(pass.has_value()) << expected;
    EXPECT_NEAR(pass->distanceMiles, expected, 0.01);
    if (expected > 0.05) {
        EXPECT_FALSE(FindNearPass(storm, Query(c.placeLat, c.placeLon, expected - 0.02)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Segments, NearDistance,
    ::testing::Values(ClosestCase{"PlaceBesideTheMiddle", 20.0, -70.0, 20.0, -79.0, 20.5, -74.5},
                      ClosestCase{"PlaceBeyondTheEnd", 20.0, -70.0, 21.0, -72.0, 23.0, -76.0},
                      ClosestCase{"PlaceBeforeTheStart", 20.0, -70.0, 21.0, -72.0, 18.0, -66.0},
                      ClosestCase{"PlaceOnAFix", 25.0, -80.0, 26.0, -81.0, 26.0, -81.0},
                      ClosestCase{"PlaceOnTheTrack", 25.0, -80.0, 25.0, -82.0, 25.0, -81.0},
                      ClosestCase{"AcrossTheDateLine", 15.0, 178.0, 17.0, -177.0, 14.0, 180.0},
                      ClosestCase{"NearThePole", 84.0, -10.0, 84.0, 170.0, 88.0, 80.0},
                      ClosestCase{"ArcBulgesPoleward", 60.0, -60.0, 60.0, 60.0, 75.0, 0.0},
                      ClosestCase{"LongSegmentFarPlace", 10.0, -40.0, 35.0, -75.0, 45.0, -30.0},
                      ClosestCase{"SouthernHemisphere", -15.0, 150.0, -20.0, 155.0, -17.0, 153.5},
                      ClosestCase{"AStormStandingStill", 25.0, -80.0, 25.0, -80.0, 25.3, -80.2}),
    [](const ::testing::TestParamInfo<ClosestCase>& info) { return info.param.name; });

TEST(NearSearch, NearestFirst) {
    std::vector<NearPass> passes(3);
    passes[0].id = "B";
    passes[0].distanceMiles = 20;
    passes[1].id = "A";
    passes[1].distanceMiles = 5;
    passes[2].id = "C";
    passes[2].distanceMiles = 5;
    SortNearPasses(&passes);
    EXPECT_EQ(passes[0].id + passes[1].id + passes[2].id, "ACB");
}

TEST(IsoTime, MinutesSince1970) {
    EXPECT_EQ(IsoMinutes(0), "1970-01-01T00:00Z");
    EXPECT_EQ(IsoMinutes(FixMinutes(Fix(1, 6, 0, 0, 0))), "2020-09-01T06:00Z");
    BestTrackFix leap;
    leap.time = FixTimeOf(2020, 2, 29, 23, 59);
    EXPECT_EQ(IsoMinutes(FixMinutes(leap)), "2020-02-29T23:59Z");
}

} // namespace
