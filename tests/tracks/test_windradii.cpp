#include "tracks/bdeck.h"
#include "tracks/hurdat2.h"
#include "tracks/ibtracs.h"
#include "tracks/windradii.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

using Radii = std::array<int, 12>; // 34, 50, 64 kt; NE, SE, SW, NW each

Radii AllRadii(const BestTrackFix& fix) {
    Radii out{};
    for (std::size_t i = 0; i < 12; ++i)
        out[i] = QuadrantRadius(fix.windRadii[i / 4], static_cast<int>(i % 4));
    return out;
}

constexpr Radii kNotGiven = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// One storm of three times in three formats: at 12Z the 34, 50 and 64 kt
// radii, at 18Z a tropical storm (no 50 or 64 kt winds), at 00Z nothing given.
const std::string kBDeck =
    "AL, 03, 2004081312,   , BEST,   0, 248N,  829W,  95,  970, HU,  34, NEQ,  100,   80,   40,   "
    "70, 1008,  250,  20,   0,   0,   L,   0,    ,   0,   0,     CHARLEY,\n"
    "AL, 03, 2004081312,   , BEST,   0, 248N,  829W,  95,  970, HU,  50, NEQ,   45,   35,   20,   "
    "35, 1008,  250,  20,   0,   0,   L,   0,    ,   0,   0,     CHARLEY,\n"
    "AL, 03, 2004081312,   , BEST,   0, 248N,  829W,  95,  970, HU,  64, NEQ,   20,   15,   10,   "
    "15, 1008,  250,  20,   0,   0,   L,   0,    ,   0,   0,     CHARLEY,\n"
    "AL, 03, 2004081318,   , BEST,   0, 265N,  821W,  45,  985, TS,  34, AAA,   90,    0,    0,   "
    " 0, 1008,  250,  20,   0,   0,   L,   0,    ,   0,   0,     CHARLEY,\n"
    "AL, 03, 2004081400,   , BEST,   0, 280N,  812W,  50,  990, TS,\n";

const std::string kHurdat2 =
    "AL032004,            CHARLEY,      3,\n"
    "20040813, 1200,  , HU, 24.8N,  82.9W,  95,  970,  100,   80,   40,   70,   45,   35,   20,   "
    "35,   20,   15,   10,   15,\n"
    "20040813, 1800,  , TS, 26.5N,  82.1W,  45,  985,   90,   90,   90,   90,    0,    0,    0,   "
    " 0,    0,    0,    0,    0,\n"
    "20040814, 0000,  , TS, 28.0N,  81.2W,  50,  990, -999, -999, -999, -999, -999, -999, -999, "
    "-999,    0,    0,    0,    0,\n";

const std::string kIbtracs =
    "SID,SEASON,BASIN,NAME,ISO_TIME,NATURE,LAT,LON,WMO_WIND,WMO_PRES,USA_WIND,USA_PRES,"
    "USA_RECORD,USA_R34_NE,USA_R34_SE,USA_R34_SW,USA_R34_NW,USA_R50_NE,USA_R50_SE,USA_R50_SW,"
    "USA_R50_NW,USA_R64_NE,USA_R64_SE,USA_R64_SW,USA_R64_NW\n"
    " ,Year, , , , ,degrees_north,degrees_east,kts,mb,kts,mb, ,nmile,nmile,nmile,nmile,nmile,"
    "nmile,nmile,nmile,nmile,nmile,nmile,nmile\n"
    "2004223N11301,2004,NA,CHARLEY,2004-08-13 12:00:00,TS,24.8,-82.9,95,970,95,970,,100,80,40,70,"
    "45,35,20,35,20,15,10,15\n"
    "2004223N11301,2004,NA,CHARLEY,2004-08-13 18:00:00,TS,26.5,-82.1,45,985,45,985,,90,90,90,90,0,"
    "0,0,0,0,0,0,0\n"
    "2004223N11301,2004,NA,CHARLEY,2004-08-14 00:00:00,TS,28.0,-81.2,50,990,50,990,,,,,,,,,,,,,\n";

// What each fix holds: the threshold a b-deck leaves out above the wind is 0.
const std::array<Radii, 3> kExpected = {
    Radii{100, 80, 40, 70, 45, 35, 20, 35, 20, 15, 10, 15},
    Radii{90, 90, 90, 90, 0, 0, 0, 0, 0, 0, 0, 0},
    Radii{-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0},
};

