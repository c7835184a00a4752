#include "io/textfields.h"
#include "tracks/bdeck.h"
#include "tracks/hurdat2.h"
#include "tracks/ibtracs.h"
#include "tracks/trackformats.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kRadii =
    " -999, -999, -999, -999, -999, -999, -999, -999, -999, -999, -999, -999,";

std::string DataLine(const char* date, const char* time, const char* lat, const char* lon,
                     int knots) {
    return std::string(date) + ", " + time + ",  , HU, " + lat + ", " + lon + ", " +
           std::to_string(knots) + ", -999," + kRadii + "\n";
}

struct ReadResult {
    bool ok = false;
    std::string error;
    std::vector<BestTrackStorm> storms;
    std::vector<std::string> warnings;
    int skipped = 0;
};

ReadResult Read(TrackFormat format, const std::string& text, bool strict = false) {
    ReadResult result;
    TrackReaderSetup setup;
    setup.fileName = "f.txt";
    setup.strict = strict;
    setup.sink = [&](BestTrackStorm&& storm) {
        result.storms.push_back(std::move(storm));
        return true;
    };
    setup.warn = [&](const std::string& message) { result.warnings.push_back(message); };
    const std::unique_ptr<CTrackReader> reader =
        FindBestTrackFormat(format)->open(std::move(setup));
    CLineCursor cursor(text);
    std::string_view line;
    result.ok = true;
    while (result.ok && cursor.Next(&line))
        result.ok = reader->Line(line, cursor.LineNumber(), &result.error);
    result.ok = result.ok && reader->Finish(&result.error);
    result.skipped = reader->SkippedStorms();
    return result;
}

// Three storms, the middle one malformed in its second data line.
const std::string kThreeStorms =
    "AL041952,            UNNAMED,      2,\n" + DataLine("19520901", "0000", "20.0N", "60.0W", 70) +
    DataLine("19520901", "0600", "21.0N", "61.0W", 75) + "AL991952,            BROKEN,      2,\n" +
    DataLine("19520910", "0000", "20.0N", "60.0W", 70) +
    DataLine("19520910", "0600", "91.0N", "61.0W", 75) + "AL051952,            UNNAMED,      2,\n" +
    DataLine("19520928", "0000", "43.2N", "359.1W", 55) +
    DataLine("19520928", "0600", "44.0N", "358.4W", 50);

TEST(LenientHurdat2, AMalformedStormIsSkippedWithOneWarningAndTheRestIsRead) {
    const ReadResult result = Read(TrackFormat::Hurdat2, kThreeStorms);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.storms.size(), 2u);
    EXPECT_EQ(result.storms[0].id, "AL041952");
    EXPECT_EQ(result.storms[1].id, "AL051952");
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(result.warnings, std::vector<std::string>{
                                   "f.txt:6: latitude '91.0N' is not 0 to 90 degrees with N or S; "
                                   "storm AL991952 skipped"});
}

TEST(LenientHurdat2, LongitudesPast180AreTheOtherWayRound) {
    const ReadResult result = Read(TrackFormat::Hurdat2, kThreeStorms);
    ASSERT_EQ(result.storms.size(), 2u);
    const std::vector<BestTrackFix>& fixes = result.storms[1].fixes;
    ASSERT_EQ(fixes.size(), 2u);
    EXPECT_DOUBLE_EQ(fixes[0].longitude, 0.9);
    EXPECT_DOUBLE_EQ(fixes[1].longitude, 1.6);
}

TEST(LenientHurdat2, StrictRefusesTheFileAtTheFirstMalformedStorm) {
    const ReadResult result = Read(TrackFormat::Hurdat2, kThreeStorms, true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "f.txt:6: latitude '91.0N' is not 0 to 90 degrees with N or S");
    EXPECT_TRUE(result.warnings.empty());
}

TEST(LenientHurdat2, ABadCountSkipsItsStorm) {
    const std::string text = "AL011990,            ARTHUR,      3,\n" +
                             DataLine("19900101", "0000", "20.0N", "60.0W", 70) +
                             "AL021990,             BERTHA,      1,\n" +
                             DataLine("19900201", "0000", "20.0N", "60.0W", 70);
    const ReadResult result = Read(TrackFormat::Hurdat2, text);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.storms.size(), 1u);
    EXPECT_EQ(result.storms[0].name, "BERTHA");
    EXPECT_EQ(result.warnings,
              std::vector<std::string>{"f.txt:1: the header of AL011990 gives 3 data lines, but 1 "
                                       "follow; storm AL011990 skipped"});
}

