// The text commands start without Qt: only plot and render, which paint, load
// Qt's libraries (in the drawing program the tool hands them to). Nor do they
// load libcurl when they fetch nothing.
#include "tests/cli/runtool.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The dynamic loader names every library it loads on stderr.
ToolRun RunTracingLibraries(const std::vector<std::string>& args, const std::string& dir) {
    setenv("LD_DEBUG", "libs", 1);
    ToolRun run = RunTool(args, dir);
    unsetenv("LD_DEBUG");
    return run;
}

class LibrariesTest : public ToolFolderTest {};

TEST_F(LibrariesTest, TextCommandsLoadNoQtLibrary) {
    const std::string andrew = ToolFixture("tracks", "andrew1992.hurdat2");
    const std::string season = ToolFixture("tracks", "season2022.hurdat2");
    const std::string ian = ToolFixture("forecast", "ian2022-23.tcm");
    Write("citys.cty", "[citys]\n"
                       "Homestead                80.48     25.47     1         1         \n"
                       "[end citys]\n");
    ASSERT_EQ(RunTool({"convert", andrew, "--on-map", "-o", "andrew.glw"}, m_dir).status, 0);
    const std::vector<std::vector<std::string>> commands = {
        {"near", "25.47,-80.48", "--radius", "50mi", andrew},
        {"season", season, "2022"},
        {"list", season},
        {"export", "andrew.glw", "--format", "csv", "-o", "andrew.csv"},
        {"info", "andrew.glw"},
        {"convert", andrew, "--on-map", "-o", "again.glw"},
        {"closest", "andrew.glw"},
        {"forecast", ian},
    };
    for (const std::vector<std::string>& args : commands) {
        const ToolRun run = RunTracingLibraries(args, m_dir.string());
        EXPECT_EQ(run.status, 0) << args[0] << ": "
                                 << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000
                                                                         : 0);
        // The trace itself shows that the loader was asked (a run without it
        // proves nothing).
        EXPECT_NE(run.err.find("libc.so"), std::string::npos) << args[0];
        EXPECT_EQ(run.err.find("libQt6"), std::string::npos) << args[0] << " loads Qt";
        // libcurl is loaded by the first fetch only.
        EXPECT_EQ(run.err.find("libcurl"), std::string::npos) << args[0] << " loads libcurl";
    }
}

TEST_F(LibrariesTest, DrawingCommandsStillPaint) {
    const std::string andrew = ToolFixture("tracks", "andrew1992.hurdat2");
    const ToolRun run = RunTracingLibraries({"plot", andrew, "-o", "andrew.png"}, m_dir.string());
    ASSERT_EQ(run.status, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_NE(run.err.find("libQt6Gui"), std::string::npos);
    EXPECT_EQ(Read("andrew.png").substr(1, 3), "PNG");
}

} // namespace