TEST(WindRadii, BDeckLinesOfOneTimeMakeOneFix) {
    BestTrackFile file;
    std::string error;
    ASSERT_TRUE(ParseBDeck(kBDeck, "b.dat", &file, &error)) << error;
    ASSERT_EQ(file.storms.size(), 1u);
    ASSERT_EQ(file.storms[0].fixes.size(), 3u);
    for (std::size_t i = 0; i < kExpected.size(); ++i)
        EXPECT_EQ(AllRadii(file.storms[0].fixes[i]), kExpected[i]) << "fix " << i;
}

TEST(WindRadii, TheThreeFormatsGiveTheSameRadii) {
    BestTrackFile bdeck;
    BestTrackFile hurdat2;
    BestTrackFile ibtracs;
    std::string error;
    ASSERT_TRUE(ParseBDeck(kBDeck, "b.dat", &bdeck, &error)) << error;
    ASSERT_TRUE(ParseHurdat2(kHurdat2, "h.txt", &hurdat2, &error)) << error;
    ASSERT_EQ(hurdat2.storms.size(), 1u);
    ASSERT_EQ(hurdat2.storms[0].fixes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(AllRadii(hurdat2.storms[0].fixes[i]), kExpected[i]) << "fix " << i;
    ASSERT_TRUE(ParseIbtracs(kIbtracs, "ib.csv", &ibtracs, &error)) << error;
    ASSERT_EQ(ibtracs.storms.size(), 1u);
    ASSERT_EQ(ibtracs.storms[0].fixes.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(AllRadii(ibtracs.storms[0].fixes[i]), AllRadii(bdeck.storms[0].fixes[i]))
            << "fix " << i;
    }
    // A blank is not given; IBTrACS does not say that a weaker wind leaves no field.
    EXPECT_EQ(AllRadii(ibtracs.storms[0].fixes[2]), kNotGiven);
}

TEST(WindRadii, IbtracsWithoutTheColumnsGivesNone) {
    const std::string text =
        "SID,SEASON,BASIN,NAME,ISO_TIME,NATURE,LAT,LON,WMO_WIND,WMO_PRES,USA_WIND,USA_PRES\n"
        "2004223N11301,2004,NA,CHARLEY,2004-08-13 12:00:00,TS,24.8,-82.9,95,970,95,970\n";
    BestTrackFile file;
    std::string error;
    ASSERT_TRUE(ParseIbtracs(text, "ib.csv", &file, &error)) << error;
    EXPECT_EQ(AllRadii(file.storms.at(0).fixes.at(0)), kNotGiven);
}

TEST(WindRadii, BadRadiiAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        std::string line;
        const char* message;
    };
    const Case cases[] = {
        {"code", "AL, 03, 2004081312, , BEST, 0, 248N, 829W, 95, 970, HU, 34, XYZ, 1, 2, 3, 4,",
         "b.dat:1: wind radius code (WINDCODE) 'XYZ' is not NEQ, AAA, NNS or EEW"},
        {"radius", "AL, 03, 2004081312, , BEST, 0, 248N, 829W, 95, 970, HU, 34, NEQ, 1, x, 3, 4,",
         "b.dat:1: wind radius 'x' is not 0 to 1500 nautical miles"},
        {"negative",
         "AL, 03, 2004081312, , BEST, 0, 248N, 829W, 95, 970, HU, 34, NEQ, 1, -5, 3, 4,",
         "b.dat:1: wind radius '-5' is not 0 to 1500 nautical miles"},
    };
    for (const Case& c : cases) {
        BestTrackFile file;
        std::string error;
        EXPECT_FALSE(ParseBDeck(c.line + "\n", "b.dat", &file, &error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
    }
}

TEST(WindRadii, SemicirclesAndOldThresholds) {
    const std::string text =
        "AL, 03, 1995081312, , BEST, 0, 248N, 829W, 95, 970, HU, 35, NNS, 100, 60, 0, 0,\n"
        "AL, 03, 1995081312, , BEST, 0, 248N, 829W, 95, 970, HU, 65, EEW, 30, 20, 0, 0,\n"
        "AL, 03, 1995081312, , BEST, 0, 248N, 829W, 95, 970, HU, 100, NEQ, 9, 9, 9, 9,\n";
    BestTrackFile file;
    std::string error;
    ASSERT_TRUE(ParseBDeck(text, "b.dat", &file, &error)) << error;
    EXPECT_EQ(AllRadii(file.storms.at(0).fixes.at(0)),
              (Radii{100, 60, 60, 100, -1, -1, -1, -1, 30, 30, 20, 20}));
}

} // namespace
