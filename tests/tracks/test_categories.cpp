#include "tracks/nearsearch.h"
#include "tracks/season.h"
#include "tracks/stormstage.h"

#include <gtest/gtest.h>

namespace {

BestTrackFix Fix(int hour, double north, double east, int knots, const char* stage) {
    BestTrackFix fix;
    fix.time = FixTimeOf(1968, 10, 1, hour, 0);
    fix.latitude = north;
    fix.longitude = east;
    fix.windKnots = knots;
    fix.status = stage;
    return fix;
}

TEST(Stages, EveryCodeHasItsStage) {
    const struct {
        const char* code;
        StormStage stage;
    } cases[] = {{"HU", StormStage::Tropical},      {"TS", StormStage::Tropical},
                 {"TD", StormStage::Tropical},      {"SS", StormStage::Subtropical},
                 {"SD", StormStage::Subtropical},   {"EX", StormStage::Extratropical},
                 {"ET", StormStage::Extratropical}, {"DS", StormStage::Disturbance},
                 {"LO", StormStage::Disturbance},   {"WV", StormStage::Disturbance},
                 {"DB", StormStage::Disturbance},   {"MX", StormStage::Other},
                 {"NR", StormStage::Other},         {"", StormStage::Other}};
    for (const auto& c : cases)
        EXPECT_EQ(StageOfStatus(c.code), c.stage) << c.code;
}

TEST(Categories, BelongToTropicalStagesAndComeFromTheUnroundedWind) {
    const struct {
        const char* stage;
        double knots;
        int category;
    } cases[] = {{"HU", 95.7, 2}, {"HU", 96.0, 3}, {"HU", 63.9, 0}, {"TS", 33.9, -1},
                 {"HU", 137, 5},  {"SS", 70, -2},  {"ET", 70, -2},  {"EX", 70, -2},
                 {"DS", 40, -2},  {"HU", -1, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(FixCategory(c.stage, c.knots), c.category) << c.stage << " " << c.knots;
}

TEST(Season, ASubtropicalStormIsAStormButNeverAHurricane) {
    BestTrackStorm subtropical;
    subtropical.id = "AL091968";
    subtropical.fixes = {Fix(0, 25, -80, 55, "SS"), Fix(6, 26, -79, 65, "SS"),
                         Fix(12, 27, -78, 60, "EX")};
    SeasonSummary summary;
    AddSeasonStorm(subtropical, &summary);
    EXPECT_EQ(summary.namedStorms, 1);
    EXPECT_EQ(summary.hurricanes, 0);
    EXPECT_EQ(summary.majorHurricanes, 0);
    EXPECT_EQ(summary.storms[0].peakWindKnots, 65);
    EXPECT_EQ(summary.storms[0].category, -2);
}

TEST(Near, TheCategoryComesFromTheInterpolatedWindBeforeRounding) {
    // 57 % of the way from 90 to 100 kt the wind is 95.7 kt: category 2,
    // though it prints as 96.
    BestTrackStorm storm;
    storm.id = "AL061906";
    storm.fixes = {Fix(0, 29.0, -90.5, 90, "HU"), Fix(6, 30.0, -90.5, 100, "HU")};
    NearQuery query;
    query.latitude = 29.57;
    query.longitude = -90.5;
    query.radiusMiles = 1.0;
    const std::optional<NearPass> pass = FindNearPass(storm, query);
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->windKnots, 96);
    EXPECT_EQ(pass->category, 2);
    EXPECT_EQ(pass->maxCategoryInside, 2);
    query.minCategory = 3;
    EXPECT_FALSE(FindNearPass(storm, query));
}

} // namespace
