#include "model/trackconvert.h"
#include "tests/model/trackfixtures.h"
#include "tracks/coneradii.h"
#include "tracks/forecastcone.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>

namespace {

struct RadiusCase {
    const char* name;
    const char* basin;
    int season;
    int hour;
    double nm;
};

void PrintTo(const RadiusCase& c, std::ostream* os) {
    *os << c.name;
}

class ConeRadius : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(ConeRadius, ComesFromTheTableOfTheSeason) {
    double nm = -1.0;
    ASSERT_TRUE(ConeRadiusNm(GetParam().basin, GetParam().season, GetParam().hour, &nm));
    EXPECT_DOUBLE_EQ(nm, GetParam().nm);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ConeRadius,
    ::testing::Values(RadiusCase{"AtlanticOfItsSeason", "AL", 2023, 72, 99},
                      RadiusCase{"LatestForLaterSeasons", "AL", 2031, 120, 205},
                      RadiusCase{"OfTheSeasonBeforeANewTable", "AL", 2022, 72, 100},
                      RadiusCase{"NearestEarlierForASeasonWithNone", "AL", 2024, 72, 99},
                      RadiusCase{"EarliestForEarlierSeasons", "AL", 2001, 12, 39},
                      RadiusCase{"SixtyHoursBetweenFortyEightAndSeventyTwo", "AL", 2015, 60, 106},
                      RadiusCase{"BetweenTableHours", "EP", 2023, 18, 31.5},
                      RadiusCase{"NoneAtThePresentPosition", "AL", 2023, 0, 0},
                      RadiusCase{"CentralPacific", "CP", 2023, 24, 49},
                      RadiusCase{"CentralPacificBeforeItHadItsOwn", "CP", 2016, 24, 42}));

struct ChoiceCase {
    const char* name;
    const char* basin;
    int season;
    int tableSeason;
    const char* column;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class ConeTableChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ConeTableChoice, IsTheSeasonsOwnElseAnEarlierOne) {
    const std::optional<ConeRadii> radii = ChooseConeRadii(GetParam().basin, GetParam().season);
    ASSERT_TRUE(radii.has_value());
    EXPECT_EQ(radii->season, GetParam().tableSeason);
    EXPECT_EQ(radii->basin, GetParam().column);
    EXPECT_FALSE(radii->source.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, ConeTableChoice,
    ::testing::Values(ChoiceCase{"OwnSeason", "AL", 2013, 2013, "AL"},
                      ChoiceCase{"NeverALaterOne", "AL", 2024, 2023, "AL"},
                      ChoiceCase{"EarliestBeforeEveryTable", "AL", 1995, 2008, "AL"},
                      ChoiceCase{"EasternPacificOfTheLastSeasonThatGivesIt", "EP", 2022, 2020,
                                 "EP"},
                      ChoiceCase{"CentralPacificOwnColumn", "CP", 2025, 2023, "CP"},
                      ChoiceCase{"CentralPacificBeforeItsColumn", "CP", 2022, 2020, "EP"}));

TEST(ConeRadius, OnlyTheNhcBasinsHaveACone) {
    double nm = 0.0;
    EXPECT_FALSE(ConeRadiusNm("WP", 2023, 24, &nm));
    EXPECT_FALSE(ChooseConeRadii("SH", 2023).has_value());
}

// Even-odd test in the longitude/latitude plane: good enough away from the poles.
bool Inside(const std::vector<GeoPoint>& ring, double lat, double lon) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const GeoPoint& a = ring[i];
        const GeoPoint& b = ring[j];
        if ((a.latitude > lat) != (b.latitude > lat) &&
            lon < (b.longitude - a.longitude) * (lat - a.latitude) / (b.latitude - a.latitude) +
                      a.longitude)
            in = !in;
    }
    return in;
}

// A point of the sphere at a distance and bearing from another (small steps are enough here).
GeoPoint Toward(const GeoPoint& from, double miles, double degrees) {
    const double r = miles / 3958.8;
    const double b = degrees * std::numbers::pi / 180.0;
    const double p1 = from.latitude * std::numbers::pi / 180.0;
    const double l1 = from.longitude * std::numbers::pi / 180.0;
    const double p2 =
        std::asin(std::sin(p1) * std::cos(r) + std::cos(p1) * std::sin(r) * std::cos(b));
    const double l2 = l1 + std::atan2(std::sin(b) * std::sin(r) * std::cos(p1),
                                      std::cos(r) - std::sin(p1) * std::sin(p2));
    return {p2 * 180.0 / std::numbers::pi, l2 * 180.0 / std::numbers::pi};
}

