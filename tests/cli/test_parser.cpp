// The one command-line parser of galeplot-tool: every command takes
// --opt=value, reports bad usage in one form, and reads and writes "-".
#include "model/advisory.h"
#include "model/citytable.h"
#include "model/stormfile.h"
#include "model/stormutil.h"
#include "tests/cli/runtool.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
    // Absolute: the tool runs in a folder of its own, and __FILE__ may be relative.
    return fs::absolute(fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "tracks" /
                        name)
        .string();
}

const std::string kSeason = Fixture("season2022.hurdat2");
const char kAdvisory[] = "08/23/92 21:00 25.0 75.0 140 27.17\n"
                         "08/24/92 06:00 25.4 76.9 150 27.17\n"
                         "08/24/92 14:30 25.5 80.3 140 27.25\n";
const std::string kStormSignature("\3\0\0\0", 4);

struct ParserCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;   // what stdout starts with
    std::string err;   // what stderr starts with ("" when it must stay empty)
    const char* input; // the file on standard input, or null
    friend void PrintTo(const ParserCase& c, std::ostream* os) { *os << c.name; }
};

class Parser : public ToolFolderTest, public ::testing::WithParamInterface<ParserCase> {
protected:
    void SetUp() override {
        ToolFolderTest::SetUp();
        const TrackPtr track = ParseAdvisoryText(kAdvisory);
        ASSERT_NE(track, nullptr);
        Write("a.glw", WriteStormBytes(track.get()));
        Write("a.adv", kAdvisory);
        Write("my.cty",
              "[citys]\n" + FormatCityLine({"Miami", 80.2, 25.8, 1, 1}) + "[end citys]\n");
        fs::copy_file(kSeason, m_dir / "season.txt");
    }
};

