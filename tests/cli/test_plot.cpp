// galeplot-tool plot end to end: what it draws from each kind of source, and
// the bad input it refuses with a message, writing nothing.
#include "model/advisory.h"
#include "model/citytable.h"
#include "model/stormfile.h"
#include "model/stormutil.h"
#include "tests/cli/runtool.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
    return fs::absolute(fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "tracks" /
                        name)
        .string();
}

class Plot : public ToolFolderTest {
protected:
    void SetUp() override {
        ToolFolderTest::SetUp();
        for (const char* name : {"andrew1992-whole.hurdat2", "hugo1989.hurdat2",
                                 "katrina2005.hurdat2", "season2022.hurdat2", "bal102023.dat"})
            fs::copy_file(Fixture(name), m_dir / name);
        const TrackPtr track = ParseAdvisoryText("08/23/92 21:00 25.0 75.0 140 27.17\n"
                                                 "08/24/92 06:00 25.4 76.9 150 27.17\n");
        ASSERT_NE(track, nullptr);
        Write("a.glw", WriteStormBytes(track.get()));
        // A storm whose name is markup and a control character.
        std::string andrew = Read("andrew1992-whole.hurdat2");
        andrew.replace(andrew.find("ANDREW"), 6, "</desc><script>alert(1)</script>A&B\x01");
        Write("markup.hurdat2", andrew);
        Write("my.cty",
              "[citys]\n" + FormatCityLine({"Miami", 80.2, 25.8, 1, 1}) + "[end citys]\n");
    }
};

struct GoodCase {
    const char* name;
    std::vector<std::string> args; // the output is out.png, out.pdf or out.svg
    const char* output;
    std::string starts;
};

TEST_F(Plot, DrawsEveryKindOfSource) {
    const GoodCase cases[] = {
        {"one storm", {"andrew1992-whole.hurdat2", "-o", "out.png"}, "out.png", "\x89PNG"},
        {"several files and storms",
         {"hugo1989.hurdat2", "season2022.hurdat2", "katrina2005.hurdat2", "--storm", "AL111989",
          "--storm=al092022", "--storm", "AL122005", "-o", "out.pdf"},
         "out.pdf",
         "%PDF-"},
        {"a season",
         {"season2022.hurdat2", "--season", "2022", "-o", "out.svg"},
         "out.svg",
         "<?xml"},
        {"a name that is markup, as SVG", {"markup.hurdat2", "-o", "out.svg"}, "out.svg", "<?xml"},
        {"by name",
         {"season2022.hurdat2", "--name", "ian", "--year", "2022", "-o", "out.png"},
         "out.png",
         "\x89PNG"},
        {"a b-deck",
         {"bal102023.dat", "-o", "out.png", "--projection", "platecarree"},
         "out.png",
         "\x89PNG"},
        {"a storm file",
         {"a.glw", "-o", "out.png", "--scale", "2", "--size", "600x400"},
         "out.png",
         "\x89PNG"},
        {"with cities",
         {"andrew1992-whole.hurdat2", "--cities", "my.cty", "-o", "out.pdf"},
         "out.pdf",
         "%PDF-"},
        {"across 180",
         {"a.glw", "-o", "out.png", "--region", "160/-150/10/50"},
         "out.png",
         "\x89PNG"},
    };
    for (const GoodCase& c : cases) {
        std::vector<std::string> args{"plot"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = RunTool(args, m_dir.string());
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(Read(c.output).substr(0, c.starts.size()), c.starts) << c.name;
        fs::remove(m_dir / c.output);
    }
}

TEST_F(Plot, TakesATitleAndTheLabelsAsked) {
    struct Case {
        const char* labels;
        bool name, date;
    } cases[] = {{"none", false, false}, {"names", true, false}, {"all", true, true}};
    for (const Case& c : cases) {
        const ToolRun run = RunTool({"plot", "andrew1992-whole.hurdat2", "--labels", c.labels,
                                     "--title", "Andrew over Florida", "-o", "out.svg"},
                                    m_dir.string());
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string svg = Read("out.svg");
        EXPECT_NE(svg.find(">Andrew over Florida<"), std::string::npos) << c.labels;
        EXPECT_EQ(svg.find(">Hurricane ANDREW 1992<"), std::string::npos) << c.labels;
        EXPECT_EQ(svg.find(">ANDREW<") != std::string::npos, c.name) << c.labels;
        EXPECT_EQ(svg.find(">17 Aug<") != std::string::npos, c.date) << c.labels;
    }
}

TEST_F(Plot, WritesTheWorldFileBesideThePng) {
    const ToolRun run = RunTool(
        {"plot", "andrew1992-whole.hurdat2", "-o", "andrew.png", "--world-file", "--scale", "2"},
        m_dir.string());
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(Read("andrew.pgw"));
    std::vector<double> values;
    for (double v; lines >> v;)
        values.push_back(v);
    ASSERT_EQ(values.size(), 6u);
    // Square pixels, no rotation, metres of Web Mercator around the Atlantic.
    EXPECT_GT(values[0], 0);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 0);
    EXPECT_DOUBLE_EQ(values[3], -values[0]);
    EXPECT_LT(values[4], -8e6);
    EXPECT_GT(values[5], 4e6);
}

