#include "model/stormutil.h"
#include "model/trackconvert.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

BestTrackFix Fix(int hour, int minute, double latitude, double longitude, int knots = 50,
                 int pressure = 990) {
    BestTrackFix fix;
    fix.time = FixTimeOf(1992, 8, 24, hour, minute);
    fix.latitude = latitude;
    fix.longitude = -longitude; // the records count west positive
    fix.windKnots = knots;
    fix.pressureMb = pressure;
    return fix;
}

// Converts the fixes and hands back the records in track order.
class ConvertTest : public ::testing::Test {
protected:
    void TearDown() override { m_util.FreeList(&m_track); }

    std::vector<CoordInfo*> Convert(const std::vector<BestTrackFix>& fixes) {
        BestTrackStorm storm;
        storm.fixes = fixes;
        EXPECT_TRUE(ConvertBestTrack(storm, &m_track));
        std::vector<CoordInfo*> records;
        for (CoordInfo* r = m_track ? m_track->head : nullptr; r != nullptr; r = r->next)
            records.push_back(r);
        return records;
    }

    CStormUtil m_util;
    CoordInfo* m_track = nullptr;
};

struct ClockCase {
    int hour, minute;
    const char* timeText;
    int isPM;
    double timeKey;
};

class ClockTest : public ConvertTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, UtcBecomesThe12HourForm) {
    const ClockCase& c = GetParam();
    const std::vector<CoordInfo*> records = Convert({Fix(c.hour, c.minute, 25.5, 80.3)});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0]->dateText.data(), "08/24/92");
    EXPECT_STREQ(records[0]->timeText.data(), c.timeText);
    EXPECT_EQ(records[0]->isPM, c.isPM);
    EXPECT_DOUBLE_EQ(records[0]->timeKey, c.timeKey);
}

INSTANTIATE_TEST_SUITE_P(Times, ClockTest,
                         ::testing::Values(ClockCase{0, 0, "12:00", 0, 9208240000.0},
                                           ClockCase{9, 5, "09:05", 0, 9208240905.0},
                                           ClockCase{12, 0, "12:00", 1, 9208241200.0},
                                           ClockCase{18, 0, "06:00", 1, 9208241800.0},
                                           ClockCase{23, 59, "11:59", 1, 9208242359.0}));

struct WindCase {
    int knots;
    int mph;
    int stormType;
};

class WindTest : public ConvertTest, public ::testing::WithParamInterface<WindCase> {};

TEST_P(WindTest, KnotsBecomeMphAndTheDialogsType) {
    const WindCase& c = GetParam();
    const std::vector<CoordInfo*> records = Convert({Fix(12, 0, 25.0, 80.0, c.knots)});
    EXPECT_EQ(records[0]->windSpeed, c.mph);
    EXPECT_EQ(records[0]->stormType, c.stormType);
}

INSTANTIATE_TEST_SUITE_P(Borders, WindTest,
                         ::testing::Values(WindCase{33, 38, 0}, WindCase{34, 39, 1},
                                           WindCase{63, 72, 1}, WindCase{64, 74, 2},
                                           WindCase{145, 167, 2}, WindCase{0, 0, 0},
                                           WindCase{-1, 0, 0}));

TEST_F(ConvertTest, MissingPressureIsZeroAndHemispheresKeepTheirSign) {
    const std::vector<CoordInfo*> records = Convert({Fix(0, 0, -10.5, -120.3, -1, -1)});
    EXPECT_EQ(records[0]->pressure, 0.0);
    EXPECT_EQ(records[0]->windSpeed, 0);
    EXPECT_DOUBLE_EQ(records[0]->latitude, -10.5);
    EXPECT_DOUBLE_EQ(records[0]->longitude, -120.3);
    EXPECT_EQ(records[0]->direction, 0); // nowhere to move to
    EXPECT_EQ(records[0]->travelSpeed, 0);
}

struct CompassCase {
    const char* name;
    double fromLat, fromLon, toLat, toLon;
    int index;
};

class CompassTest : public ::testing::TestWithParam<CompassCase> {};

