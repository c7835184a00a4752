// End-to-end checks of the track commands: they run the real galeplot-tool.
#include "model/citytable.h"
#include "model/stormfile.h"
#include "model/stormutil.h"
#include "tests/cli/runtool.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path Fixture(const std::string& name) {
    // Absolute: the tool runs in a folder of its own, and __FILE__ may be relative.
    return fs::absolute(fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "tracks" /
                        name);
}

class TrackCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(testing::TempDir()) /
                ("trackcmd-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    ToolRun Tool(const std::vector<std::string>& args) { return RunTool(args, m_dir.string()); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }

    fs::path m_dir;
};

class HelpTest : public TrackCommandTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HelpTest, EveryCommandHasHelp) {
    const ToolRun run = Tool({GetParam(), "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind(std::string("Usage: galeplot-tool ") + GetParam(), 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Exit status"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Commands, HelpTest,
                         ::testing::Values("list", "convert", "export", "closest"));

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class UsageTest : public TrackCommandTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageTest, BadUsageIsStatus2) {
    const ToolRun run = Tool(GetParam().args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
}

const std::string kIan = Fixture("season2022.hurdat2").string();

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageTest,
    ::testing::Values(
        UsageCase{"ListNoFile", {"list"}}, UsageCase{"ListUnknownOption", {"list", "--fast", kIan}},
        UsageCase{"ConvertNoOutput", {"convert", kIan, "--storm", "AL092022"}},
        UsageCase{"ConvertBothChoices",
                  {"convert", kIan, "--storm", "AL092022", "--name", "IAN", "-o", "x.glw"}},
        UsageCase{"ConvertYearAlone", {"convert", kIan, "--year", "2022", "-o", "x"}},
        UsageCase{"ConvertBadYear",
                  {"convert", kIan, "--name", "IAN", "--year", "MMXXII", "-o", "x"}},
        UsageCase{"ExportNoFormat", {"export", kIan, "-o", "x"}},
        UsageCase{"ExportBadFormat", {"export", kIan, "--format", "kml", "-o", "x"}},
        UsageCase{"ExportBadCentury",
                  {"export", kIan, "--format", "csv", "--century", "nineteen", "-o", "x"}},
        UsageCase{"ClosestTwoFiles", {"closest", kIan, kIan}}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST_F(TrackCommandTest, ListShowsEveryStorm) {
    const ToolRun run = Tool({"list", kIan});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "ID        NAME         YEAR  REPORTS   PEAK WIND (KT)  LOWEST PRESSURE (MB)\n"
              "AL052022  EARL         2022        4               90                   958\n"
              "AL092022  IAN          2022        5              135                   940\n"
              "AL201933  UNNAMED      1933        2               40                     -\n");
    const ToolRun mph = Tool({"list", kIan, "--units=mph"});
    EXPECT_EQ(mph.out.substr(0, mph.out.find('\n', mph.out.find('\n') + 1) + 1),
              "ID        NAME         YEAR  REPORTS  PEAK WIND (MPH)  LOWEST PRESSURE (MB)\n"
              "AL052022  EARL         2022        4              104                   958\n");
}

TEST_F(TrackCommandTest, ListOfABDeckMakesOneReportPerTime) {
    const ToolRun run = Tool({"list", Fixture("bal102023.dat").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("AL102023  IDALIA       2023        6              110"),
              std::string::npos)
        << run.out;
}

TEST_F(TrackCommandTest, ConvertOfSeveralStormsWithoutAChoiceIsRefused) {
    const ToolRun run = Tool({"convert", kIan, "-o", "out.glw"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(kIan + ": the file holds 3 storms"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("AL201933  UNNAMED"), std::string::npos);
    EXPECT_FALSE(fs::exists(Path("out.glw")));
}

TEST_F(TrackCommandTest, ConvertWritesAStormFileTheProgramReads) {
    const ToolRun run = Tool({"convert", kIan, "--name", "ian", "--year", "2022", "-o", "ian.glw"});
    ASSERT_EQ(run.status, 0) << run.err;
    StormReadResult read = ReadStormFile(Path("ian.glw"));
    ASSERT_EQ(read.status, StormReadStatus::ok);
    int count = 0;
    const CoordInfo* landfall = nullptr;
    for (const CoordInfo* r = read.track->head; r != nullptr; r = r->next) {
        if (++count == 4)
            landfall = r;
    }
    EXPECT_EQ(count, 5);
    ASSERT_NE(landfall, nullptr);
    EXPECT_STREQ(landfall->dateText.data(), "09/28/22");
    EXPECT_STREQ(landfall->timeText.data(), "07:05"); // 1905 UTC
    EXPECT_EQ(landfall->isPM, 1);
    EXPECT_EQ(landfall->latitude, 26.7);
    EXPECT_EQ(landfall->longitude, 82.2);
    EXPECT_EQ(landfall->windSpeed, 150);
    EXPECT_EQ(landfall->stormType, 2);
    EXPECT_EQ(landfall->pressure, 941.0);
    EXPECT_EQ(landfall->direction, 1); // due north from 25.7 N 82.3 W
}

struct BadInputCase {
    const char* name;
    const char* text;
    const char* message; // after "PATH:"
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class BadInputTest : public TrackCommandTest, public ::testing::WithParamInterface<BadInputCase> {};

// A refused file leaves the storm file that was there as it was.
TEST_P(BadInputTest, NamesFileAndLineAndWritesNothing) {
    Write("in.txt", GetParam().text);
    Write("out.glw", "keep me");
    const ToolRun run = Tool({"convert", "in.txt", "-o", "out.glw"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("galeplot-tool convert: in.txt:") + GetParam().message + "\n");
    EXPECT_EQ(FileBytes(m_dir / "out.glw"), "keep me");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInputCase{"HeaderCountLies",
                     "AL041992, ANDREW, 3,\n"
                     "19920816, 1800,  , TD, 10.8N,  35.5W,  25, 1010,0,0,0,0,0,0,0,0,0,0,0,0,\n",
                     "1: the header of AL041992 gives 3 data lines, but 1 follow"},
        BadInputCase{"Latitude91",
                     "AL041992, ANDREW, 1,\n"
                     "19920816, 1800,  , TD, 91.0N,  35.5W,  25, 1010,0,0,0,0,0,0,0,0,0,0,0,0,\n",
                     "2: latitude '91.0N' is not 0 to 90 degrees with N or S"},
        BadInputCase{"BDeckWindowsLineEndsCutShort",
                     "AL, 10, 2023082606,   , BEST,   0, 201N,  858W,  30\r\n",
                     "1: a b-deck line has at least 10 fields (up to the pressure), found 9"},
        BadInputCase{"Empty", "", " holds no reports; nothing written"}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) {
        return std::string(info.param.name);
    });

// Storm file -> advisory -> storm file gives back what the advisory form holds.
TEST_F(TrackCommandTest, ExportRoundTripsThroughTheAdvisoryForm) {
    ASSERT_EQ(Tool({"convert", Fixture("andrew1992.hurdat2").string(), "-o", "a.glw"}).status, 0);
    ToolRun run = Tool({"export", "a.glw", "--format", "advisory", "-o", "a.adv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FileBytes(m_dir / "a.adv").substr(0, 33), "08/16/92 18:00 10.8 35.5 29 1010\n");
    ASSERT_EQ(Tool({"convert", "a.adv", "-o", "b.glw"}).status, 0);
    StormReadResult a = ReadStormFile(Path("a.glw"));
    StormReadResult b = ReadStormFile(Path("b.glw"));
    ASSERT_EQ(a.status, StormReadStatus::ok);
    ASSERT_EQ(b.status, StormReadStatus::ok);
    const CoordInfo* x = a.track->head;
    const CoordInfo* y = b.track->head;
    int count = 0;
    for (; x != nullptr && y != nullptr; x = x->next, y = y->next, ++count) {
        EXPECT_STREQ(x->dateText.data(), y->dateText.data());
        EXPECT_EQ(x->timeKey, y->timeKey);
        EXPECT_EQ(x->latitude, y->latitude);
        EXPECT_EQ(x->longitude, y->longitude);
        EXPECT_EQ(x->windSpeed, y->windSpeed);
        EXPECT_EQ(x->pressure, y->pressure);
    }
    EXPECT_EQ(count, 12);
    EXPECT_EQ(x, y); // both ended
}

TEST_F(TrackCommandTest, ExportWritesCsvAndGeoJson) {
    const std::string bdeck = Fixture("bal102023.dat").string();
    ASSERT_EQ(Tool({"export", bdeck, "--format", "csv", "-o", "i.csv"}).status, 0);
    const std::string csv = FileBytes(m_dir / "i.csv");
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "id,name,time,latitudeNorth,longitudeEast,stage,windKt,"
              "pressureMb,category,landfall");
    // One row per fix of the file: the b-deck's radii rows are one fix each.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
    EXPECT_NE(csv.find("\nAL102023,IDALIA,2023-08-30T11:45:00Z,29.8,-83.6,HU,"), std::string::npos)
        << csv;
    ASSERT_EQ(Tool({"export", bdeck, "--format", "geojson", "--output=i.json"}).status, 0);
    const nlohmann::json json = nlohmann::json::parse(FileBytes(m_dir / "i.json"));
    ASSERT_EQ(json["features"].size(), 6u);
    bool landfall = false;
    for (const nlohmann::json& feature : json["features"]) {
        EXPECT_EQ(feature["geometry"]["type"], "Point");
        if (feature["properties"]["time"] == "2023-08-30T11:45:00Z") {
            landfall = true;
            EXPECT_EQ(feature["geometry"]["coordinates"], nlohmann::json::parse("[-83.6, 29.8]"));
        }
    }
    EXPECT_TRUE(landfall) << json;
}

TEST_F(TrackCommandTest, ExportOfABestTrackTakesItsYearsFromTheFile) {
    // The storm file keeps two-digit years; a HURDAT2 file knows 1935 is not 2035.
    const std::string radii = ", -999, -999, -999, -999, -999, -999, -999, -999, -999, -999, "
                              "-999, -999,\n";
    Write("labor.txt", "AL031935,          UNNAMED,      2,\n"
                       "19350902, 0000,  , HU, 24.8N,  80.8W, 160,  892" +
                           radii + "19350902, 0600,  , HU, 25.0N,  81.2W, 160,  892" + radii);
    ASSERT_EQ(Tool({"export", "labor.txt", "--format", "geojson", "-o", "l.json"}).status, 0);
    const nlohmann::json json = nlohmann::json::parse(FileBytes(m_dir / "l.json"));
    EXPECT_EQ(json["features"][0]["properties"]["time"], "1935-09-02T00:00:00Z") << json;
    EXPECT_EQ(json["features"][1]["properties"]["time"], "1935-09-02T06:00:00Z") << json;
    ASSERT_EQ(Tool({"export", "labor.txt", "--format", "csv", "-o", "l.csv"}).status, 0);
    EXPECT_NE(FileBytes(m_dir / "l.csv").find(",1935-09-02T06:00:00Z,"), std::string::npos);
    // A storm file has only the two digits: the century is guessed or given.
    ASSERT_EQ(Tool({"convert", "labor.txt", "-o", "l.glw"}).status, 0);
    ASSERT_EQ(Tool({"export", "l.glw", "--format", "csv", "-o", "g.csv"}).status, 0);
    EXPECT_NE(FileBytes(m_dir / "g.csv").find(",2035-09-02T06:00:00,"), std::string::npos);
    ASSERT_EQ(Tool({"export", "l.glw", "--format", "csv", "--century", "19", "-o", "g.csv"}).status,
              0);
    EXPECT_NE(FileBytes(m_dir / "g.csv").find(",1935-09-02T06:00:00,"), std::string::npos);
}

TEST_F(TrackCommandTest, ClosestListsCitiesNearestFirst) {
    CityFields miami{"Miami", 80.2, 25.8, 1, 1};
    CityFields orleans{"New Orleans", 90.07, 29.95, 0, 1};
    Write("my.cty",
          "[citys]\n" + FormatCityLine(orleans) + FormatCityLine(miami) + "[end citys]\n");
    ASSERT_EQ(Tool({"convert", Fixture("andrew1992.hurdat2").string(), "-o", "a.glw"}).status, 0);
    const ToolRun run = Tool({"closest", "a.glw", "--cities", "my.cty"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "CITY                       MILES  REPORT  DATE      TIME\n"
                       "Miami                          21       9  08/24/92  09:05 A.M.\n"
                       "New Orleans                    89      12  08/26/92  08:30 A.M.\n");
    // Without --cities the city file of the current folder is used.
    const ToolRun missing = Tool({"closest", "a.glw"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind("galeplot-tool closest: citys.cty: ", 0), 0u) << missing.err;
}

} // namespace

namespace {

TEST_F(TrackCommandTest, InfoShowsEveryTrackFormat) {
    const ToolRun bdeck = Tool({"info", Fixture("bal102023.dat").string()});
    EXPECT_EQ(bdeck.status, 0) << bdeck.err;
    EXPECT_EQ(bdeck.out.substr(0, bdeck.out.find('\n')),
              "1: 08/26/23 12:00 AM  18N 86.2W  tropical depression  wind 29 mph  pressure 1006  "
              "moving N 25  key 2308260000");
    const ToolRun many = Tool({"info", kIan});
    EXPECT_EQ(many.status, 1);
    EXPECT_NE(many.err.find("the file holds 3 storms"), std::string::npos) << many.err;
    const ToolRun ian = Tool({"info", "--json", "--storm", "AL092022", kIan});
    EXPECT_EQ(ian.status, 0) << ian.err;
    EXPECT_EQ(nlohmann::json::parse(ian.out).size(), 5u) << ian.out;
    Write("a.adv", "08/24/92 14:30 25.5 80.3 140 27.25\n");
    const ToolRun advisory = Tool({"info", "a.adv"});
    EXPECT_EQ(advisory.status, 0) << advisory.err;
    EXPECT_EQ(advisory.out.rfind("1: 08/24/92 2:30 PM  25.5N 80.3W  hurricane", 0), 0u)
        << advisory.out;
}

TEST_F(TrackCommandTest, RenderDrawsABestTrack) {
    const ToolRun run = Tool({"render", Fixture("andrew1992.hurdat2").string(), "-o", "a.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FileBytes(m_dir / "a.png").substr(1, 3), "PNG");
    const ToolRun bad = Tool({"render", kIan, "-o", "b.png"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("choose one with --storm"), std::string::npos) << bad.err;
}

} // namespace