TEST(LenientHurdat2, ARepeatedIdIsASecondStormWithOneWarningForTheFile) {
    const std::string storm = "AL011990,            ARTHUR,      1,\n" +
                              DataLine("19900101", "0000", "20.0N", "60.0W", 70);
    const ReadResult result = Read(TrackFormat::Hurdat2, storm + storm + storm);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.storms.size(), 3u);
    EXPECT_EQ(result.skipped, 0);
    EXPECT_EQ(result.warnings,
              std::vector<std::string>{"f.txt:3: a storm id given before in the file; each such "
                                       "storm is read as a storm of its own"});
}

TEST(ReaderCaps, NamesAreCutAt64CharactersWithAWarning) {
    const std::string name(30000, 'N');
    const struct {
        const char* label;
        TrackFormat format;
        std::string text;
        const char* warning;
    } cases[] = {
        {"HURDAT2", TrackFormat::Hurdat2,
         "AL011990, " + name + ", 1,\n" + DataLine("19900101", "0000", "20.0N", "60.0W", 70),
         "f.txt:1: storm name longer than 64 characters; cut to its first 64"},
        {"b-deck", TrackFormat::BDeck,
         "AL, 01, 1990010100,   , BEST,   0, 200N,  600W,  70,  990, HU,  34, NEQ,    0,    0,"
         "    0,    0, 1012,  200,  20,   0,   0,   L,   0,    ,   0,   0, " +
             name + ",\n",
         "f.txt:1: storm name longer than 64 characters; cut to its first 64"},
    };
    for (const auto& c : cases) {
        const ReadResult result = Read(c.format, c.text);
        ASSERT_TRUE(result.ok) << c.label << ": " << result.error;
        ASSERT_EQ(result.storms.size(), 1u) << c.label;
        EXPECT_EQ(result.storms[0].name, std::string(kMaxTextField, 'N')) << c.label;
        EXPECT_EQ(result.warnings, std::vector<std::string>{c.warning}) << c.label;
    }
}

TEST(LenientIbtracs, AMalformedRowSkipsItsStormOnly) {
    const std::string heading =
        "SID,SEASON,NUMBER,BASIN,SUBBASIN,NAME,ISO_TIME,NATURE,LAT,LON,WMO_WIND,WMO_PRES,"
        "WMO_AGENCY,TRACK_TYPE,DIST2LAND,LANDFALL,IFLAG,USA_AGENCY,USA_ATCF_ID,USA_LAT,USA_LON,"
        "USA_RECORD,USA_SST,USA_WIND,USA_PRES\n"
        " ,Year, , , , , , ,degrees_north,degrees_east,kts,mb, , ,km,km, , , ,degrees_north,"
        "degrees_east, ,dd, kts,mb\n";
    const auto row = [](const char* sid, const char* time, const char* lat) {
        return std::string(sid) + ",2012,1,NA,NA,SANDY," + time + ",ET," + lat +
               ",-70.0,60,960,hurdat_atl,main,100,100,O_____,hurdat_atl,AL182012," + lat +
               ",-70.0, ,28,70,950\n";
    };
    const std::string text = heading + row("2012296N14283", "2012-10-29 00:00:00", "38.0") +
                             row("2012296N14283", "2012-10-29 06:00:00", "north") +
                             row("2012296N14283", "2012-10-29 12:00:00", "39.0") +
                             row("2012300N11111", "2012-10-30 00:00:00", "30.0");
    const ReadResult result = Read(TrackFormat::Ibtracs, text);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.storms.size(), 1u);
    EXPECT_EQ(result.storms[0].id, "2012300N11111");
    EXPECT_EQ(result.skipped, 1);
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0].substr(0, 9), "f.txt:4: ") << result.warnings[0];
    EXPECT_NE(result.warnings[0].find("storm 2012296N14283 skipped"), std::string::npos);
}

} // namespace
