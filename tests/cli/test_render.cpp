#include "model/advisory.h"
#include "model/stormfile.h"
#include "model/stormutil.h"
#include "tests/cli/runtool.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class Render : public ToolFolderTest {
protected:
    void SetUp() override {
        ToolFolderTest::SetUp();
        const TrackPtr track = ParseAdvisoryText("08/23/92 21:00 25.0 75.0 140 27.17\n"
                                                 "08/24/92 06:00 25.4 76.9 150 27.17\n"
                                                 "08/24/92 14:30 25.5 80.3 140 27.25\n");
        ASSERT_NE(track, nullptr);
        Write("andrew.glw", WriteStormBytes(track.get()));
    }
    // Width and height from a PNG's header.
    std::pair<unsigned, unsigned> PngSize(const std::string& name) const {
        const std::string png = Read(name);
        if (png.size() < 24 || png.compare(1, 3, "PNG") != 0)
            return {0, 0};
        auto be32 = [&](std::size_t at) {
            return (unsigned(static_cast<unsigned char>(png[at])) << 24) |
                   (unsigned(static_cast<unsigned char>(png[at + 1])) << 16) |
                   (unsigned(static_cast<unsigned char>(png[at + 2])) << 8) |
                   unsigned(static_cast<unsigned char>(png[at + 3]));
        };
        return {be32(16), be32(20)};
    }
};

} // namespace

TEST_F(Render, PngIsTheWindowSizeOrTheStretchedSize) {
    const ToolRun plain = RunTool({"render", "andrew.glw", "-o", "map.png"}, m_dir.string());
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(PngSize("map.png"), std::make_pair(1024u, 768u));
    const ToolRun sized =
        RunTool({"render", "andrew.glw", "-o", "big.png", "--size", "1920x1080", "--record", "2"},
                m_dir.string());
    EXPECT_EQ(sized.status, 0) << sized.err;
    EXPECT_EQ(PngSize("big.png"), std::make_pair(1920u, 1080u));
    const ToolRun dense =
        RunTool({"render", "andrew.glw", "-o", "dense.png", "--size", "1024x768", "--scale", "2"},
                m_dir.string());
    EXPECT_EQ(dense.status, 0) << dense.err;
    EXPECT_EQ(PngSize("dense.png"), std::make_pair(2048u, 1536u));
}

TEST_F(Render, PdfIsThePrintedPageWithTextAsText) {
    const ToolRun run = RunTool({"render", "andrew.glw", "-o", "page.pdf"}, m_dir.string());
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string pdf = Read("page.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("/Font"), std::string::npos);
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class RenderRefuses : public Render, public ::testing::WithParamInterface<BadCase> {};

TEST_P(RenderRefuses, WithTheRightStatusAndNoOutput) {
    Write("notes.txt", "not a storm\n");
    const ToolRun run = RunTool(GetParam().args, m_dir.string());
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_FALSE(run.err.empty());
    EXPECT_FALSE(std::filesystem::exists(Path("out.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderRefuses,
    ::testing::Values(
        BadCase{"noOutput", {"render", "andrew.glw"}, 2},
        BadCase{"recordZero", {"render", "andrew.glw", "-o", "out.png", "--record", "0"}, 2},
        BadCase{"recordBeyond", {"render", "andrew.glw", "-o", "out.png", "--record", "4"}, 1},
        BadCase{"badSize", {"render", "andrew.glw", "-o", "out.png", "--size", "0x10"}, 2},
        BadCase{"badScale", {"render", "andrew.glw", "-o", "out.png", "--scale", "0"}, 2},
        BadCase{"scaleBeyondTheBound",
                {"render", "andrew.glw", "-o", "out.png", "--size", "9000x10", "--scale", "2"},
                2},
        BadCase{"badSuffix", {"render", "andrew.glw", "-o", "out.gif"}, 2},
        BadCase{"notAStorm", {"render", "notes.txt", "-o", "out.png"}, 1},
        BadCase{"missingStorm", {"render", "none.glw", "-o", "out.png"}, 1},
        BadCase{
            "badCities", {"render", "andrew.glw", "-o", "out.png", "--cities", "notes.txt"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Render, HelpDescribesTheCommand) {
    const ToolRun run = RunTool({"render", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--record N"), std::string::npos);
}