TEST_P(Parser, Case) {
    const ParserCase& c = GetParam();
    const ToolRun run = RunTool(c.args, m_dir.string(), c.input ? c.input : "");
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << run.out.substr(0, 200);
    if (c.err.empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
}

std::string Usage(const std::string& command, const std::string& message) {
    return "galeplot-tool " + command + ": " + message + "\nRun 'galeplot-tool " + command +
           " --help' for its usage.\n";
}

ParserCase Unknown(const char* name, const std::string& command) {
    return {name,
            {command, "--no-such=1", "a.glw"},
            2,
            "",
            Usage(command, "unknown option '--no-such'"),
            nullptr};
}

const std::string kPng = "\x89PNG";

INSTANTIATE_TEST_SUITE_P(
    Commands, Parser,
    ::testing::Values(
        // --opt=value is the same as --opt value.
        ParserCase{
            "infoEquals", {"info", "--storm=AL092022", kSeason}, 0, "1: 09/23/22", "", nullptr},
        ParserCase{"convertEquals",
                   {"convert", kSeason, "--name=ian", "--year=2022", "--output=i.glw"},
                   0,
                   "i.glw: 5 reports",
                   "",
                   nullptr},
        ParserCase{"exportEquals",
                   {"export", "a.glw", "--format=advisory", "--output=-"},
                   0,
                   "08/23/92 21:00 25 75 140 27.17\n",
                   "",
                   nullptr},
        ParserCase{
            "closestEquals", {"closest", "a.glw", "--cities=my.cty"}, 0, "CITY ", "", nullptr},
        ParserCase{"importEquals",
                   {"import-advisory", "a.adv", "--output=b.glw"},
                   0,
                   "Wrote 3 records to b.glw\n",
                   "",
                   nullptr},
        ParserCase{"renderEquals",
                   {"render", "a.glw", "--output=-", "--record=2", "--size=64x48"},
                   0,
                   kPng,
                   "",
                   nullptr},
        ParserCase{"plotEquals",
                   {"plot", "a.glw", "--output=-", "--size=300x200", "--projection=platecarree"},
                   0,
                   kPng,
                   "",
                   nullptr},
        // One form for bad usage: the command, the message, the pointer to --help.
        Unknown("plotUnknown", "plot"), Unknown("infoUnknown", "info"),
        Unknown("listUnknown", "list"), Unknown("convertUnknown", "convert"),
        Unknown("exportUnknown", "export"), Unknown("closestUnknown", "closest"),
        Unknown("importUnknown", "import-advisory"), Unknown("renderUnknown", "render"),
        Unknown("nearUnknown", "near"), Unknown("seasonUnknown", "season"),
        Unknown("forecastUnknown", "forecast"), Unknown("placesUnknown", "places"),
        Unknown("liveUnknown", "live"), Unknown("exposureUnknown", "exposure"),
        // A place with a negative latitude is an argument too.
        ParserCase{"nearNegativePlace",
                   {"near", "-33.9,151.2", "--radius=50km", "season.txt"},
                   0,
                   "0 storms within 50 km of 33.9S 151.2E\n",
                   "",
                   nullptr},
        ParserCase{"missingValue",
                   {"render", "a.glw", "-o"},
                   2,
                   "",
                   Usage("render", "missing value after '-o'"),
                   nullptr},
        ParserCase{"givenTwice",
                   {"convert", "a.glw", "-o", "x.glw", "--output=y.glw"},
                   2,
                   "",
                   Usage("convert", "option '--output' given twice"),
                   nullptr},
        ParserCase{"unitsUnknown",
                   {"season", "season.txt", "2022", "--units=knots"},
                   2,
                   "",
                   Usage("season", "--units 'knots' is not kt, mph or kmh"),
                   nullptr},
        ParserCase{"renderWithoutOutput",
                   {"render", "a.glw"},
                   2,
                   "",
                   Usage("render", "give the picture to write with -o OUT.png or -o OUT.pdf"),
                   nullptr},
        // A negative number is an argument, not an option: here a file name.
        ParserCase{"negativeNumber",
                   {"info", "-33.9,151.2"},
                   1,
                   "",
                   "galeplot-tool info: -33.9,151.2: No such file",
                   nullptr},
        // A leading control byte is an argument like any other: no crash.
        ParserCase{"leadingControlByte",
                   {"info", "\x01"
                            "0"},
                   1,
                   "",
                   "galeplot-tool info: ?0: No such file",
                   nullptr},
        ParserCase{"controlByteValue",
                   {"near",
                    "\x01"
                    "0",
                    "--radius",
                    "\x01"
                    "9",
                    "season.txt"},
                   2,
                   "",
                   "galeplot-tool near: ",
                   nullptr},
        ParserCase{"afterDoubleDash",
                   {"list", "--", "--help"},
                   1,
                   "",
                   "galeplot-tool list: --help: No such file",
                   nullptr},
        // "-" is standard input; -o - is standard output, the summary then on stderr.
        ParserCase{"infoFromStdin", {"info", "-"}, 0, "1: 08/23/92 9:00 PM", "", "a.glw"},
        ParserCase{"listFromStdin", {"list", "-"}, 0, "ID ", "", "season.txt"},
        ParserCase{
            "closestFromStdin", {"closest", "-", "--cities", "my.cty"}, 0, "CITY ", "", "a.adv"},
        ParserCase{"convertToStdout",
                   {"convert", "-", "-o", "-"},
                   0,
                   kStormSignature,
                   "standard output: 3 reports from the advisory file standard input\n",
                   "a.adv"},
        ParserCase{"importToStdout",
                   {"import-advisory", "a.adv", "-o", "-"},
                   0,
                   kStormSignature,
                   "Wrote 3 records to standard output\n",
                   nullptr},
        ParserCase{"exportCsvToStdout",
                   {"export", "-", "--format", "csv", "-o", "-"},
                   0,
                   "report,",
                   "",
                   "a.glw"},
        ParserCase{"exportGeoJsonToStdout",
                   {"export", "a.glw", "--format", "geojson", "-o", "-"},
                   0,
                   "{",
                   "",
                   nullptr},
        ParserCase{"renderPngToStdout", {"render", "-", "-o", "-"}, 0, kPng, "", "a.glw"},
        ParserCase{"plotSvgFromStdinToStdout",
                   {"plot", "-", "--format", "svg", "-o", "-"},
                   0,
                   "<?xml",
                   "",
                   "a.glw"},
        ParserCase{"renderPdfToStdout",
                   {"render", "a.glw", "--format", "pdf", "-o", "-"},
                   0,
                   "%PDF-",
                   "",
                   nullptr}),
    [](const ::testing::TestParamInfo<ParserCase>& info) { return std::string(info.param.name); });

} // namespace