// The picture and its world file are written both or neither.
TEST_F(Plot, AWorldFileThatCannotBeWrittenLeavesThePictureAsItWas) {
    Write("dd.png", "old picture");
    fs::create_directory(m_dir / "dd.pgw");
    const ToolRun run = RunTool(
        {"plot", "andrew1992-whole.hurdat2", "--world-file", "-o", "dd.png"}, m_dir.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "galeplot-tool plot: cannot write dd.pgw: Is a directory\n");
    EXPECT_EQ(Read("dd.png"), "old picture");
}

TEST_F(Plot, AStormGivenAgainIsDrawnOnce) {
    const ToolRun run = RunTool({"plot", "andrew1992-whole.hurdat2", "--storm", "AL041992",
                                 "--storm", "al041992", "--storm=AL041992", "-o", "out.svg"},
                                m_dir.string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(Read("out.svg").find("<title>Hurricane ANDREW 1992</title>"), std::string::npos);
}

struct BadCase {
    const char* name;
    std::vector<std::string> args; // after "plot"; the output, when named, is out.png
    int status;
    std::string err; // what stderr starts with
};

TEST_F(Plot, RefusesBadInputAndWritesNothing) {
    const std::string u = "galeplot-tool plot: ";
    const BadCase cases[] = {
        {"no such source", {"nosuch.txt", "-o", "out.png"}, 1, u + "nosuch.txt: "},
        {"not a track file",
         {"out.txt", "-o", "out.png"},
         1,
         u + "out.txt: not a storm file, advisory file, HURDAT2, ATCF b-deck, IBTrACS file or NHC "
             "forecast advisory"},
        {"storm not in the file",
         {"season2022.hurdat2", "--storm", "AL991999", "-o", "out.png"},
         1,
         u + "no storm AL991999 in the given files"},
        {"empty season",
         {"season2022.hurdat2", "--season", "1950", "-o", "out.png"},
         1,
         u + "no storm of 1950 in the given files"},
        {"several storms, no choice",
         {"season2022.hurdat2", "-o", "out.png"},
         1,
         u + "season2022.hurdat2"},
        {"a storm chosen from a storm file",
         {"a.glw", "--storm", "AL041992", "-o", "out.png"},
         1,
         u + "a.glw: a storm file holds one storm"},
        {"region west equals east",
         {"a.glw", "--region", "-80/-80/10/40", "-o", "out.png"},
         2,
         u + "--region: west (W) and east (E) must differ"},
        {"region south above north",
         {"a.glw", "--region", "-100/-60/40/10", "-o", "out.png"},
         2,
         u + "--region: south (S) must lie below north (N)"},
        {"region past the pole",
         {"a.glw", "--region", "-100/-60/10/95", "-o", "out.png"},
         2,
         u + "--region: latitudes lie between -90 and 90"},
        {"region past 180",
         {"a.glw", "--region", "-200/-60/10/40", "-o", "out.png"},
         2,
         u + "--region: longitudes lie between -180 and 180"},
        {"region not four numbers",
         {"a.glw", "--region", "-100/-60/10", "-o", "out.png"},
         2,
         u + "--region wants W/E/S/N"},
        {"size over the limit",
         {"a.glw", "--size", "20000x900", "-o", "out.png"},
         2,
         u + "--size wants WIDTHxHEIGHT"},
        {"size not a size",
         {"a.glw", "--size", "big", "-o", "out.png"},
         2,
         u + "--size wants WIDTHxHEIGHT"},
        {"scale over the limit",
         {"a.glw", "--scale", "5", "-o", "out.png"},
         2,
         u + "--scale wants a number from 0.5 to 4"},
        {"size times scale over the limit",
         {"a.glw", "--size", "9000x900", "--scale", "2", "-o", "out.png"},
         2,
         u + "--size times --scale is over 16384 pixels a side"},
        {"no output", {"a.glw"}, 2, u + "give the picture to write"},
        {"unknown picture kind",
         {"a.glw", "-o", "out.jpg"},
         2,
         u + "the output must end in .png, .pdf or .svg"},
        {"world file over the picture itself",
         {"a.glw", "--format", "png", "-o", "out.pgw", "--world-file"},
         2,
         u + "--world-file writes out.pgw beside the picture: the picture needs another name"},
        {"world file of a PDF",
         {"a.glw", "-o", "out.pdf", "--world-file"},
         2,
         u + "--world-file goes with a .png output file"},
        {"season and storm",
         {"season2022.hurdat2", "--season", "2022", "--storm", "AL092022", "-o", "out.png"},
         2,
         u + "--season draws every storm of a year"},
        {"unknown projection",
         {"a.glw", "--projection", "robinson", "-o", "out.png"},
         2,
         u + "--projection is mercator or platecarree"},
        {"no source", {"-o", "out.png"}, 2, u + "give at least one SOURCE"},
        {"unknown labels",
         {"a.glw", "--labels", "some", "-o", "out.png"},
         2,
         u + "--labels is none, names or all, not 'some'"},
        {"empty title", {"a.glw", "--title", "", "-o", "out.png"}, 2, u + "--title needs a text"},
    };
    Write("out.txt", "this is no track\n");
    for (const BadCase& c : cases) {
        std::vector<std::string> args{"plot"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = RunTool(args, m_dir.string());
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.name;
        for (const char* output : {"out.png", "out.pdf", "out.jpg", "out.pgw"})
            EXPECT_FALSE(fs::exists(m_dir / output)) << c.name << " wrote " << output;
    }
}

} // namespace
