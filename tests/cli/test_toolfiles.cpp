// What galeplot-tool does with odd inputs and outputs: an output that is its
// own input, a standard output that fails, pipes and FIFOs, hostile text.
#include "model/advisory.h"
#include "model/citytable.h"
#include "model/stormfile.h"
#include "model/stormutil.h"
#include "tests/cli/runtool.h"

#include <atomic>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char kAdvisory[] = "08/23/92 21:00 25.0 75.0 140 27.17\n"
                         "08/24/92 06:00 25.4 76.9 150 27.17\n"
                         "08/24/92 14:30 25.5 80.3 140 27.25\n";
const std::string kRadii = ", -999, -999, -999, -999, -999, -999, -999, -999, -999, -999, "
                           "-999, -999,\n";

const char kBDeckCrLf[] = "AL, 10, 2023082606,   , BEST,   0, 201N,  858W,  30, 1004, TD,\r\n"
                          "AL, 10, 2023082612,   , BEST,   0, 208N,  855W,  35, 1000, TS,\r\n";
// Three reports, the first two off the map (9.5 N and 40 W).
const std::string kOffMap = "AL081989, HUGO, 3,\n"
                            "19890910, 1800,  , TD,  9.5N,  30.0W,  25, 1010" +
                            kRadii + "19890911, 0000,  , TS, 13.0N,  40.0W,  35, 1008" + kRadii +
                            "19890917, 0600,  , HU, 17.5N,  64.0W, 120,  940" + kRadii;

class ToolFileCase : public ToolFolderTest {
protected:
    void SetUp() override {
        ToolFolderTest::SetUp();
        const TrackPtr track = ParseAdvisoryText(kAdvisory);
        ASSERT_NE(track, nullptr);
        m_storm = WriteStormBytes(track.get());
        Write("s.glw", m_storm);
        Write("a.adv", kAdvisory);
        Write("c.cty", "[citys]\n" + FormatCityLine({"Miami", 80.2, 25.8, 1, 1}) + "[end citys]\n");
        Write("two.txt",
              "AL041992, ANDREW, 1,\n19920824, 0905, L, HU, 25.5N,  80.3W, 150,  922" + kRadii +
                  "AL092022, IAN, 1,\n20220928, 1905, L, HU, 26.7N, 82.2W, 130, 941" + kRadii);
    }
    ToolRun Tool(const std::vector<std::string>& args, const std::string& input = "",
                 const std::string& output = "") {
        return RunTool(args, m_dir.string(), input, output);
    }
    std::string m_storm;
};

// An output that is the same file as an input is refused, through any name.
struct SameFileCase {
    const char* name;
    std::vector<std::string> args;
    const char* input; // the file that must stay as it was
    const char* stdinFile;
    friend void PrintTo(const SameFileCase& c, std::ostream* os) { *os << c.name; }
};

