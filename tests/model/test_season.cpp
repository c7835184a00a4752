#include "tests/model/trackfixtures.h"
#include "tracks/hurdat2.h"
#include "tracks/season.h"

#include <gtest/gtest.h>

namespace {

BestTrackFile Season2022() {
    BestTrackFile file;
    std::string error;
    EXPECT_TRUE(ParseHurdat2(ReadTrackFixture("season2022.hurdat2"), "s", &file, &error)) << error;
    return file;
}

TEST(Season, AceOfIanByHand) {
    // Ian's fixes: 0600 TD 30 kt (below 34: no), 0000 HU 65, 1200 HU 135,
    // 1905 HU 130 (not a synoptic time: no), 1805 HU 70 (no).
    const BestTrackFile file = Season2022();
    EXPECT_NEAR(StormAce(file.storms[1]), (65.0 * 65 + 135.0 * 135) * 1e-4, 1e-12);
}

TEST(Season, AceOfEarlLeavesOutTheExtratropicalFix) {
    // 1800 TS 35, 1800 HU 90 count; 1200 TD 30 is too weak, 0000 EX 80 is not tropical.
    const BestTrackFile file = Season2022();
    EXPECT_NEAR(StormAce(file.storms[0]), (35.0 * 35 + 90.0 * 90) * 1e-4, 1e-12);
}

TEST(Season, CountsAndRows) {
    const BestTrackFile file = Season2022();
    SeasonSummary summary;
    for (const BestTrackStorm& storm : file.storms) {
        if (storm.season == 2022)
            AddSeasonStorm(storm, &summary);
    }
    EXPECT_EQ(summary.namedStorms, 2);
    EXPECT_EQ(summary.hurricanes, 2);
    EXPECT_EQ(summary.majorHurricanes, 1);
    EXPECT_NEAR(summary.ace, StormAce(file.storms[0]) + StormAce(file.storms[1]), 1e-12);
    ASSERT_EQ(summary.storms.size(), 2u);
    const SeasonStorm& ian = summary.storms[1];
    EXPECT_EQ(ian.name, "IAN");
    EXPECT_EQ(ian.peakWindKnots, 135);
    EXPECT_EQ(ian.category, 4);
    EXPECT_EQ(ian.lowestPressureMb, 940);
    EXPECT_EQ(ian.landfalls, 2);
    EXPECT_EQ(IsoMinutes(ian.firstMinutes), "2022-09-23T06:00Z");
    EXPECT_EQ(IsoMinutes(ian.lastMinutes), "2022-09-30T18:05Z");
    EXPECT_EQ(summary.storms[0].category, 2); // Earl's 90 kt
}

TEST(Season, AStormWithoutWindsCountsForNothing) {
    BestTrackStorm storm;
    storm.fixes.resize(2);
    storm.fixes[0].status = "TS";
    SeasonSummary summary;
    AddSeasonStorm(storm, &summary);
    EXPECT_EQ(summary.namedStorms, 0);
    EXPECT_EQ(summary.storms[0].name, "UNNAMED");
    EXPECT_EQ(summary.storms[0].peakWindKnots, -1);
    EXPECT_EQ(summary.storms[0].lowestPressureMb, -1);
}

} // namespace
