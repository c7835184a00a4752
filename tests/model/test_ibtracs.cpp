#include "io/textfields.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"
#include "tests/model/testsupport.h"
#include "tests/model/trackfixtures.h"
#include "tracks/hurdat2.h"
#include "tracks/ibtracs.h"

#include <gtest/gtest.h>

namespace {

const std::string kHeading =
    "SID,SEASON,BASIN,NAME,ISO_TIME,NATURE,LAT,LON,WMO_WIND,WMO_PRES,USA_WIND,USA_PRES,USA_RECORD\n"
    " ,Year, , , , ,degrees_north,degrees_east,kts,mb,kts,mb, \n";

// One row of the short layout above.
std::string Row(const std::string& sid, const std::string& time, const std::string& rest) {
    return sid + ",2022,NA,TEST," + time + "," + rest + "\n";
}

BestTrackFile Read(const std::string& text) {
    BestTrackFile file;
    std::string error;
    EXPECT_TRUE(ParseIbtracs(text, "ib.csv", &file, &error)) << error;
    return file;
}

TEST(Ibtracs, ReadsWhatTheHurdat2FixturesHold) {
    BestTrackFile ib = Read(ReadTrackFixture("ibtracs-fixtures.csv"));
    BestTrackFile hurdat;
    std::string error;
    for (const char* name : {"andrew1992.hurdat2", "season2022.hurdat2"}) {
        BestTrackFile part;
        ASSERT_TRUE(ParseHurdat2(ReadTrackFixture(name), name, &part, &error)) << error;
        for (BestTrackStorm& storm : part.storms)
            hurdat.storms.push_back(std::move(storm));
    }
    ASSERT_EQ(ib.storms.size(), hurdat.storms.size());
    for (const BestTrackStorm& h : hurdat.storms) {
        const BestTrackStorm* found = nullptr;
        for (const BestTrackStorm& s : ib.storms)
            found = s.year == h.year && s.fixes.size() == h.fixes.size() ? &s : found;
        ASSERT_NE(found, nullptr) << h.id;
        EXPECT_EQ(found->name, h.name == "UNNAMED" ? "" : h.name);
        EXPECT_EQ(found->season, h.year);
        for (std::size_t i = 0; i < h.fixes.size(); ++i) {
            const BestTrackFix& a = found->fixes[i];
            const BestTrackFix& b = h.fixes[i];
            EXPECT_EQ(FixMinutes(a), FixMinutes(b)) << h.id << " fix " << i;
            EXPECT_DOUBLE_EQ(a.latitude, b.latitude);
            EXPECT_DOUBLE_EQ(a.longitude, b.longitude);
            EXPECT_EQ(a.windKnots, b.windKnots);
            EXPECT_EQ(a.pressureMb, b.pressureMb);
            EXPECT_EQ(a.landfall, b.landfall);
        }
    }
    EXPECT_EQ(ib.storms[1].id, "1992229N11324");
    EXPECT_EQ(ib.storms[1].fixes[6].status, "TS");
    EXPECT_EQ(ib.storms[1].fixes[6].line, 11);
}

TEST(Ibtracs, WindAndPressureAreTheUsaAgencysElseTheWmos) {
    const BestTrackFile file = Read(
        kHeading + Row("2022001N10100", "2022-01-01 00:00:00", "TS,10.0,100.0,50,990,55,985,") +
        Row("2022001N10100", "2022-01-01 06:00:00", "TS,10.5,100.5,50,990, , ,L"));
    ASSERT_EQ(file.storms.size(), 1u);
    const std::vector<BestTrackFix>& f = file.storms[0].fixes;
    EXPECT_EQ(f[0].windKnots, 55);
    EXPECT_EQ(f[0].pressureMb, 985);
    EXPECT_EQ(f[1].windKnots, 50);
    EXPECT_EQ(f[1].pressureMb, 990);
    EXPECT_TRUE(f[1].landfall);
    EXPECT_FALSE(f[0].landfall);
    EXPECT_DOUBLE_EQ(f[0].longitude, 100.0);
}

TEST(Ibtracs, KeepsTheFilesSeasonAndBothLineEnds) {
    // A southern storm of December 2022 counts in the season 2023.
    std::string text =
        "SID,SEASON,BASIN,NAME,ISO_TIME,NATURE,LAT,LON,WMO_WIND,WMO_PRES,"
        "USA_WIND,USA_PRES\r\n"
        " ,Year, , , , ,degrees_north,degrees_east,kts,mb,kts,mb\r\n"
        "2022350S15120,2023,SI,DARIAN,2022-12-16 00:00:00,TS,-15.0,120.0,45,990,,\r\n"
        "2022350S15120,2023,SI,DARIAN,2022-12-16 06:00:00,TS,-15.2,119.5,50,985,,\r\n";
    const BestTrackFile file = Read(text);
    ASSERT_EQ(file.storms.size(), 1u);
    EXPECT_EQ(file.storms[0].year, 2022);
    EXPECT_EQ(file.storms[0].season, 2023);
    EXPECT_EQ(file.storms[0].name, "DARIAN");
    EXPECT_DOUBLE_EQ(file.storms[0].fixes[1].latitude, -15.2);
    EXPECT_TRUE(MatchesChoice(file.storms[0], StormChoice{"", "darian", 2023}));
}

TEST(Ibtracs, HoldsOnlyTheStormsAskedFor) {
    const std::string text = ReadTrackFixture("ibtracs-fixtures.csv");
    std::vector<std::string> seen;
    std::size_t heldFixes = 0;
    CIbtracsReader reader(
        "ib.csv", [](const BestTrackStorm& s) { return s.name == "IAN"; },
        [&](BestTrackStorm&& s) {
            seen.push_back(s.id);
            heldFixes += s.fixes.size();
            return true;
        });
    CLineCursor cursor(text);
    std::string_view line;
    std::string error;
    while (cursor.Next(&line))
        ASSERT_TRUE(reader.Line(line, cursor.LineNumber(), &error)) << error;
    ASSERT_TRUE(reader.Finish(&error)) << error;
    EXPECT_EQ(seen, std::vector<std::string>{"2022266N15292"});
    EXPECT_EQ(heldFixes, 5u);
}

TEST(Ibtracs, IsStreamedFromAFileAndChosenBySid) {
    TempDir dir;
    WriteFileBytes(dir.Path("ib.csv"), ReadTrackFixture("ibtracs-fixtures.csv"));
    int storms = 0;
    std::string error;
    ASSERT_TRUE(ForEachBestTrackStorm(
        dir.Path("ib.csv"), nullptr, [&](BestTrackStorm&&) { return ++storms < 2; }, &error))
        << error;
    EXPECT_EQ(storms, 2); // the sink stopped the reading
    CoordInfo* track = nullptr;
    TrackFormat format = TrackFormat::Unknown;
    ASSERT_TRUE(LoadAnyTrack(dir.Path("ib.csv"), StormChoice{"1992229n11324", "", 0}, &track,
                             &error, &format))
        << error;
    EXPECT_EQ(format, TrackFormat::Ibtracs);
    int records = 0;
    for (CoordInfo* r = track->head; r != nullptr; r = r->next)
        ++records;
    EXPECT_EQ(records, 12);
    FreeTrack(&track);
    EXPECT_FALSE(
        LoadAnyTrack(dir.Path("ib.csv"), StormChoice{"", "KATRINA", 2005}, &track, &error));
    EXPECT_EQ(error, dir.Path("ib.csv") + ": no storm KATRINA 2005 in the file");
}

struct BadCase {
    const char* name;
    std::string text;
    std::string message; // "LINE: message"
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class IbtracsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(IbtracsBad, IsRefusedNamingTheLine) {
    BestTrackFile file;
    std::string error;
    EXPECT_FALSE(ParseIbtracs(GetParam().text, "ib.csv", &file, &error));
    EXPECT_EQ(error, "ib.csv:" + GetParam().message);
    EXPECT_TRUE(file.storms.empty());
}

const std::string kGood = "2022-01-01 00:00:00";

INSTANTIATE_TEST_SUITE_P(
    Rows, IbtracsBad,
    ::testing::Values(
        BadCase{"NoLatColumn", "SID,SEASON,BASIN,NAME,ISO_TIME,NATURE,LON\n",
                "1: the heading row has no column LAT (an IBTrACS version 4 CSV file starts with "
                "SID,SEASON,...)"},
        BadCase{"RowCutShort", kHeading + "2022001N10100,2022,NA,TEST," + kGood + ",TS,10.0\n",
                "3: a row has 7 fields, the heading row 13"},
        BadCase{"BadTime", kHeading + Row("2022001N10100", "2022-02-30 00:00:00", "TS,10,100,,,,,"),
                "3: time (ISO_TIME) '2022-02-30 00:00:00' is not a time of the calendar "
                "(YYYY-MM-DD HH:MM:SS)"},
        BadCase{"UnknownNature", kHeading + Row("2022001N10100", kGood, "HU,10,100,,,,,"),
                "3: unknown nature 'HU' (TS, SS, ET, DS, MX or NR)"},
        BadCase{"LatitudeOutOfRange", kHeading + Row("2022001N10100", kGood, "TS,95.0,100,,,,,"),
                "3: latitude '95.0' is not -90 to 90 degrees"},
        BadCase{"LatitudeNotANumber", kHeading + Row("2022001N10100", kGood, "TS,north,100,,,,,"),
                "3: latitude 'north' is not -90 to 90 degrees"},
        BadCase{"WindNotANumber", kHeading + Row("2022001N10100", kGood, "TS,10,100,,,fast,,"),
                "3: wind (USA_WIND) 'fast' is not 0 to 300 knots"},
        BadCase{"PressureOutOfRange", kHeading + Row("2022001N10100", kGood, "TS,10,100,,20,,,"),
                "3: pressure (WMO_PRES) '20' is not 800 to 1100 mb"},
        BadCase{"TimeGoesBack",
                kHeading + Row("2022001N10100", kGood, "TS,10,100,,,,,") +
                    Row("2022001N10100", kGood, "TS,10,100,,,,,"),
                "4: this row is not later than the one on line 3"},
        BadCase{"StormRowsApart",
                kHeading + Row("2022001N10100", kGood, "TS,10,100,,,,,") +
                    Row("2022002N10100", kGood, "TS,10,100,,,,,") +
                    Row("2022001N10100", "2022-01-02 00:00:00", "TS,10,100,,,,,"),
                "5: the rows of 2022001N10100 do not stand together (its first row is on line 3)"},
        BadCase{"BadSid", kHeading + Row("2022-001", kGood, "TS,10,100,,,,,"),
                "3: storm id (SID) '2022-001' is not letters and digits"}));

TEST(IbtracsStream, ALineTooLongIsRefused) {
    TempDir dir;
    WriteFileBytes(dir.Path("ib.csv"),
                   kHeading + std::string(CTextFileLines::kMaxLongLine + 1, 'x') + "\n");
    std::string error;
    EXPECT_FALSE(ForEachBestTrackStorm(
        dir.Path("ib.csv"), nullptr, [](BestTrackStorm&&) { return true; }, &error));
    EXPECT_EQ(error, dir.Path("ib.csv") + ":3: line longer than 1048576 characters");
}

} // namespace