class OutputOverInput : public ToolFileCase, public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(OutputOverInput, IsRefusedAndTheInputStays) {
    fs::create_symlink("s.glw", m_dir / "link.glw");
    fs::create_hard_link(m_dir / "a.adv", m_dir / "hard.adv");
    // Track files whose names are those of world files that plot makes.
    fs::copy_file(m_dir / "two.txt", m_dir / "storm.pgw");
    fs::create_symlink("two.txt", m_dir / "other.pgw");
    const std::string before = Read(GetParam().input);
    const ToolRun run = Tool(GetParam().args, GetParam().stdinFile ? GetParam().stdinFile : "");
    EXPECT_EQ(run.status, 2) << run.err;
    const std::string command = GetParam().args[0];
    EXPECT_EQ(run.err.rfind("galeplot-tool " + command + ": the output ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(" is the same file as the input "), std::string::npos) << run.err;
    EXPECT_EQ(Read(GetParam().input), before);
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputOverInput,
    ::testing::Values(
        SameFileCase{"convertSameName",
                     {"convert", "two.txt", "--name", "IAN", "-o", "two.txt"},
                     "two.txt",
                     nullptr},
        SameFileCase{"exportOtherPath",
                     {"export", "s.glw", "--format", "csv", "-o", "./s.glw"},
                     "s.glw",
                     nullptr},
        SameFileCase{
            "convertThroughSymlink", {"convert", "s.glw", "-o", "link.glw"}, "s.glw", nullptr},
        SameFileCase{"importThroughHardLink",
                     {"import-advisory", "a.adv", "-o", "hard.adv"},
                     "a.adv",
                     nullptr},
        SameFileCase{"renderOverItsCities",
                     {"render", "s.glw", "--cities", "c.cty", "--format", "png", "-o", "c.cty"},
                     "c.cty",
                     nullptr},
        SameFileCase{
            "plotWorldFileOverItsSource",
            {"plot", "storm.pgw", "--storm", "AL041992", "--world-file", "-o", "storm.png"},
            "storm.pgw",
            nullptr},
        SameFileCase{"plotWorldFileThroughSymlink",
                     {"plot", "two.txt", "--storm", "AL041992", "--world-file", "-o", "other.png"},
                     "two.txt",
                     nullptr},
        SameFileCase{"plotWorldFileOverItsCities",
                     {"plot", "two.txt", "--storm", "AL041992", "--cities", "storm.pgw",
                      "--world-file", "-o", "storm.png"},
                     "storm.pgw",
                     nullptr},
        SameFileCase{"convertStdinOverItself", {"convert", "-", "-o", "s.glw"}, "s.glw", "s.glw"}),
    [](const auto& info) { return std::string(info.param.name); });

// A FIFO as the output is written in place, but one that no process reads is
// an error at once, never a wait.
TEST_F(ToolFileCase, AFifoThatNoProcessReadsIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(Path("pipe.csv").c_str(), 0600), 0);
    const ToolRun run = Tool({"export", "s.glw", "--format", "csv", "-o", "pipe.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "galeplot-tool export: cannot write pipe.csv: no process is reading FIFO\n");
    EXPECT_TRUE(fs::is_fifo(m_dir / "pipe.csv"));
}

// Standard output is checked like any output file.
class FailingStdout : public ToolFileCase,
                      public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(FailingStdout, GivesAMessageAndStatus1) {
    const ToolRun run = Tool(GetParam(), "", "/dev/full");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("standard output: No space left on device"), std::string::npos)
        << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FailingStdout,
    ::testing::Values(std::vector<std::string>{"info", "s.glw"},
                      std::vector<std::string>{"info", "--json", "s.glw"},
                      std::vector<std::string>{"list", "two.txt"},
                      std::vector<std::string>{"closest", "s.glw", "--cities", "c.cty"},
                      std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
                      std::vector<std::string>{"render", "--help"},
                      std::vector<std::string>{"export", "s.glw", "--format", "csv", "-o", "-"},
                      std::vector<std::string>{"convert", "s.glw", "-o", "-"},
                      std::vector<std::string>{"render", "s.glw", "--size", "32x24", "-o", "-"}));

// A FIFO fed by another thread, as `<(cat file)` or a pipe gives it.
class Fifo {
public:
    Fifo(const fs::path& path, std::string bytes) : m_path(path.string()) {
        EXPECT_EQ(mkfifo(m_path.c_str(), 0600), 0);
        m_writer = std::thread([this, bytes] {
            const int fd = open(m_path.c_str(), O_WRONLY);
            if (fd < 0)
                return;
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<std::size_t>(n);
            }
            close(fd);
        });
    }
    ~Fifo() {
        // A reader that never came leaves the writer waiting: open the FIFO once.
        const int fd = open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
        m_writer.join();
        if (fd >= 0)
            close(fd);
    }

private:
    std::string m_path;
    std::thread m_writer;
};

struct StreamCase {
    const char* name;
    std::vector<std::string> args; // "FIFO" stands for the FIFO's name
    bool onStdin;
    const char* content; // the name of a file of the set-up
    std::string out;     // what stdout starts with
    friend void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }
};

