// export of best-track storms: a row or Point per fix with the file's own
// stage, knots, category and landfall flag, of any selection; a LineString
// per storm with its summary in a file of its own.
#include "tests/cli/runtool.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kRadii = ", -999, -999, -999, -999, -999, -999, -999, -999, -999, -999, -999, "
                           "-999,\n";

// A subtropical storm at hurricane strength, then a tropical landfall, then
// the storm gone extratropical at 70 kt.
const std::string kStages = "AL182012,            SANDY,      4,\n"
                            "20121022, 1800,  , SS, 13.5N,  78.0W,  70,  998" +
                            kRadii + "20121025, 0525, L, HU, 18.9N,  76.4W,  100,  954" + kRadii +
                            "20121029, 2330, L, EX, 39.4N,  74.4W,  70,  945" + kRadii +
                            "20121031, 1200,  , LO, 41.0N,  80.0W,  25, -999" + kRadii;

class ExportTest : public ToolFolderTest {
protected:
    void SetUp() override {
        ToolFolderTest::SetUp();
        Write("sandy.txt", kStages);
    }
    ToolRun Export(std::vector<std::string> args) {
        args.insert(args.begin(), "export");
        args.insert(args.end(), {"-o", "-"});
        return RunTool(args, m_dir.string());
    }
};

TEST_F(ExportTest, CsvHasTheColumnsAndTheStagesOwnCategories) {
    const ToolRun run = Export({"sandy.txt", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TextLines(run.out),
              (std::vector<std::string>{
                  "id,name,time,latitudeNorth,longitudeEast,stage,windKt,pressureMb,category,"
                  "landfall",
                  "AL182012,SANDY,2012-10-22T18:00:00Z,13.5,-78,SS,70,998,,false",
                  "AL182012,SANDY,2012-10-25T05:25:00Z,18.9,-76.4,HU,100,954,3,true",
                  "AL182012,SANDY,2012-10-29T23:30:00Z,39.4,-74.4,EX,70,945,,true",
                  "AL182012,SANDY,2012-10-31T12:00:00Z,41,-80,LO,25,,,false"}));
    const ToolRun kmh = Export({"sandy.txt", "--format=csv", "--units", "kmh"});
    EXPECT_NE(TextLines(kmh.out)[0].find(",stage,windKmh,pressureMb,"), std::string::npos)
        << kmh.out;
    EXPECT_NE(kmh.out.find(",HU,185,954,3,"), std::string::npos) << kmh.out;
}

TEST_F(ExportTest, GeoJsonPointsCarryTheSameFields) {
    const ToolRun run = Export({"sandy.txt", "--format", "geojson"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(run.out);
    ASSERT_EQ(json["features"].size(), 4u);
    for (const auto& feature : json["features"])
        EXPECT_EQ(feature["geometry"]["type"], "Point");
    const auto& landfall = json["features"][2];
    EXPECT_EQ(landfall["properties"],
              nlohmann::ordered_json::parse(
                  R"({"id": "AL182012", "name": "SANDY", "time": "2012-10-29T23:30:00Z",
                      "latitudeNorth": 39.4, "longitudeEast": -74.4, "stage": "EX",
                      "windKt": 70, "pressureMb": 945, "category": null, "landfall": true})"));
    EXPECT_EQ(landfall["geometry"]["coordinates"], nlohmann::json::parse("[-74.4, 39.4]"));
    EXPECT_EQ(json["features"][3]["properties"]["pressureMb"], nullptr);
}

TEST_F(ExportTest, LinesHoldOneLineStringPerStormWithItsSummary) {
    const ToolRun run = Export({ToolFixture("tracks", "season2022.hurdat2"), "--format", "geojson",
                                "--lines", "--season", "2022"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    ASSERT_EQ(json["features"].size(), 2u);
    const nlohmann::json& ian = json["features"][1];
    EXPECT_EQ(ian["geometry"]["type"], "LineString");
    EXPECT_EQ(ian["geometry"]["coordinates"].size(), 5u);
    EXPECT_EQ(ian["properties"], nlohmann::json::parse(R"({"id": "AL092022", "name": "IAN",
        "year": 2022, "peakWindKt": 135, "lowestPressureMb": 940, "ace": 2.245, "fixes": 5})"));
}

struct SelectionCase {
    const char* name;
    std::vector<std::string> selection;
    std::vector<std::string> ids; // of the rows, in order, one per storm
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

class ExportSelection : public ExportTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ExportSelection, TakesTheStormsChosen) {
    std::vector<std::string> args = {ToolFixture("tracks", "season2022.hurdat2"), "--format",
                                     "csv"};
    args.insert(args.end(), GetParam().selection.begin(), GetParam().selection.end());
    const ToolRun run = Export(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> ids;
    const std::vector<std::string> lines = TextLines(run.out);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string id = lines[i].substr(0, lines[i].find(','));
        if (ids.empty() || ids.back() != id)
            ids.push_back(id);
    }
    EXPECT_EQ(ids, GetParam().ids) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ExportSelection,
    ::testing::Values(
        SelectionCase{"wholeFile", {}, {"AL052022", "AL092022", "AL201933"}},
        SelectionCase{"storm", {"--storm", "al092022"}, {"AL092022"}},
        SelectionCase{"nameAndYear", {"--name", "earl", "--year", "2022"}, {"AL052022"}},
        SelectionCase{"season", {"--season", "1933"}, {"AL201933"}},
        SelectionCase{"near", {"--near", "26.6,-81.9", "--radius", "50mi"}, {"AL092022"}},
        SelectionCase{"nearNothing", {"--near", "-33.9,151.2", "--radius", "50mi"}, {}}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(ExportTest, RefusesWhatDoesNotApply) {
    struct Refusal {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    Write("a.adv", "08/24/92 14:30 25.5 80.3 140 27.25\n");
    const Refusal refusals[] = {
        {{"sandy.txt", "--format", "csv", "--lines"}, 2, "--lines goes with --format geojson"},
        {{"sandy.txt", "--format", "advisory", "--units", "kt"},
         2,
         "the advisory format holds mph; --units goes with csv and geojson"},
        {{"a.adv", "--format", "csv", "--season", "1992"},
         2,
         "--season goes with the CSV or GeoJSON of a best-track file"},
        {{"sandy.txt", "--format", "csv", "--radius", "50mi"},
         2,
         "--radius goes with --near PLACE"},
        {{"sandy.txt", "--format", "csv", "--storm", "AL012012"},
         1,
         "sandy.txt: no storm AL012012 in the file; nothing written"},
    };
    for (const Refusal& r : refusals) {
        const ToolRun run = Export(r.args);
        EXPECT_EQ(run.status, r.status) << r.message;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "galeplot-tool export: " + r.message);
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
