// The archive questions end to end: near, season and forecast on the track
// fixtures, the IBTrACS file made from them and forecast advisories; and the
// other commands on IBTrACS and forecast advisories.
#include "tests/cli/runtool.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& folder, const std::string& name) {
    // Absolute: the tool runs in a folder of its own, and __FILE__ may be relative.
    return fs::absolute(fs::path(__FILE__).parent_path().parent_path() / "fixtures" / folder / name)
        .string();
}

const std::string kAndrew = Fixture("tracks", "andrew1992.hurdat2");
const std::string kSeason = Fixture("tracks", "season2022.hurdat2");
const std::string kIbtracs = Fixture("tracks", "ibtracs-fixtures.csv");
const std::string kIan = Fixture("forecast", "ian2022-23.tcm");
const std::string kMadeline = Fixture("forecast", "madeline2022-12.tcm");

class ArchiveTest : public ToolFolderTest {
protected:
    void SetUp() override {
        ToolFolderTest::SetUp();
        Write("citys.cty", "[citys]\n"
                           "Homestead                80.48     25.47     1         1         \n"
                           "Fort Myers               81.87     26.64     1         1         \n"
                           "[end citys]\n");
    }
};

TEST_F(ArchiveTest, NearFindsAndrewAtHomesteadInEveryFormat) {
    for (const std::string& file : {kAndrew, kIbtracs}) {
        const ToolRun run = RunTool({"near", "25.47,-80.48", "--radius", "50mi", file}, m_dir);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.substr(0, 45), "1 storm within 50 mi of 25.5N 80.5W\nID       ");
        EXPECT_NE(run.out.find("ANDREW        1992"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("1992-08-24T09:"), std::string::npos) << run.out;
    }
}

TEST_F(ArchiveTest, NearByCityNameInJsonAndCsv) {
    ToolRun run =
        RunTool({"near", "fort myers", "--radius", "80km", kSeason, kAndrew, "--json"}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["place"], nlohmann::json::parse("{\"name\": \"Fort Myers\", "
                                                   "\"latitudeNorth\": 26.64, "
                                                   "\"longitudeEast\": -81.87}"));
    EXPECT_EQ(json["unit"], "km");
    ASSERT_EQ(json["storms"].size(), 1u) << run.out;
    EXPECT_EQ(json["storms"][0]["id"], "AL092022");
    EXPECT_EQ(json["storms"][0]["name"], "IAN");
    EXPECT_EQ(json["storms"][0]["year"], 2022);
    EXPECT_EQ(json["storms"][0]["time"].get<std::string>().substr(0, 11), "2022-09-28T");
    run = RunTool({"near", "26.64,-81.87", "--radius=100nm", kSeason, "--csv", "--min-category=4"},
                  m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "id,name,year,distanceNm,time,latitudeNorth,longitudeEast,windKt,category,"
              "maxWindInsideKt,maxCategoryInside");
    EXPECT_NE(run.out.find("\nAL092022,IAN,2022,"), std::string::npos) << run.out;
}

TEST_F(ArchiveTest, TheLargestRadiusInEachUnitHoldsTheWholeGlobe) {
    // Sydney is half a world from every Atlantic storm.
    for (const char* radius : {"12450mi", "20037km", "20000km", "10819nm", "1.2e4 mi"}) {
        const ToolRun run = RunTool({"near", "-33.9,151.2", "--radius", radius, kSeason}, m_dir);
        ASSERT_EQ(run.status, 0) << radius << ": " << run.err;
        EXPECT_NE(run.out.find("IAN"), std::string::npos) << radius << ": " << run.out;
    }
}