class Streams : public ToolFileCase, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(Streams, AreReadToTheEndLikeFiles) {
    const Fifo fifo(m_dir / "fifo", Read(GetParam().content));
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args) {
        if (a == "FIFO")
            a = Path("fifo");
    }
    const ToolRun run = Tool(args, GetParam().onStdin ? Path("fifo") : "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, GetParam().out.size()), GetParam().out) << run.out;
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Streams,
    ::testing::Values(
        StreamCase{"stormFileOnStdin", {"info", "-"}, true, "s.glw", "1: 08/23/92 9:00 PM"},
        StreamCase{"stormFileAsFifo", {"info", "FIFO"}, false, "s.glw", "1: 08/23/92 9:00 PM"},
        StreamCase{"advisoryAsFifo", {"info", "FIFO"}, false, "a.adv", "1: 08/23/92 9:00 PM"},
        StreamCase{"advisoryOnStdin", {"info", "--json", "-"}, true, "a.adv", "[\n  {"},
        StreamCase{"renderFromFifo",
                   {"render", "FIFO", "--size", "32x24", "-o", "-"},
                   false,
                   "s.glw",
                   "\x89PNG"},
        StreamCase{
            "citiesFromFifo", {"closest", "s.glw", "--cities", "FIFO"}, false, "c.cty", "CITY "},
        StreamCase{"bestTrackOnStdin", {"list", "-"}, true, "two.txt", "ID "}),
    [](const auto& info) { return std::string(info.param.name); });

// What the tool says when it cannot do what it was asked.
struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string err; // all of stderr
    friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

