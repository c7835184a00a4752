// NHC's archive as published: longitudes written past 180 degrees, a storm
// whose lines are malformed amid good ones, a storm held by two files; read
// by every command that reads best-track files.
#include "tests/cli/runtool.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Fixture(const std::string& name) {
    // Absolute: the tool runs in a folder of its own, and __FILE__ may be relative.
    return std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                     "fixtures" / "tracks" / name)
        .string();
}

const std::string kAl051952 = Fixture("al051952.hurdat2");
const std::string kAndrew = Fixture("andrew1992.hurdat2");

// What a command prints for AL051952, whose last two fixes are 359.1W and 358.4W.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    const char* output; // part of stdout, or of the written file
};

class EveryCommand : public ToolFolderTest {};

TEST_F(EveryCommand, ReadsLongitudesWrittenPast180) {
    const CommandCase cases[] = {
        {"list", {"list", kAl051952}, "AL051952  UNNAMED      1952        4"},
        {"info", {"info", kAl051952}, "43.2N 0.9E"},
        {"near", {"near", "43.5,0.5", "--radius", "100mi", kAl051952}, "AL051952"},
        {"season", {"season", kAl051952, "1952"}, "AL051952"},
        {"convert", {"convert", kAl051952, "-o", "out.glw"}, ""},
        {"export", {"export", kAl051952, "--format", "csv", "-o", "-"}, "43.2,0.9,EX"},
        {"plot", {"plot", kAl051952, "-o", "out.png"}, ""},
    };
    for (const CommandCase& c : cases) {
        const ToolRun run = RunTool(c.args, m_dir.string());
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_NE(run.out.find(c.output), std::string::npos) << c.name << ": " << run.out;
        EXPECT_EQ(run.err.find("skipped"), std::string::npos) << c.name << ": " << run.err;
    }
}

const std::string kRadii =
    " -999, -999, -999, -999, -999, -999, -999, -999, -999, -999, -999, -999,";

std::string Storm(const char* id, const char* name, const char* date, const char* latitude) {
    return std::string(id) + ", " + name + ", 2,\n" + date + ", 0000,  , HU, " + latitude +
           ", 60.0W, 70, -999," + kRadii + "\n" + date + ", 0600,  , HU, 21.0N, 61.0W, 75, -999," +
           kRadii + "\n";
}

TEST_F(EveryCommand, SkipsAMalformedStormInTheMiddleAndSaysSo) {
    Write("archive.txt", Storm("AL011990", "ARTHUR", "19900901", "20.0N") +
                             Storm("AL021990", "BERTHA", "19900910", "95.0N") +
                             Storm("AL031990", "CESAR", "19900920", "20.5N"));
    const std::string warning =
        "archive.txt:5: latitude '95.0N' is not 0 to 90 degrees with N or S; storm AL021990 "
        "skipped\n";
    const CommandCase cases[] = {
        {"list", {"list", "archive.txt"}, "CESAR"},
        {"info", {"info", "archive.txt", "--storm", "AL031990"}, "20.5N"},
        {"near", {"near", "20.5,-60", "--radius", "100mi", "archive.txt"}, "CESAR"},
        {"season", {"season", "archive.txt", "1990"}, "2 tropical or subtropical storms"},
        {"convert", {"convert", "archive.txt", "--storm", "AL011990", "-o", "out.glw"}, ""},
        {"export", {"export", "archive.txt", "--format", "csv", "-o", "-"}, "AL031990,CESAR"},
        {"plot", {"plot", "archive.txt", "--season", "1990", "-o", "out.png"}, ""},
    };
    for (const CommandCase& c : cases) {
        ToolRun run = RunTool(c.args, m_dir.string());
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_NE(run.out.find(c.output), std::string::npos) << c.name << ": " << run.out;
        const std::string prefix = "galeplot-tool " + c.args[0] + ": ";
        EXPECT_EQ(run.err.substr(0, prefix.size() + warning.size()), prefix + warning)
            << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(prefix + "1 malformed storm skipped (--strict refuses them)\n"),
                  std::string::npos)
            << c.name << ": " << run.err;

        std::vector<std::string> strict = c.args;
        strict.push_back("--strict");
        run = RunTool(strict, m_dir.string());
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')).substr(0, run.err.find(";")),
                  prefix + "archive.txt:5: latitude '95.0N' is not 0 to 90 degrees with N or S")
            << c.name << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
    }
}

TEST_F(EveryCommand, NearReadsAStormOfTwoFilesOnce) {
    const ToolRun run =
        RunTool({"near", "25.47,-80.48", "--radius", "50mi", kAndrew, kAndrew}, m_dir.string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 14), "1 storm within") << run.out;
    EXPECT_EQ(run.err, "galeplot-tool near: 1 storm also in later files was read once\n");
}

} // namespace

namespace {

TEST_F(EveryCommand, CapsANameLongerThanTheFirstBytesTheFormatIsToldBy) {
    Write("long.hurdat2", "AL011990, " + std::string(300000, 'N') + ", 1,\n" +
                              "19900101, 0000,  , HU, 20.0N, 60.0W, 70, -999," + kRadii + "\n");
    for (const char* command : {"list", "info", "plot"}) {
        std::vector<std::string> args = {command, "long.hurdat2"};
        if (std::string(command) == "plot")
            args.insert(args.end(), {"-o", "out.svg"});
        const ToolRun run = RunTool(args, m_dir.string());
        EXPECT_EQ(run.status, 0) << command << ": " << run.err;
        EXPECT_EQ(run.err, "galeplot-tool " + std::string(command) +
                               ": long.hurdat2:1: storm name longer than 64 characters; cut to "
                               "its first 64\n")
            << command;
    }
    EXPECT_LT(Read("out.svg").size(), 100000u);
}

} // namespace
