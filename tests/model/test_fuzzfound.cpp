// Faults the fuzz targets found, kept as plain regression tests.
#include "model/advisory.h"
#include "model/citytable.h"
#include "model/closest.h"
#include "model/stormutil.h"
#include "model/trackexport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A line ending in two carriage returns lost one of them only when written:
// the table read back differed from the one written.
TEST(FuzzFound, CityLinesDropEveryCarriageReturnOfTheirLineEnd) {
    ResetCityTable();
    ASSERT_EQ(ReadCityText("[citys]\r\nMiami                    80.19     25.77     1         1"
                           "\r\r\n[end citys]\r\n"),
              0);
    ASSERT_EQ(g_cityCount, 1);
    const std::string line = g_cityLines[0];
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\r'), std::string::npos);
    const std::string written = CityFileText();
    ResetCityTable();
    ASSERT_EQ(ReadCityText(written), 0);
    EXPECT_EQ(g_cityLines[0], line);
    EXPECT_EQ(CityFileText(), written);
}

// A date holding a line break parses (the number reader skips white space) but
// split the exported advisory line in two, so the import made two reports.
TEST(FuzzFound, AdvisoryExportRefusesADateWithWhiteSpace) {
    for (const char* date : {"08/\n4/92", "08/ 4/92", "08/24/92\r"}) {
        CStormUtil util;
        CoordInfo* track = nullptr;
        CoordInfo* r = util.AppendRecord(&track);
        SetText(r->dateText, date);
        SetText(r->timeText, "11:30");
        std::string text, error;
        EXPECT_FALSE(FormatTrack(track, ExportFormat::Advisory, ExportOptions{}, &text, &error))
            << date;
        EXPECT_NE(error.find("white space"), std::string::npos) << error;
        util.FreeList(&track);
    }
}

TEST(FuzzFound, AdvisoryExportOfAPlainDateStillImportsAsOneReport) {
    CStormUtil util;
    CoordInfo* track = nullptr;
    CoordInfo* r = util.AppendRecord(&track);
    SetText(r->dateText, "08/24/92");
    SetText(r->timeText, "11:30");
    std::string text, error;
    ASSERT_TRUE(FormatTrack(track, ExportFormat::Advisory, ExportOptions{}, &text, &error))
        << error;
    const TrackPtr imported = ParseAdvisoryText(text);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->head, imported.get());
    EXPECT_STREQ(imported->dateText.data(), "08/24/92");
    util.FreeList(&track);
}

// A report placed beyond any sensible position gave a distance no integer holds,
// and casting it was undefined. The table now cuts it to whole miles as text.
TEST(FuzzFound, ClosestApproachTableShowsDistancesNoIntegerHolds) {
    const std::vector<std::string> cities = {
        "Miami                    80.19     25.77     1         1         \n"};
    for (double latitude : {1.5e80, std::nan(""), 26.77}) {
        CStormUtil util;
        CoordInfo* track = nullptr;
        CoordInfo* r = util.AppendRecord(&track);
        r->latitude = latitude;
        r->longitude = 80.19;
        SetText(r->dateText, "08/24/92");
        SetText(r->timeText, "11:30");
        const std::vector<CityApproach> approaches = FindClosestApproaches(track, cities);
        if (std::isnan(latitude)) {
            // A report at no number has no distance: the city has no approach.
            EXPECT_TRUE(approaches.empty());
            util.FreeList(&track);
            continue;
        }
        ASSERT_EQ(approaches.size(), 1u);
        const std::string table = FormatClosestApproaches(approaches);
        EXPECT_NE(table.find("Miami"), std::string::npos) << table;
        // Distances are never negative; the cast used to give the smallest long.
        EXPECT_EQ(table.find('-'), std::string::npos) << table;
        if (std::isfinite(approaches[0].distance) && approaches[0].distance < 1e6) {
            // An ordinary distance is cut to whole miles as before.
            const std::string miles = " " + std::to_string(long(approaches[0].distance)) + " ";
            EXPECT_NE(table.find(miles), std::string::npos) << table;
        }
        util.FreeList(&track);
    }
}

} // namespace