// Distance of a point outside the swept area to the edge of the nearest
// circle of the sweep (negative inside).
double SweepMiles(const std::vector<ConeCircle>& circles, const GeoPoint& p) {
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < circles.size(); ++i) {
        for (int k = 0; k <= 400; ++k) {
            const double t = k / 400.0;
            const ConeCircle& a = circles[i];
            const ConeCircle& b = circles[i + 1];
            const double lat = a.center.latitude + t * (b.center.latitude - a.center.latitude);
            const double lon = a.center.longitude + t * (b.center.longitude - a.center.longitude);
            const double r = a.radiusMiles + t * (b.radiusMiles - a.radiusMiles);
            best = std::min(best, GreatCircleMiles(p.latitude, p.longitude, lat, lon) - r);
        }
    }
    return best;
}

void ExpectConeOf(const std::vector<ConeCircle>& circles) {
    const std::vector<GeoPoint> ring = ConeOutline(circles);
    ASSERT_GT(ring.size(), 10u);
    EXPECT_DOUBLE_EQ(ring.front().latitude, ring.back().latitude);
    EXPECT_DOUBLE_EQ(ring.front().longitude, ring.back().longitude);
    // The outline runs along the edge of the swept circles (to a few per cent:
    // a circle of the sphere is only nearly one on the Mercator plane)...
    double largest = 0.0;
    for (const ConeCircle& c : circles)
        largest = std::max(largest, c.radiusMiles);
    for (const GeoPoint& p : ring)
        EXPECT_NEAR(SweepMiles(circles, p), 0.0, 1.0 + 0.03 * largest)
            << p.latitude << " " << p.longitude;
    // ...and holds every circle.
    for (const ConeCircle& c : circles) {
        if (c.radiusMiles == 0.0)
            continue; // the tip of the cone lies on its outline
        EXPECT_TRUE(Inside(ring, c.center.latitude, c.center.longitude));
        for (int bearing = 0; bearing < 360; bearing += 30) {
            const GeoPoint edge = Toward(c.center, c.radiusMiles * 0.95, bearing);
            EXPECT_TRUE(Inside(ring, edge.latitude, edge.longitude)) << bearing;
        }
    }
}

// A storm moving steadily west-northwest, a forecast at each hour of the
// table: each circle then reaches the edge of the cone.
ForecastAdvisory SteadyAdvisory(const char* basin, int season, const ConeColumn& column) {
    ForecastAdvisory advisory;
    advisory.id = std::string(basin) + "05" + std::to_string(season);
    advisory.issueYear = season;
    advisory.latitude = 15.0;
    advisory.longitude = std::string(basin) == "AL"   ? -50.0
                         : std::string(basin) == "EP" ? -110.0
                                                      : -150.0;
    for (std::size_t i = 0; i < kConeHours; ++i) {
        if (column[i] == kConeNone)
            continue;
        ForecastPoint point;
        point.hour = kConeHour[i];
        const GeoPoint at = Toward({advisory.latitude, advisory.longitude},
                                   12.0 * kMilesPerNauticalMile * point.hour, 285.0);
        point.latitude = at.latitude;
        point.longitude = at.longitude;
        point.windKnots = 50;
        advisory.points.push_back(point);
    }
    return advisory;
}

// The great-circle distance from a point to the nearest point of a ring.
double MilesToOutline(const std::vector<GeoPoint>& ring, const GeoPoint& from) {
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        for (int k = 0; k < 10; ++k) {
            const double t = k / 10.0;
            const double lat = ring[i].latitude + t * (ring[i + 1].latitude - ring[i].latitude);
            const double lon = ring[i].longitude + t * (ring[i + 1].longitude - ring[i].longitude);
            best = std::min(best, GreatCircleMiles(from.latitude, -from.longitude, lat, -lon));
        }
    }
    return best;
}

class ConeOfEachTable : public ::testing::TestWithParam<ConeTable> {};

