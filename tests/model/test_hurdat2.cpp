#include "tests/model/trackfixtures.h"
#include "tracks/hurdat2.h"
#include "tracks/stormstage.h"

#include <gtest/gtest.h>

namespace {

const char kRadii[] = "    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,";

// One storm of one data line, in the older layout.
std::string OneLine(const std::string& data) {
    return "AL011990,            TESTING,      1,\n" + data + "\n";
}

TEST(Hurdat2, ReadsTheOlderLayoutWithClosingCommas) {
    BestTrackFile file;
    std::string error;
    ASSERT_TRUE(ParseHurdat2(ReadTrackFixture("andrew1992.hurdat2"), "a.txt", &file, &error))
        << error;
    ASSERT_EQ(file.storms.size(), 1u);
    const BestTrackStorm& andrew = file.storms[0];
    EXPECT_EQ(andrew.id, "AL041992");
    EXPECT_EQ(andrew.name, "ANDREW");
    EXPECT_EQ(andrew.year, 1992);
    ASSERT_EQ(andrew.fixes.size(), 12u);
    const BestTrackFix& landfall = andrew.fixes[8];
    EXPECT_EQ(landfall.line, 10);
    const CivilTime clock = CivilOf(landfall.time);
    EXPECT_EQ(clock.year, 1992);
    EXPECT_EQ(clock.month, 8);
    EXPECT_EQ(clock.day, 24);
    EXPECT_EQ(clock.hour, 9);
    EXPECT_EQ(clock.minute, 5);
    EXPECT_TRUE(landfall.landfall);
    EXPECT_FALSE(andrew.fixes[7].landfall);
    EXPECT_EQ(landfall.status, "HU");
    EXPECT_DOUBLE_EQ(landfall.latitude, 25.5);
    EXPECT_DOUBLE_EQ(landfall.longitude, -80.3);
    EXPECT_EQ(landfall.windKnots, 145);
    EXPECT_EQ(landfall.pressureMb, 922);
}

TEST(Hurdat2, ReadsTheNewerLayoutAndManyStormsWithMissingValues) {
    BestTrackFile file;
    std::string error;
    ASSERT_TRUE(ParseHurdat2(ReadTrackFixture("season2022.hurdat2"), "s.txt", &file, &error))
        << error;
    ASSERT_EQ(file.storms.size(), 3u);
    EXPECT_EQ(file.storms[0].name, "EARL");
    EXPECT_EQ(file.storms[1].id, "AL092022");
    EXPECT_EQ(file.storms[1].fixes.size(), 5u);
    EXPECT_EQ(file.storms[1].line, 6);
    const BestTrackStorm& old = file.storms[2];
    EXPECT_EQ(old.year, 1933);
    EXPECT_EQ(old.fixes[0].pressureMb, -1);
    EXPECT_EQ(old.fixes[1].windKnots, -1);
}

TEST(Hurdat2, SouthAndEastAreNegative) {
    BestTrackFile file;
    std::string error;
    ASSERT_TRUE(ParseHurdat2(OneLine(std::string("19900101, 0000,  , TS, 10.5S, 120.3E,  40, "
                                                 "1000,") +
                                     kRadii),
                             "x", &file, &error))
        << error;
    EXPECT_DOUBLE_EQ(file.storms[0].fixes[0].latitude, -10.5);
    EXPECT_DOUBLE_EQ(file.storms[0].fixes[0].longitude, 120.3);
}

TEST(Hurdat2, ReadsEveryStatusOfTheArchiveAndKeepsItsCode) {
    // NHC's archive writes ET as well as EX for an extratropical fix (AL091993).
    for (const char* code : {"TD", "TS", "HU", "EX", "ET", "SD", "SS", "LO", "WV", "DB"}) {
        BestTrackFile file;
        std::string error;
        ASSERT_TRUE(ParseHurdat2(OneLine(std::string("19930921, 1800,  , ") + code +
                                         ", 46.0N,  42.0W,  50,  999," + kRadii),
                                 "x", &file, &error))
            << code << ": " << error;
        EXPECT_EQ(file.storms.at(0).fixes.at(0).status, code);
    }
    EXPECT_EQ(StageOfStatus("ET"), StormStage::Extratropical);
}

TEST(Hurdat2, AcceptsCarriageReturnsAndBlankLines) {
    BestTrackFile file;
    std::string error;
    std::string text = "AL011990, ONE, 1,\r\n19900101, 0000,  , TS, 10.5N, 20.3W,  40, 1000,";
    text += kRadii;
    text += "\r\n\r\n";
    ASSERT_TRUE(ParseHurdat2(text, "x", &file, &error)) << error;
    EXPECT_EQ(file.storms[0].fixes.size(), 1u);
}

struct BadCase {
    const char* name;
    std::string text;
    const char* message; // expected text of the whole message
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class Hurdat2Bad : public ::testing::TestWithParam<BadCase> {};

TEST_P(Hurdat2Bad, NamesFileAndLine) {
    BestTrackFile file;
    file.storms.emplace_back(); // must be emptied on failure
    std::string error;
    EXPECT_FALSE(ParseHurdat2(GetParam().text, "h.txt", &file, &error));
    EXPECT_EQ(error, GetParam().message);
    EXPECT_TRUE(file.storms.empty());
}

const std::string kGood = std::string("19900101, 0000,  , TS, 10.5N, 20.3W,  40, 1000,") + kRadii;

INSTANTIATE_TEST_SUITE_P(
    Cases, Hurdat2Bad,
    ::testing::Values(
        BadCase{
            "FieldMissing",
            OneLine("19900101, 0000,  , TS, 10.5N,  40, 1000," + std::string(kRadii)),
            "h.txt:2: a data line has 20 fields (21 with the radius of maximum wind), found 19"},
        BadCase{"UnknownStatus",
                OneLine("19900101, 0000,  , XX, 10.5N, 20.3W,  40, 1000," + std::string(kRadii)),
                "h.txt:2: unknown status 'XX'"},
        BadCase{"Latitude91",
                OneLine("19900101, 0000,  , TS, 91.0N, 20.3W,  40, 1000," + std::string(kRadii)),
                "h.txt:2: latitude '91.0N' is not 0 to 90 degrees with N or S"},
        BadCase{"NoHemisphere",
                OneLine("19900101, 0000,  , TS, 10.5N, 20.3,  40, 1000," + std::string(kRadii)),
                "h.txt:2: longitude '20.3' is not 0 to 360 degrees with E or W"},
        BadCase{"BadDate",
                OneLine("19900231, 0000,  , TS, 10.5N, 20.3W,  40, 1000," + std::string(kRadii)),
                "h.txt:2: date '19900231' is not a day of the calendar (YYYYMMDD)"},
        BadCase{"BadTime",
                OneLine("19900101, 2460,  , TS, 10.5N, 20.3W,  40, 1000," + std::string(kRadii)),
                "h.txt:2: time '2460' is not a time of day"},
        BadCase{"EmptyWind",
                OneLine("19900101, 0000,  , TS, 10.5N, 20.3W,    , 1000," + std::string(kRadii)),
                "h.txt:2: field 7 is empty"},
        BadCase{"CountTooHigh",
                "AL011990, ONE, 3,\n" + kGood + "\nAL021990, TWO, 1,\n" + kGood + "\n",
                "h.txt:1: the header of AL011990 gives 3 data lines, but 1 follow"},
        BadCase{"CountTooLow", "AL011990, ONE, 1,\n" + kGood + "\n" + kGood + "\n",
                "h.txt:3: more data lines than the header of AL011990 (line 1) gives (1)"},
        BadCase{"CountAtEnd", "AL011990, ONE, 2,\n" + kGood + "\n",
                "h.txt:1: the header of AL011990 gives 2 data lines, but 1 follow"},
        BadCase{"NoHeader", kGood + "\n", "h.txt:1: data line before any storm header"},
        BadCase{"BackInTime", "AL011990, ONE, 2,\n" + kGood + "\n" + kGood + "\n",
                "h.txt:3: this report is not later than the one on line 2"},
        BadCase{"Garbage", "hello, world\n",
                "h.txt:1: neither a storm header nor a data line: "
                "'hello, world'"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(Hurdat2, EveryPrefixOfAFileIsReadOrRefusedWithoutCrashing) {
    const std::string text = ReadTrackFixture("season2022.hurdat2");
    for (std::size_t n = 0; n <= text.size(); ++n) {
        BestTrackFile file;
        std::string error;
        const bool ok = ParseHurdat2(std::string_view(text).substr(0, n), "p", &file, &error);
        if (!ok) {
            EXPECT_EQ(error.rfind("p:", 0), 0u) << error;
        }
    }
}

} // namespace