TEST_F(ArchiveTest, NearFiltersByYearsMonthsAndCategory) {
    const std::vector<std::vector<std::string>> none = {
        {"--years", "1990-2000"}, {"--months", "10-12"}, {"--min-category", "5"}};
    for (const std::vector<std::string>& filter : none) {
        std::vector<std::string> args = {"near", "26.64,-81.87", "--radius", "100mi", kSeason};
        args.insert(args.end(), filter.begin(), filter.end());
        const ToolRun run = RunTool(args, m_dir);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.substr(0, 16), "0 storms within ") << filter[0];
    }
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string err; // what stderr starts with
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class ArchiveBad : public ArchiveTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ArchiveBad, SaysWhyAndWritesNothing) {
    const BadCase& c = GetParam();
    const ToolRun run = RunTool(c.args, m_dir);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename(), "citys.cty");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ArchiveBad,
    ::testing::Values(
        BadCase{"RadiusWithoutUnit",
                {"near", "25,-80", "--radius", "50", kAndrew},
                2,
                "galeplot-tool near: radius '50' has no unit: give mi (statute miles), nm "
                "(nautical miles) or km, as in 50mi\n"},
        BadCase{"RadiusOfAnUnknownUnit",
                {"near", "25,-80", "--radius", "50ft", kAndrew},
                2,
                "galeplot-tool near: radius '50ft' has an unknown unit"},
        BadCase{"RadiusOverHalfTheEarth",
                {"near", "25,-80", "--radius", "99999999mi", kAndrew},
                2,
                "galeplot-tool near: radius '99999999mi' is over 12450 mi, half the earth's "
                "circumference and the largest useful radius\n"},
        BadCase{"RadiusInKilometresOverHalfTheEarth",
                {"near", "25,-80", "--radius", "20038km", kAndrew},
                2,
                "galeplot-tool near: radius '20038km' is over 20037 km"},
        BadCase{"RadiusInNauticalMilesOverHalfTheEarth",
                {"near", "25,-80", "--radius", "10820 NM", kAndrew},
                2,
                "galeplot-tool near: radius '10820 NM' is over 10819 nm"},
        BadCase{"RadiusBeyondEveryNumber",
                {"near", "25,-80", "--radius", "1e400km", kAndrew},
                2,
                "galeplot-tool near: radius '1e400km' is not a number: give mi"},
        BadCase{"RadiusOfNoNumber",
                {"near", "25,-80", "--radius", "far mi", kAndrew},
                2,
                "galeplot-tool near: radius 'far mi' is not a number"},
        BadCase{"RadiusOfZero",
                {"near", "25,-80", "--radius", "0km", kAndrew},
                2,
                "galeplot-tool near: radius '0km' is not a distance above 0"},
        BadCase{"NoRadius", {"near", "25,-80", kAndrew}, 2, "galeplot-tool near: give the radius"},
        BadCase{"PlaceThatIsNoCityNorAPlace",
                {"near", "Kee West", "--radius", "50mi", kAndrew},
                1,
                "galeplot-tool near: place 'Kee West' is neither LAT,LON, a city of citys.cty, "
                "nor a place the tool knows: no place is named 'Kee West'; the nearest "
                "spellings: 'Key West, FL'"},
        BadCase{"PlaceOffTheGlobe",
                {"near", "95,-80", "--radius", "50mi", kAndrew},
                2,
                "galeplot-tool near: place '95,-80' is not LAT,LON"},
        BadCase{"CategoryOutOfRange",
                {"near", "25,-80", "--radius", "50mi", "--min-category", "6", kAndrew},
                2,
                "galeplot-tool near: --min-category is 0"},
        BadCase{"BadArchive",
                {"near", "25,-80", "--radius", "50mi", Fixture("forecast", "cut.tcm")},
                1,
                "galeplot-tool near: "},
        BadCase{"SeasonOfNoYear",
                {"season", kSeason, "twenty"},
                2,
                "galeplot-tool season: YEAR 'twenty' is not a year"},
        BadCase{"ForecastCutInTheMiddle",
                {"forecast", Fixture("forecast", "cut.tcm")},
                1,
                "galeplot-tool forecast: " + Fixture("forecast", "cut.tcm") +
                    ":52: the forecast has no MAX WIND line\n"},
        BadCase{"ForecastBeyondThePole",
                {"forecast", Fixture("forecast", "latitude95.tcm")},
                1,
                "galeplot-tool forecast: " + Fixture("forecast", "latitude95.tcm") +
                    ":46: latitude '95.0N' is not 0 to 90 degrees with N or S\n"},
        BadCase{"ForecastWithoutItsTime",
                {"forecast", Fixture("forecast", "notime.tcm")},
                1,
                "galeplot-tool forecast: " + Fixture("forecast", "notime.tcm") +
                    ":52: the forecast has no valid time (DD/HHMMZ)\n"},
        BadCase{"ConvertOfACutForecast",
                {"convert", Fixture("forecast", "cut.tcm"), "-o", "cut.glw"},
                1,
                "galeplot-tool convert: "},
        BadCase{"ExportOfACutForecast",
                {"export", Fixture("forecast", "cut.tcm"), "--format", "geojson", "-o", "c.json"},
                1,
                "galeplot-tool export: "}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(ArchiveTest, SeasonCountsAceAndRows) {
    for (const std::string& file : {kSeason, kIbtracs}) {
        const ToolRun run = RunTool({"season", file, "2022"}, m_dir);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(": 2 tropical or subtropical storms, 2 hurricanes, 1 major "
                               "hurricane; ACE 3.2\n"),
                  std::string::npos)
            << run.out;
        // Ian's ACE by hand: 65 kt at 26/00 and 135 kt at 28/12 count, so
        // (65^2 + 135^2) / 10^4 = 2.245; Earl's 35 and 90 kt give 0.9325.
        EXPECT_NE(run.out.find("IAN           2022-09-23T06:00Z  2022-09-30T18:05Z   135    4"
                               "     940     2.2          2\n"),
                  std::string::npos)
            << run.out;
    }
    const ToolRun mph = RunTool({"season", kSeason, "2022", "--units", "mph"}, m_dir);
    EXPECT_NE(mph.out.find("LAST (UTC)          MPH  CAT"), std::string::npos) << mph.out;
    EXPECT_NE(mph.out.find("2022-09-30T18:05Z   155    4"), std::string::npos) << mph.out;
    const ToolRun json = RunTool({"season", kSeason, "2022", "--json"}, m_dir);
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"ace\": 3.1775,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"first\": \"2022-09-02T12:00Z\""), std::string::npos);
}