TEST_P(ConeOfEachTable, ReachesEachForecastAtTheTablesRadius) {
    const ConeTable& table = GetParam();
    const std::pair<const char*, const ConeColumn*> columns[] = {
        {"AL", &table.atlantic}, {"EP", &table.eastPacific}, {"CP", &table.centralPacific}};
    int checked = 0;
    for (const auto& [basin, column] : columns) {
        if (!HasConeColumn(*column))
            continue;
        const ForecastAdvisory advisory = SteadyAdvisory(basin, table.season, *column);
        ASSERT_EQ(ChooseConeRadii(basin, table.season)->season, table.season) << basin;
        std::vector<GeoPoint> ring;
        std::string error;
        ASSERT_TRUE(ForecastCone(advisory, 120, &ring, &error)) << error;
        for (std::size_t i = 0, p = 0; i < kConeHours; ++i) {
            if ((*column)[i] == kConeNone)
                continue;
            const double miles = (*column)[i] * kMilesPerNauticalMile;
            const ForecastPoint& point = advisory.points[p++];
            EXPECT_NEAR(MilesToOutline(ring, {point.latitude, point.longitude}), miles,
                        0.01 * miles)
                << basin << " " << kConeHour[i] << " h";
            ++checked;
        }
    }
    EXPECT_GE(checked, 7);
}

std::string TableName(const ::testing::TestParamInfo<ConeTable>& info) {
    return "Season" + std::to_string(info.param.season);
}

INSTANTIATE_TEST_SUITE_P(Tables, ConeOfEachTable,
                         ::testing::ValuesIn(ConeTables().begin(), ConeTables().end()), TableName);

TEST(ConeOutline, OneCircle) {
    ExpectConeOf({{{25.0, -80.0}, 100.0}, {{25.0, -80.0}, 100.0}});
}

TEST(ConeOutline, AStraightTrack) {
    ExpectConeOf({{{20.0, -60.0}, 0.0},
                  {{20.0, -62.0}, 40.0},
                  {{20.0, -64.0}, 80.0},
                  {{20.0, -66.0}, 120.0}});
}

TEST(ConeOutline, ARecurvingTrack) {
    ExpectConeOf({{{25.0, -75.0}, 0.0},
                  {{27.0, -77.0}, 40.0},
                  {{30.0, -78.0}, 70.0},
                  {{33.0, -76.0}, 100.0},
                  {{36.0, -71.0}, 160.0},
                  {{40.0, -63.0}, 240.0}});
}

TEST(ConeOutline, ACircleInsideTheNextIsDropped) {
    ExpectConeOf({{{25.0, -80.0}, 0.0},
                  {{25.1, -80.0}, 30.0},
                  {{25.2, -80.1}, 200.0},
                  {{28.0, -82.0}, 250.0}});
}

TEST(ConeOutline, AcrossTheDateLine) {
    const std::vector<GeoPoint> ring = ConeOutline({{{20.0, 178.0}, 0.0}, {{21.0, -178.0}, 100.0}});
    for (const GeoPoint& p : ring) {
        EXPECT_TRUE(p.longitude > 170.0 || p.longitude < -170.0) << p.longitude;
    }
}

TEST(ForecastCone, OfAnAdvisory) {
    ForecastAdvisory advisory;
    std::string error;
    ASSERT_TRUE(
        ParseForecastAdvisory(ReadForecastFixture("ian2022-23.tcm"), "ian", &advisory, &error))
        << error;
    std::vector<ConeCircle> circles;
    ASSERT_TRUE(ForecastConeCircles(advisory, 72, &circles, &error)) << error;
    ASSERT_EQ(circles.size(), 7u); // the present position and six forecasts
    EXPECT_DOUBLE_EQ(circles[0].radiusMiles, 0.0);
    EXPECT_NEAR(circles[6].radiusMiles, 100 * 1.150779, 1e-9); // the table of 2022
    ExpectConeOf(circles);
    // Days 4 and 5: each circle swallows most of the one before it.
    ASSERT_TRUE(ForecastConeCircles(advisory, 120, &circles, &error)) << error;
    ExpectConeOf(circles);
    std::vector<GeoPoint> full;
    ASSERT_TRUE(ForecastCone(advisory, 120, &full, &error));
    EXPECT_TRUE(Inside(full, 36.2, -81.3));
    advisory.id = "WP092022";
    EXPECT_FALSE(ForecastCone(advisory, 120, &full, &error));
    EXPECT_EQ(error, "no forecast cone for the basin WP (the NHC's are AL, EP and CP)");
}

} // namespace
