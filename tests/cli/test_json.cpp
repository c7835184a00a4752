// Every JSON the tool writes parses as JSON, and text from files that are not
// UTF-8 reaches it decoded, never as raw bytes.
#include "model/advisory.h"
#include "model/stormfile.h"
#include "tests/cli/runtool.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The 2022 season with Ian renamed to a name written in Windows-1252 ("JOSé").
std::string SeasonWithEightBitName() {
    std::string text = FileBytes(ToolFixture("tracks", "season2022.hurdat2"));
    const std::string from = "  IAN,";
    text.replace(text.find(from), from.size(), "JOS\xE9,");
    return text;
}

struct JsonCase {
    const char* name;
    std::vector<std::string> args;
    std::string pointer;  // a JSON pointer into the output, or empty
    nlohmann::json value; // what it points at
    friend void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.name; }
};

class JsonOutput : public ToolFolderTest, public ::testing::WithParamInterface<JsonCase> {
protected:
    void SetUp() override {
        ToolFolderTest::SetUp();
        Write("season.txt", SeasonWithEightBitName());
        const TrackPtr track = ParseAdvisoryText("08/23/92 21:00 25.0 75.0 140 27.17\n"
                                                 "08/24/92 06:00 25.4 76.9 150 27.17\n");
        ASSERT_NE(track, nullptr);
        Write("a.glw", WriteStormBytes(track.get()));
    }
};

TEST_P(JsonOutput, ParsesAsJson) {
    const JsonCase& c = GetParam();
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
        if (arg.starts_with("fixture:"))
            arg = ToolFixture("forecast", arg.substr(8));
    }
    const ToolRun run = RunTool(args, m_dir.string());
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json json;
    ASSERT_NO_THROW(json = nlohmann::json::parse(run.out)) << run.out.substr(0, 300);
    if (!c.pointer.empty()) {
        EXPECT_EQ(json.at(nlohmann::json::json_pointer(c.pointer)), c.value) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, JsonOutput,
    ::testing::Values(
        JsonCase{
            "season", {"season", "season.txt", "2022", "--json"}, "/storms/1/name", "JOS\u00e9"},
        JsonCase{"near",
                 {"near", "26.6,-81.9", "--radius", "80km", "season.txt", "--json"},
                 "/storms/0/name",
                 "JOS\u00e9"},
        JsonCase{"info", {"info", "a.glw", "--json"}, "/0/longitudeEast", -75.0},
        JsonCase{"infoOfBestTrack",
                 {"info", "season.txt", "--storm", "AL092022", "--json"},
                 "/0/latitudeNorth",
                 14.8},
        JsonCase{"forecast", {"forecast", "fixture:ian2022-23.tcm", "--json"}, "", nullptr},
        JsonCase{"forecastDissipating",
                 {"forecast", "fixture:madeline2022-12.tcm", "--json"},
                 "",
                 nullptr},
        JsonCase{"exportStormFile",
                 {"export", "a.glw", "--format", "geojson", "-o", "-"},
                 "/type",
                 "FeatureCollection"},
        JsonCase{"exportBestTrackPoints",
                 {"export", "season.txt", "--format", "geojson", "-o", "-", "--storm", "AL092022"},
                 "/features/0/properties/name",
                 "JOS\u00e9"},
        JsonCase{"exportBestTrackLines",
                 {"export", "season.txt", "--format", "geojson", "--lines", "-o", "-"},
                 "/features/1/properties/name",
                 "JOS\u00e9"},
        JsonCase{"places", {"places", "Key West", "--json"}, "/places/0/latitudeNorth", 24.5552},
        JsonCase{"exportForecast",
                 {"export", "fixture:ian2022-23.tcm", "--format", "geojson", "-o", "-"},
                 "/type",
                 "FeatureCollection"}),
    [](const ::testing::TestParamInfo<JsonCase>& info) { return std::string(info.param.name); });

// Tables and CSV decode the same text the same way.
TEST_F(JsonOutput, TextAndCsvShowTheDecodedName) {
    const ToolRun season = RunTool({"season", "season.txt", "2022"}, m_dir.string());
    EXPECT_NE(season.out.find("JOS\xC3\xA9 "), std::string::npos) << season.out;
    const ToolRun csv =
        RunTool({"near", "26.6,-81.9", "--radius", "80km", "season.txt", "--csv"}, m_dir.string());
    EXPECT_NE(csv.out.find("\nAL092022,JOS\xC3\xA9,2022,"), std::string::npos) << csv.out;
    const ToolRun list = RunTool({"list", "season.txt"}, m_dir.string());
    EXPECT_NE(list.out.find("\nAL092022  JOS\xC3\xA9 "), std::string::npos) << list.out;
}

} // namespace