TEST_P(CompassTest, SixteenPoints) {
    const CompassCase& c = GetParam();
    EXPECT_EQ(CompassIndex(c.fromLat, c.fromLon, c.toLat, c.toLon), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, CompassTest,
    ::testing::Values(CompassCase{"DueNorth", 25, 80, 26, 80, 1},
                      CompassCase{"DueEast", 25, 80, 25, 79, 5}, // west positive: east is smaller
                      CompassCase{"DueSouth", 25, 80, 24, 80, 9},
                      CompassCase{"SouthWest", 25, 80, 24.1, 81, 11},
                      CompassCase{"DueWest", 25, 80, 25, 81, 13},
                      CompassCase{"NorthNorthWest", 25, 80, 27, 80.9, 16},
                      CompassCase{"EastAcrossTheDateLine", 10, -179.5, 10, 179.5, 5},
                      CompassCase{"NoMovement", 25, 80, 25, 80, 0}),
    [](const ::testing::TestParamInfo<CompassCase>& info) { return std::string(info.param.name); });

TEST_F(ConvertTest, DirectionAndSpeedComeFromThePreviousReport) {
    // North one degree in six hours (69 miles, 12 mph), then west a long way in an hour.
    const std::vector<CoordInfo*> records =
        Convert({Fix(0, 0, 25.0, 80.0), Fix(6, 0, 26.0, 80.0), Fix(7, 0, 26.0, 85.0)});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->direction, 1); // the first takes the movement to the second
    EXPECT_EQ(records[0]->travelSpeed, 12);
    EXPECT_EQ(records[1]->direction, 1);
    EXPECT_EQ(records[1]->travelSpeed, 12);
    EXPECT_EQ(records[2]->direction, 13);
    EXPECT_EQ(records[2]->travelSpeed, 100); // capped
    EXPECT_EQ(m_track, records[2]);          // the last record is current
    EXPECT_EQ(records[2]->head, records[0]);
}

TEST_F(ConvertTest, ConvertedRecordsPassTheDialogsDateAndTimeChecks) {
    const std::vector<CoordInfo*> records = Convert({Fix(0, 0, 25, 80), Fix(13, 5, 26, 81)});
    CStormUtil util;
    for (CoordInfo* r : records) {
        int month = 0, day = 0, year = 0, hour = 0, minute = 0;
        EXPECT_EQ(util.ParseDate(r->dateText.data(), month, day, year), 0);
        EXPECT_EQ(util.ParseTime(r->timeText.data(), hour, minute), 0);
    }
}

} // namespace

TEST_F(ConvertTest, RecordsComeBackAsTheStormTheyWereMadeFrom) {
    const std::vector<BestTrackFix> fixes = {Fix(6, 0, 25.4, 76.9, 130, 922),
                                             Fix(14, 30, 25.5, 80.3, 64, 0),
                                             Fix(18, 0, -12.0, -170.5, -1, 1004)};
    const std::vector<CoordInfo*> records = Convert(fixes);
    std::vector<RecordFacts> facts;
    const BestTrackStorm storm = StormOfRecords(records.front(), "ANDREW", &facts);
    EXPECT_EQ(storm.name, "ANDREW");
    EXPECT_EQ(storm.year, 1992);
    ASSERT_EQ(storm.fixes.size(), fixes.size());
    ASSERT_EQ(facts.size(), fixes.size());
    const int mph[] = {150, 74, 0};
    const int pressure[] = {922, -1, 1004};
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        EXPECT_EQ(storm.fixes[i].time, fixes[i].time) << i;
        EXPECT_DOUBLE_EQ(storm.fixes[i].latitude, fixes[i].latitude) << i;
        EXPECT_DOUBLE_EQ(storm.fixes[i].longitude, fixes[i].longitude) << i; // east positive
        EXPECT_EQ(storm.fixes[i].windKnots, fixes[i].windKnots) << i;
        EXPECT_EQ(storm.fixes[i].pressureMb, pressure[i]) << i;
        EXPECT_EQ(facts[i].windMph, mph[i]) << i;
        EXPECT_TRUE(facts[i].timed) << i;
    }
}

TEST_F(ConvertTest, RecordsKeepTheirOwnMphAndTheirUnreadableClocks) {
    std::vector<CoordInfo*> records = Convert({Fix(6, 0, 25.0, 75.0), Fix(12, 0, 25.0, 76.0),
                                               Fix(18, 0, 25.0, 77.0), Fix(0, 0, 25.0, 78.0)});
    // 95 mph, as an advisory writes it, is 82.6 kt: no whole knot gives it back.
    records[0]->windSpeed = 95;
    std::strcpy(records[1]->dateText.data(), "08/24/68");
    std::strcpy(records[2]->dateText.data(), "02/30/92"); // no such day
    std::strcpy(records[3]->timeText.data(), "25:00");
    std::vector<RecordFacts> facts;
    const BestTrackStorm storm = StormOfRecords(records.front(), "", &facts);
    ASSERT_EQ(facts.size(), 4u);
    EXPECT_EQ(facts[0].windMph, 95);
    EXPECT_EQ(storm.fixes[0].windKnots, 83);
    EXPECT_EQ(storm.fixes[1].time, FixTimeOf(2068, 8, 24, 12, 0)); // 00 to 68 are 2000s
    const bool timed[] = {true, true, false, false};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(facts[i].timed, timed[i]) << i;
}
