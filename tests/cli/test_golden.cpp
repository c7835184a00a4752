// Every command's whole output on small fixtures, against the expected output
// checked in under tests/cli/golden/ (one file a case: the exit status, then
// stdout, then stderr). After a change meant to alter an output, run
//     GALEPLOT_UPDATE_GOLDEN=1 build/tests/cli/test_cli --gtest_filter='Golden*'
// and review the difference of the expected files before committing it.
#include "tests/cli/runtool.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path GoldenFolder() {
    return fs::absolute(fs::path(__FILE__).parent_path() / "golden");
}

struct GoldenCase {
    const char* name; // the expected file is golden/NAME.txt
    std::vector<std::string> args;
    friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
};

class Golden : public ToolFolderTest, public ::testing::WithParamInterface<GoldenCase> {
protected:
    void SetUp() override {
        ToolFolderTest::SetUp();
        for (const auto& entry : fs::directory_iterator(GoldenFolder() / "inputs"))
            fs::copy_file(entry.path(), m_dir / entry.path().filename());
        const std::pair<const char*, const char*> shared[] = {
            {"tracks/season2022.hurdat2", "season.hurdat2"},
            {"tracks/bal102023.dat", "idalia.dat"},
            {"tracks/ibtracs-fixtures.csv", "ibtracs.csv"},
            {"forecast/ian2022-23.tcm", "ian.tcm"},
        };
        for (const auto& [from, to] : shared) {
            const fs::path path(from);
            fs::copy_file(ToolFixture(path.parent_path().string(), path.filename().string()),
                          m_dir / to);
        }
        ASSERT_EQ(
            RunTool({"import-advisory", "andrew.adv", "-o", "andrew.glw"}, m_dir.string()).status,
            0);
    }
};

// A picture is not compared byte for byte (the map is drawn by others' code
// and fonts): its kind and size are.
std::string PictureSummary(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 4, "\x89PNG") != 0)
        return "not a PNG\n";
    const auto big = [&bytes](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return "PNG " + std::to_string(big(16)) + "x" + std::to_string(big(20)) + "\n";
}

TEST_P(Golden, MatchesTheExpectedOutput) {
    const GoldenCase& c = GetParam();
    const ToolRun run = RunTool(c.args, m_dir.string());
    std::string got = "status " + std::to_string(run.status) + "\n--- stdout\n" + run.out +
                      "--- stderr\n" + run.err;
    if (fs::exists(m_dir / "out.png"))
        got += "--- out.png\n" + PictureSummary(FileBytes(m_dir / "out.png"));
    const fs::path expected = GoldenFolder() / (std::string(c.name) + ".txt");
    if (std::getenv("GALEPLOT_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(expected, std::ios::binary) << got;
        return;
    }
    ASSERT_TRUE(fs::exists(expected)) << expected << " is missing; got:\n" << got;
    EXPECT_EQ(got, FileBytes(expected))
        << "for: galeplot-tool " << ::testing::PrintToString(c.args);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Golden,
    ::testing::Values(
        GoldenCase{"info", {"info", "andrew.glw"}},
        GoldenCase{"info-json", {"info", "--json", "andrew.glw"}},
        GoldenCase{"info-besttrack-kt",
                   {"info", "season.hurdat2", "--storm", "AL052022", "--units", "kt"}},
        GoldenCase{"import-advisory", {"import-advisory", "andrew.adv", "-o", "out.glw"}},
        GoldenCase{"list", {"list", "season.hurdat2"}},
        GoldenCase{"list-ibtracs-mph", {"list", "ibtracs.csv", "--units", "mph"}},
        GoldenCase{"convert", {"convert", "idalia.dat", "-o", "out.glw"}},
        GoldenCase{"export-advisory", {"export", "andrew.glw", "--format", "advisory", "-o", "-"}},
        GoldenCase{"export-csv-stormfile", {"export", "andrew.glw", "--format", "csv", "-o", "-"}},
        GoldenCase{"export-geojson-stormfile",
                   {"export", "andrew.glw", "--format", "geojson", "-o", "-"}},
        GoldenCase{"export-csv-besttrack",
                   {"export", "season.hurdat2", "--format", "csv", "--season", "2022", "-o", "-"}},
        GoldenCase{"export-geojson-besttrack",
                   {"export", "idalia.dat", "--format", "geojson", "-o", "-"}},
        GoldenCase{"export-lines",
                   {"export", "season.hurdat2", "--format", "geojson", "--lines", "-o", "-"}},
        GoldenCase{"export-forecast", {"export", "ian.tcm", "--format", "geojson", "-o", "-"}},
        GoldenCase{"near", {"near", "26.6,-81.9", "--radius", "100mi", "season.hurdat2"}},
        GoldenCase{"near-json",
                   {"near", "26.6,-81.9", "--radius", "80km", "season.hurdat2", "--json"}},
        GoldenCase{"near-csv-mph",
                   {"near", "Miami", "--cities", "cities.cty", "--radius", "200nm",
                    "season.hurdat2", "--csv", "--units", "mph"}},
        GoldenCase{"season", {"season", "season.hurdat2", "2022"}},
        GoldenCase{"season-json", {"season", "season.hurdat2", "2022", "--json"}},
        GoldenCase{"forecast", {"forecast", "ian.tcm"}},
        GoldenCase{"forecast-json-kmh", {"forecast", "ian.tcm", "--json", "--units", "kmh"}},
        GoldenCase{"closest", {"closest", "andrew.glw", "--cities", "cities.cty"}},
        GoldenCase{"exposure", {"exposure", "season.hurdat2", "ian.tcm", "--cities", "cities.cty"}},
        GoldenCase{"exposure-json", {"exposure", "ian.tcm", "--place", "26.64,-81.87", "--json"}},
        GoldenCase{"places", {"places", "Key West"}},
        GoldenCase{"render", {"render", "andrew.glw", "--size", "64x48", "-o", "out.png"}},
        GoldenCase{
            "plot",
            {"plot", "season.hurdat2", "--season", "2022", "--size", "300x200", "-o", "out.png"}},
        GoldenCase{"usage", {"near", "26.6,-81.9", "season.hurdat2"}}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            c = c == '-' ? '_' : c;
        return name;
    });

} // namespace
