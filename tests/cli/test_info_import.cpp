#include "model/advisory.h"
#include "model/stormfile.h"
#include "model/stormutil.h"
#include "tests/cli/runtool.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using ToolFiles = ToolFolderTest;

const char* const kAdvisory = "08/24/92 06:00 25.4 76.9 150 27.17\r\n"
                              "08/24/92 14:30 25.5 80.3 140 27.25\r\n"
                              "08/23/92 21:00 25.0 75.0 60 990\n";

TEST_F(ToolFiles, ImportThenInfoPrintsOneLinePerRecordInFileOrder) {
    Write("andrew.txt", kAdvisory);
    const ToolRun import = RunTool({"import-advisory", Path("andrew.txt"), "-o", Path("a.glw")});
    ASSERT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.out, "Wrote 3 records to " + Path("a.glw") + "\n");

    const ToolRun info = RunTool({"info", Path("a.glw")});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out, "1: 08/24/92 06:00 AM  25.4N 76.9W  hurricane  wind 150 mph  pressure "
                        "27.17  moving UNKNOWN 0  key 9208240600\n"
                        "2: 08/24/92 2:30 PM  25.5N 80.3W  hurricane  wind 140 mph  pressure "
                        "27.25  moving UNKNOWN 0  key 9208241430\n"
                        "3: 08/23/92 9:00 PM  25N 75W  tropical storm  wind 60 mph  pressure "
                        "990  moving UNKNOWN 0  key 9208232100\n");
}

TEST_F(ToolFiles, ImportWritesWhatTheProgramsOwnImportBuilds) {
    Write("andrew.txt", kAdvisory);
    ASSERT_EQ(RunTool({"import-advisory", Path("andrew.txt"), "--output", Path("a.glw")}).status,
              0);
    const TrackPtr track = ParseAdvisoryText(kAdvisory);
    EXPECT_EQ(Read("a.glw"), WriteStormBytes(track.get()));
}

TEST_F(ToolFiles, JsonHasTheRecordKeysAndFullPrecision) {
    CStormUtil util;
    CoordInfo* last = nullptr;
    CoordInfo* r = util.AppendRecord(&last);
    r->longitude = 0.1 + 0.2; // 0.30000000000000004
    r->latitude = 25.5;
    r->stormType = 1;
    r->direction = 16;
    r->travelSpeed = -3;
    r->windSpeed = 60;
    r->pressure = 1.0 / 3.0;
    SetText(r->dateText, "08/24/92");
    SetText(r->timeText, "say \"hi\"\\\t\xE9");
    r->isPM = 1;
    r->timeKey = 9208242330.0;
    Write("one.glw", WriteStormBytes(r));
    util.FreeList(&last);

    const ToolRun run = RunTool({"info", "--json", Path("one.glw")});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json records = nlohmann::json::parse(run.out);
    const nlohmann::json expected =
        nlohmann::json::parse("[{\"latitudeNorth\": 25.5, \"longitudeEast\": -0.30000000000000004, "
                              "\"stormType\": 1, \"direction\": 16, \"travelSpeed\": -3, "
                              "\"windSpeed\": 60, \"pressure\": 0.3333333333333333, "
                              "\"dateText\": \"08/24/92\", "
                              "\"timeText\": \"say \\\"hi\\\"\\\\\\u0009\\u00e9\", \"isPM\": 1, "
                              "\"timeKey\": 9208242330}]");
    EXPECT_EQ(records, expected) << run.out;
    // Every key once, in this order.
    std::vector<std::string> keys;
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(run.out);
    for (const auto& item : ordered[0].items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"latitudeNorth", "longitudeEast", "stormType",
                                              "direction", "travelSpeed", "windSpeed", "pressure",
                                              "dateText", "timeText", "isPM", "timeKey"}));
}

TEST_F(ToolFiles, EmptyTrack) {
    Write("empty.glw", WriteStormBytes(nullptr));
    const ToolRun json = RunTool({"info", "--json", Path("empty.glw")});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "[]\n");
    const ToolRun text = RunTool({"info", Path("empty.glw")});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "");
    EXPECT_NE(text.err.find("empty"), std::string::npos);
}

TEST_F(ToolFiles, BadFilesExitWithStatusOneAndAMessage) {
    const TrackPtr track = ParseAdvisoryText(kAdvisory);
    const std::string good = WriteStormBytes(track.get());
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty file", "", "Unexpected file format."},
        {"four bytes", std::string("\3\0\0\0", 4), "Unexpected file format."},
        {"cut record", good.substr(0, good.size() - 1), "Unexpected file format."},
        {"negative count", std::string("\3\0\0\0\xff\xff\xff\xff", 8), "Unexpected file format."},
        {"huge count", std::string("\3\0\0\0\xff\xff\xff\x7f", 8) + good.substr(8),
         "Unexpected file format."},
        // Advisory and best-track text are tracks too; other text is not.
        {"plain text", "this is no storm at all\n", "not a storm file"},
    };
    for (const Case& c : cases) {
        Write("bad.glw", c.bytes);
        for (const char* mode : {"", "--json"}) {
            std::vector<std::string> args = {"info"};
            if (*mode)
                args.push_back(mode);
            args.push_back(Path("bad.glw"));
            const ToolRun run = RunTool(args);
            EXPECT_EQ(run.status, 1) << c.what;
            EXPECT_EQ(run.out, "") << c.what;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        }
    }
    const ToolRun missing = RunTool({"info", Path("missing.glw")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("No such file"), std::string::npos);
}

TEST_F(ToolFiles, UsageErrorsExitWithStatusTwo) {
    Write("a.txt", kAdvisory);
    const std::vector<std::vector<std::string>> cases = {
        {"info"},
        {"info", "--bogus", Path("a.txt")},
        {"info", Path("a.txt"), Path("a.txt")},
        {"import-advisory", Path("a.txt")},
        {"import-advisory", "-o", Path("x.glw")},
        {"import-advisory", Path("a.txt"), "-o"},
    };
    for (const auto& args : cases) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_EQ(run.err.rfind("galeplot-tool " + args[0] + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("\nRun 'galeplot-tool " + args[0] + " --help' for its usage.\n"),
                  std::string::npos)
            << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("x.glw")));
    for (const char* command : {"info", "import-advisory"}) {
        const ToolRun help = RunTool({command, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("Usage: galeplot-tool ", 0), 0u) << command;
    }
}

TEST_F(ToolFiles, FailedImportLeavesTheOldStormFile) {
    Write("old.glw", "old contents");
    const ToolRun missing = RunTool({"import-advisory", Path("none.txt"), "-o", Path("old.glw")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(Read("old.glw"), "old contents");
    std::filesystem::create_directory(Path("folder.glw"));
    Write("a.txt", kAdvisory);
    const ToolRun blocked = RunTool({"import-advisory", Path("a.txt"), "-o", Path("folder.glw")});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find("cannot write"), std::string::npos);
}

TEST_F(ToolFiles, RelativePathsAreTakenFromTheWorkingFolder) {
    Write("a.txt", kAdvisory);
    const ToolRun run = RunTool({"import-advisory", "a.txt", "-o", "out.glw"}, m_dir.string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(RunTool({"info", "out.glw"}, m_dir.string()).status, 0);
}

} // namespace