class Messages : public ToolFileCase, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(Messages, SayWhatWentWrong) {
    fs::create_directory(m_dir / "adir");
    Write("huge.txt", "AL041992, ANDREW, 99999999999,\n19920824, 0905, L, HU, 25.5N,  80.3W, 150, "
                      " 922" +
                          kRadii);
    Write("short.adv", "08/24/92 14:30 25.5 80.3 140 27.25\n08/24/92 15:30 25.5 80.3\n");
    Write("wind.adv", "08/24/92 14:30 25.5 80.3 65546 27.25\n");
    Write("time.adv", "08/24/92 24:00 25.5 80.3 140 27.25\n");
    Write("notes.txt", "Storm notes here\n");
    Write("empty.txt", "");
    Write("crlf.dat", kBDeckCrLf);
    Write("off.txt", kOffMap);
    Write("far.txt",
          "AL081989, HUGO, 1,\n19890910, 1800,  , TD,  9.5N,  30.0W,  25, 1010" + kRadii);
    const ToolRun run = Tool(GetParam().args);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_FALSE(fs::exists(m_dir / "x.glw") && GetParam().status != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Messages,
    ::testing::Values(
        MessageCase{"renderMissingCities",
                    {"render", "s.glw", "--cities", "missing.cty", "-o", "x.png"},
                    1,
                    "galeplot-tool render: missing.cty: No such file or directory\n"},
        MessageCase{
            "plotMissingCities",
            {"plot", "two.txt", "--storm", "AL041992", "--cities", "missing.cty", "-o", "x.png"},
            1,
            "galeplot-tool plot: missing.cty: No such file or directory\n"},
        MessageCase{"exportEmptyToCsv",
                    {"export", "empty.txt", "--format", "csv", "-o", "x.glw"},
                    1,
                    "galeplot-tool export: empty.txt: holds no reports; nothing written\n"},
        MessageCase{"exportEmptyToGeoJson",
                    {"export", "empty.txt", "--format", "geojson", "-o", "x.glw"},
                    1,
                    "galeplot-tool export: empty.txt: holds no reports; nothing written\n"},
        MessageCase{"exportEmptyToAdvisory",
                    {"export", "empty.txt", "--format", "advisory", "-o", "x.glw"},
                    1,
                    "galeplot-tool export: empty.txt: holds no reports; nothing written\n"},
        MessageCase{"convertEmpty",
                    {"convert", "empty.txt", "-o", "x.glw"},
                    1,
                    "galeplot-tool convert: empty.txt: holds no reports; nothing written\n"},
        MessageCase{"renderADirectory",
                    {"render", "adir", "-o", "x.png"},
                    1,
                    "galeplot-tool render: adir: Is a directory\n"},
        // Its first bytes decide: nothing past them is read.
        MessageCase{"plotADeviceThatNeverEnds",
                    {"plot", "/dev/zero", "-o", "x.png"},
                    1,
                    "galeplot-tool plot: /dev/zero: not a storm file, advisory file, HURDAT2, "
                    "ATCF b-deck, IBTrACS file or NHC forecast advisory\n"},
        MessageCase{"sizeOverTheLimit",
                    {"render", "s.glw", "--size", "20000x100", "-o", "x.png"},
                    2,
                    "galeplot-tool render: --size wants WIDTHxHEIGHT from 1x1 to 16384x16384, "
                    "e.g. 1920x1080\nRun 'galeplot-tool render --help' for its usage.\n"},
        MessageCase{"absurdHeaderCount",
                    {"list", "huge.txt"},
                    1,
                    "galeplot-tool list: huge.txt:1: number of data lines '99999999999' is too "
                    "large for a storm (at most 2147483647)\n"},
        MessageCase{"importTwoFieldsShort",
                    {"import-advisory", "short.adv", "-o", "x.glw"},
                    1,
                    "galeplot-tool import-advisory: short.adv:2: an advisory line has six fields "
                    "(date, time, latitude, longitude, wind, pressure), found 4\n"},
        MessageCase{"importWindTooBig",
                    {"import-advisory", "wind.adv", "-o", "x.glw"},
                    1,
                    "galeplot-tool import-advisory: wind.adv:1: wind '65546' is not a whole number "
                    "of mph from 0 to 32767\n"},
        MessageCase{"importAHurdat2File",
                    {"import-advisory", "two.txt", "-o", "x.glw"},
                    1,
                    "galeplot-tool import-advisory: two.txt: a HURDAT2 best-track file, not an "
                    "advisory file; 'galeplot-tool convert two.txt -o STORM.glw' reads it\n"},
        MessageCase{"importABDeck",
                    {"import-advisory", "crlf.dat", "-o", "x.glw"},
                    1,
                    "galeplot-tool import-advisory: crlf.dat: an ATCF b-deck file, not an advisory "
                    "file; 'galeplot-tool convert crlf.dat -o STORM.glw' reads it\n"},
        MessageCase{"importText",
                    {"import-advisory", "notes.txt", "-o", "x.glw"},
                    1,
                    "galeplot-tool import-advisory: notes.txt:1: an advisory line has six fields "
                    "(date, time, latitude, longitude, wind, pressure), found 3\n"},
        MessageCase{"importBadTime",
                    {"import-advisory", "time.adv", "-o", "x.glw"},
                    1,
                    "galeplot-tool import-advisory: time.adv:1: time '24:00' is not HH:MM on the "
                    "24-hour clock\n"},
        MessageCase{"convertOffTheMap",
                    {"convert", "off.txt", "-o", "x.glw"},
                    0,
                    "galeplot-tool convert: 2 of the reports lie off the map (10-45 N, 47-105 W), "
                    "where the storm dialog does not accept them; --on-map keeps only the reports "
                    "on the map\n"},
        MessageCase{"convertOnMapOfAStormOnTheMap",
                    {"convert", "two.txt", "--storm", "AL041992", "--on-map", "-o", "-"},
                    0,
                    "standard output: 1 reports from the HURDAT2 two.txt\n"},
        MessageCase{"convertNothingOnTheMap",
                    {"convert", "far.txt", "--on-map", "-o", "x.glw"},
                    1,
                    "galeplot-tool convert: far.txt: holds no reports on the map; nothing "
                    "written\n"},
        MessageCase{"controlCharactersInAName",
                    {"info", "\x1b]0;owned\x07\x1b[2J.glw"},
                    1,
                    "galeplot-tool info: ?]0;owned??[2J.glw: No such file or directory\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A name cannot show as another: what steers the direction of text is shown as
// its code point in every table of names, as the window's captions show it.
TEST_F(ToolFileCase, NamesThatSteerTheTextShowTheirCodePoints) {
    Write("rlo.txt", "AL041992, ANDREW\u202Eexe.\u2067, 1,\n19920824, 0905, L, HU, 25.5N,  80.3W, "
                     "150,  922" +
                         kRadii);
    const std::vector<std::string> commands[] = {
        {"list", "rlo.txt"},
        {"season", "rlo.txt", "1992"},
        {"near", "25.5,-80.3", "--radius", "10mi", "rlo.txt"}};
    for (const std::vector<std::string>& args : commands) {
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
        EXPECT_NE(run.out.find("ANDREW<U+202E>exe.<U+2067>"), std::string::npos)
            << args[0] << ": " << run.out;
        EXPECT_EQ(run.out.find("\u202E"), std::string::npos) << args[0];
    }
}

// Names from a file cannot rewrite the terminal.
TEST_F(ToolFileCase, ControlCharactersInNamesArePrintedHarmless) {
    Write("evil.txt",
          "AL041992, \x1b]0;X\x07\x1b[2J, 1,\n19920824, 0905, L, HU, 25.5N,  80.3W, 150,  "
          "922" +
              kRadii);
    Write("evil.cty", "[citys]\n" + FormatCityLine({"\x1b[2JMiami\xc2\x9b", 80.2, 25.8, 1, 1}) +
                          "[end citys]\n");
    const ToolRun list = Tool({"list", "evil.txt"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("AL041992  ?]0;X??[2J"), std::string::npos) << list.out;
    const ToolRun closest = Tool({"closest", "s.glw", "--cities", "evil.cty"});
    EXPECT_EQ(closest.status, 0) << closest.err;
    EXPECT_NE(closest.out.find("?[2JMiami?"), std::string::npos) << closest.out;
    for (const std::string& out : {list.out, closest.out}) {
        EXPECT_EQ(out.find('\x1b'), std::string::npos);
        EXPECT_EQ(out.find('\x07'), std::string::npos);
        EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos);
    }
}

// A report at no number is no nearer than any other.
TEST_F(ToolFileCase, ClosestSkipsReportsAtNoNumber) {
    const TrackPtr track = ParseAdvisoryText(kAdvisory);
    track->head->longitude = std::nan("");
    track->head->next->latitude = HUGE_VAL;
    Write("nan.glw", WriteStormBytes(track.get()));
    track->head->next->next->longitude = -std::nan("");
    Write("allnan.glw", WriteStormBytes(track.get()));
    const ToolRun run = Tool({"closest", "nan.glw", "--cities", "c.cty"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("nan"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Miami"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("       3  08/24/92"), std::string::npos) << run.out;
    const ToolRun none = Tool({"closest", "allnan.glw", "--cities", "c.cty"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(
        none.err,
        "galeplot-tool closest: allnan.glw: holds no report at a position that is a number\n");
}

} // namespace

namespace {

// What a user of the tool sees beyond the messages above.
TEST_F(ToolFileCase, ConvertOnMapKeepsOnlyTheReportsTheDialogAccepts) {
    Write("off.txt", kOffMap);
    const ToolRun run = Tool({"convert", "off.txt", "--on-map", "-o", "on.glw"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "on.glw: 1 reports from the HURDAT2 off.txt (2 off the map left out)\n");
    EXPECT_EQ(run.err, "");
    StormReadResult read = ReadStormFile(Path("on.glw"));
    ASSERT_EQ(read.status, StormReadStatus::ok);
    ASSERT_NE(read.track, nullptr);
    EXPECT_EQ(read.track->head, read.track.get());
    EXPECT_EQ(read.track->latitude, 17.5);
    EXPECT_EQ(read.track->longitude, 64.0);
}

TEST_F(ToolFileCase, BDeckWithWindowsLineEndsIsRead) {
    Write("crlf.dat", kBDeckCrLf);
    const ToolRun run = Tool({"convert", "crlf.dat", "-o", "b.glw"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "b.glw: 2 reports from the ATCF b-deck crlf.dat\n");
}

TEST_F(ToolFileCase, ExportCountsNorthAndEastPositiveWithUtcTimes) {
    Write("crlf.dat", kBDeckCrLf);
    const ToolRun csv = Tool({"export", "crlf.dat", "--format", "csv", "-o", "-"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.out.find(",time,latitudeNorth,longitudeEast,"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find(",2023-08-26T06:00:00Z,20.1,-85.8,"), std::string::npos) << csv.out;
    const ToolRun json = Tool({"export", "crlf.dat", "--format", "geojson", "-o", "-"});
    const nlohmann::json point = nlohmann::json::parse(json.out)["features"][0];
    EXPECT_EQ(point["properties"]["time"], "2023-08-26T06:00:00Z") << json.out;
    EXPECT_EQ(point["properties"]["latitudeNorth"], 20.1);
    EXPECT_EQ(point["properties"]["longitudeEast"], -85.8);
    EXPECT_EQ(point["geometry"]["coordinates"], nlohmann::json::parse("[-85.8, 20.1]"));
    // A storm file's times are local, of no known zone: no Z.
    const ToolRun local = Tool({"export", "s.glw", "--format", "csv", "-o", "-"});
    EXPECT_NE(local.out.find(",1992-08-23T21:00:00,25,-75,"), std::string::npos) << local.out;
}

// Qt's own warnings ("XDG_RUNTIME_DIR not set") never reach the terminal.
TEST_F(ToolFileCase, RenderIsQuietOnSuccess) {
    unsetenv("XDG_RUNTIME_DIR");
    const ToolRun run =
        RunTool({"render", "s.glw", "--size", "32x24", "-o", "x.png"}, m_dir.string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
}

} // namespace

namespace {

// Every output of the tool, onto what is not a regular file: written in place
// as `cat > target` would, never replaced.
struct TargetCase {
    const char* name;
    std::vector<std::string> args; // "-o TARGET" follows
    std::string magic;             // what the output starts with
    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class OutputTargets : public ToolFileCase, public ::testing::WithParamInterface<TargetCase> {
protected:
    ToolRun Onto(const std::string& target) {
        std::vector<std::string> args = GetParam().args;
        args.push_back("-o");
        args.push_back(target);
        return Tool(args);
    }
    bool IsCharDevice(const std::string& name) const {
        struct stat info {};
        return lstat(Path(name).c_str(), &info) == 0 && S_ISCHR(info.st_mode);
    }
};

TEST_P(OutputTargets, ADeviceIsWrittenInPlaceAndItsErrorsReported) {
    ASSERT_EQ(mknod(Path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    ASSERT_EQ(mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const ToolRun full = Onto("full");
    EXPECT_EQ(full.status, 1) << full.err;
    EXPECT_NE(full.err.find("cannot write full"), std::string::npos) << full.err;
    EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
    EXPECT_TRUE(IsCharDevice("full"));
    const ToolRun null = Onto("null");
    EXPECT_EQ(null.status, 0) << null.err;
    EXPECT_TRUE(IsCharDevice("null"));
}

TEST_P(OutputTargets, AFifoGetsTheBytes) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    // Holding both ends, the test never waits on the FIFO, whatever the tool does.
    const int fd = open(Path("fifo").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::atomic<bool> done{false};
    std::string got;
    std::thread reader([&] {
        char buffer[65536];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            const bool last = done;
            if (poll(&p, 1, 50) > 0) {
                const ssize_t n = read(fd, buffer, sizeof buffer);
                if (n > 0) {
                    got.append(buffer, static_cast<std::size_t>(n));
                    continue;
                }
            }
            if (last)
                break;
        }
    });
    const ToolRun run = Onto("fifo");
    done = true;
    reader.join();
    close(fd);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(got.substr(0, GetParam().magic.size()), GetParam().magic);
    struct stat info {};
    EXPECT_TRUE(lstat(Path("fifo").c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
}

TEST_P(OutputTargets, ASymlinkIsFollowedAndStays) {
    Write("target", "the old file\n");
    fs::create_symlink("target", m_dir / "link");
    const ToolRun run = Onto("link");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(m_dir / "link"));
    EXPECT_EQ(Read("target").substr(0, GetParam().magic.size()), GetParam().magic);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutputTargets,
    ::testing::Values(
        TargetCase{"convert", {"convert", "s.glw"}, std::string("\3\0\0\0", 4)},
        TargetCase{"importAdvisory", {"import-advisory", "a.adv"}, std::string("\3\0\0\0", 4)},
        TargetCase{"exportCsv", {"export", "s.glw", "--format", "csv"}, "report,"},
        TargetCase{
            "renderPng", {"render", "s.glw", "--size", "32x24", "--format", "png"}, "\x89PNG"},
        TargetCase{"renderPdf", {"render", "s.glw", "--format", "pdf"}, "%PDF-"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