TEST_F(ArchiveTest, ForecastPrintsWhatWasRead) {
    ToolRun run = RunTool({"forecast", kIan}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string head =
        "HURRICANE IAN (AL092022), forecast/advisory 23, issued 2022-09-28T09:00Z\n";
    EXPECT_EQ(run.out.substr(0, head.size()), head);
    EXPECT_NE(run.out.find("  72  2022-10-01T06:00Z  33.3N 81.2W      35     45   TS  INLAND\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\nCone radii: the table of 2022 for AL (NHC cone radii of 2022"),
              std::string::npos)
        << run.out;
    // No table of 2022 gives the eastern Pacific: the one of 2020 does, and says so.
    run = RunTool({"forecast", kMadeline}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.out.find("\nDissipated by 2022-09-23T00:00Z, after the last forecast (line 36)\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\nCone radii: the table of 2020 for EP, not of the advisory's own year "
                           "2022 (no table of it is known for EP) ("),
              std::string::npos)
        << run.out;
    run = RunTool({"forecast", kMadeline, "--json"}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["present"]["time"], "2022-09-21T03:00Z");
    EXPECT_EQ(json["present"]["latitudeNorth"], 21.9);
    EXPECT_EQ(json["present"]["longitudeEast"], -112.1);
    EXPECT_EQ(json["present"]["windKt"], 40);
    EXPECT_EQ(json["dissipates"], true);
    EXPECT_EQ(json["dissipatedBy"], "2022-09-23T00:00Z");
    EXPECT_EQ(json["coneSeason"], 2020);
    EXPECT_EQ(json["coneOwnYear"], false);
    EXPECT_EQ(json["coneSource"].get<std::string>().substr(0, 22), "NHC cone radii of 2020");
}

TEST_F(ArchiveTest, OtherCommandsTakeIbtracsAndForecasts) {
    ToolRun run = RunTool({"list", kIbtracs}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("1992229N11324 ANDREW"), std::string::npos) << run.out;
    run =
        RunTool({"convert", kIbtracs, "--name", "andrew", "--year", "1992", "-o", "a.glw"}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "a.glw: 12 reports from the IBTrACS " + kIbtracs + "\n");
    run = RunTool({"convert", kIan, "-o", "ian.glw"}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ian.glw: 9 reports from the NHC forecast advisory " + kIan + "\n");
    run = RunTool({"list", kIan}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("AL092022  IAN"), std::string::npos) << run.out;
    run = RunTool({"export", kIan, "--format", "geojson", "-o", "ian.json"}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string json = Read("ian.json");
    EXPECT_NE(json.find("\"kind\": \"cone\", \"hours\": 120"), std::string::npos);
    EXPECT_NE(json.find("\"kind\": \"cone\", \"hours\": 72"), std::string::npos);
    EXPECT_NE(json.find("{\"kind\": \"forecast\", \"hour\": 72, \"time\": \"2022-10-01T06:00Z\""),
              std::string::npos)
        << json.substr(0, 400);
    EXPECT_NE(json.find("\"coordinates\": [-81.2, 33.3]"), std::string::npos);
    EXPECT_NE(json.find("\"category\": \"4\", \"letter\": \"M\", \"remark\": \"NEAR THE COAST\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"letter\": \"L\", \"remark\": \"POST-TROP/INLAND\""), std::string::npos);
    EXPECT_EQ(json.find("dissipatedBy"), std::string::npos);
    run = RunTool({"export", kMadeline, "--format", "geojson", "-o", "madeline.json"}, m_dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(Read("madeline.json").find(", \"dissipatedBy\": \"2022-09-23T00:00Z\"},"),
              std::string::npos)
        << Read("madeline.json").substr(0, 300);
}

} // namespace
