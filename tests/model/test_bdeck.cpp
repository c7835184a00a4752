#include "tests/model/trackfixtures.h"
#include "tracks/bdeck.h"

#include <gtest/gtest.h>

namespace {

TEST(BDeck, OneReportPerTimeAndTheLatestName) {
    BestTrackFile file;
    std::string error;
    ASSERT_TRUE(ParseBDeck(ReadTrackFixture("bal102023.dat"), "b.dat", &file, &error)) << error;
    ASSERT_EQ(file.storms.size(), 1u);
    const BestTrackStorm& idalia = file.storms[0];
    EXPECT_EQ(idalia.id, "AL102023");
    EXPECT_EQ(idalia.name, "IDALIA");
    EXPECT_EQ(idalia.year, 2023);
    ASSERT_EQ(idalia.fixes.size(), 6u); // nine lines, three of them radii of an earlier time
    const BestTrackFix& peak = idalia.fixes[3];
    EXPECT_EQ(peak.line, 5);
    EXPECT_DOUBLE_EQ(peak.latitude, 28.2);
    EXPECT_DOUBLE_EQ(peak.longitude, -83.8);
    EXPECT_EQ(peak.windKnots, 110);
    EXPECT_EQ(peak.pressureMb, 942);
    EXPECT_EQ(CivilOf(peak.time).hour, 0);
    EXPECT_EQ(CivilOf(idalia.fixes[4].time).hour, 11);
    EXPECT_EQ(CivilOf(idalia.fixes[4].time).minute, 45);
}

TEST(BDeck, StormsAreToldApartByNumberAndHemispheresBySign) {
    const std::string text = "SH, 03, 2024011000,   , BEST,   0, 155S, 1201E,  35,    0, TS,\n"
                             "WP, 3, 2024011006,   , BEST,   0, 100N, 1790W,  20, 1005,\n"
                             "SH, 03, 2024011006,   , BEST,   0, 160S, 1195E,  40,  995, TS,\n";
    BestTrackFile file;
    std::string error;
    ASSERT_TRUE(ParseBDeck(text, "b", &file, &error)) << error;
    ASSERT_EQ(file.storms.size(), 2u);
    EXPECT_EQ(file.storms[0].id, "SH032024");
    EXPECT_EQ(file.storms[0].fixes.size(), 2u);
    EXPECT_DOUBLE_EQ(file.storms[0].fixes[0].latitude, -15.5);
    EXPECT_DOUBLE_EQ(file.storms[0].fixes[0].longitude, 120.1);
    EXPECT_EQ(file.storms[0].fixes[0].pressureMb, -1);
    EXPECT_EQ(file.storms[1].id, "WP032024");
    EXPECT_DOUBLE_EQ(file.storms[1].fixes[0].longitude, -179.0);
}

// Archives publish b-decks with either line end; both read alike.
TEST(BDeck, WindowsLineEndsReadAsUnixOnes) {
    const std::string unix = ReadTrackFixture("bal102023.dat");
    std::string windows;
    for (char c : unix)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    BestTrackFile a;
    BestTrackFile b;
    std::string error;
    ASSERT_TRUE(ParseBDeck(unix, "b.dat", &a, &error)) << error;
    ASSERT_TRUE(ParseBDeck(windows, "b.dat", &b, &error)) << error;
    ASSERT_EQ(b.storms.size(), 1u);
    EXPECT_EQ(b.storms[0].name, a.storms[0].name);
    ASSERT_EQ(b.storms[0].fixes.size(), a.storms[0].fixes.size());
    for (std::size_t i = 0; i < a.storms[0].fixes.size(); ++i) {
        EXPECT_EQ(b.storms[0].fixes[i].windKnots, a.storms[0].fixes[i].windKnots);
        EXPECT_EQ(b.storms[0].fixes[i].pressureMb, a.storms[0].fixes[i].pressureMb);
        EXPECT_EQ(b.storms[0].fixes[i].latitude, a.storms[0].fixes[i].latitude);
    }
}

struct BadCase {
    const char* name;
    const char* text;
    const char* message;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BDeckBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(BDeckBad, NamesFileAndLine) {
    BestTrackFile file;
    std::string error;
    EXPECT_FALSE(ParseBDeck(GetParam().text, "b.dat", &file, &error));
    EXPECT_EQ(error, GetParam().message);
    EXPECT_TRUE(file.storms.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BDeckBad,
    ::testing::Values(
        BadCase{"TooFewFields", "AL, 10, 2023082606,   , BEST,   0, 201N,  858W,  30\n",
                "b.dat:1: a b-deck line has at least 10 fields (up to the pressure), found 9"},
        BadCase{"NotBest", "AL, 10, 2023082606, 03, OFCL,  12, 201N,  858W,  30, 1004\n",
                "b.dat:1: technique 'OFCL' is not BEST: only best-track lines are read"},
        BadCase{"Latitude91", "AL, 10, 2023082606,   , BEST,   0, 910N,  858W,  30, 1004\n",
                "b.dat:1: latitude '910N' is not tenths of 0 to 90 degrees with N or S"},
        BadCase{"BadTime", "AL, 10, 2023082624,   , BEST,   0, 201N,  858W,  30, 1004\n",
                "b.dat:1: time '2023082624' is not a time of the calendar (YYYYMMDDHH)"},
        BadCase{"TwoPositions",
                "AL, 10, 2023082606,   , BEST,   0, 201N,  858W,  30, 1004\n"
                "AL, 10, 2023082606,   , BEST,   0, 202N,  858W,  30, 1004\n",
                "b.dat:2: another position for the time of line 1"},
        BadCase{"BackInTime",
                "AL, 10, 2023082606,   , BEST,   0, 201N,  858W,  30, 1004\n"
                "AL, 10, 2023082600,   , BEST,   0, 202N,  858W,  30, 1004\n",
                "b.dat:2: this report is not later than the one on line 1"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

} // namespace
