// The best-track formats galeplot-tool reads (HURDAT2 and ATCF b-deck),
// through the tool's convert command: a bad file is refused naming the file
// and the line, and no storm file is written.
#include "badinput.h"
#include "writefault.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace fs = std::filesystem;

std::string Fixture(const char* name) {
    return ReadBytes(
        (fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "tracks" / name).string());
}

// The first n lines of a fixture, each with its newline.
std::string FirstLines(const char* name, int n) {
    const std::string text = Fixture(name);
    std::size_t at = 0;
    for (int i = 0; i < n && at != std::string::npos; ++i)
        at = text.find('\n', at + 1);
    return text.substr(0, at == std::string::npos ? text.size() : at + 1);
}

struct TrackRow {
    const char* name;
    std::optional<std::string> bytes; // none: the file does not exist
    int status;                       // exit status of convert
    const char* message;              // part of what it prints
};

class BadTrackFile : public ::testing::TestWithParam<TrackRow> {};

TEST_P(BadTrackFile, IsRefusedNamingFileAndLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    if (GetParam().bytes)
        WriteBytes(folder + "/track.txt", *GetParam().bytes);
    const LimitedRun run = RunToolLimited({"convert", "track.txt", "-o", "out.glw"}, folder, 0);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_LT(run.err.size(), 2000u) << "a message, not the file";
    EXPECT_EQ(fs::exists(folder + "/out.glw"), GetParam().status == 0);
}

const std::string kAndrewHeader = FirstLines("andrew1992.hurdat2", 1);
const std::string kAndrewFix = FirstLines("andrew1992.hurdat2", 2).substr(kAndrewHeader.size());
const std::string kDeckLine = FirstLines("bal102023.dat", 1);

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadTrackFile,
    ::testing::Values(
        TrackRow{"Missing", std::nullopt, 1, "track.txt: No such file or directory"},
        TrackRow{"Empty", "", 1, "track.txt: holds no reports; nothing written"},
        TrackRow{"BinaryGarbage", "\x01" + Garbage(3000, 8), 1,
                 "not a storm file, advisory file, HURDAT2, ATCF b-deck, IBTrACS file or NHC forecast advisory"},
        // HURDAT2
        TrackRow{"Hurdat2Truncated", Fixture("andrew1992.hurdat2").substr(0, 400), 1,
                 "track.txt:1: the header of AL041992 gives 12 data lines, but 3 follow"},
        TrackRow{"Hurdat2TruncatedLine", kAndrewHeader + kAndrewFix.substr(0, 30), 1,
                 "track.txt:2: a data line has 20 fields (21 with the radius of maximum wind), "
                 "found 5"},
        TrackRow{"Hurdat2GarbageLine", kAndrewHeader + Garbage(200, 9) + "\n", 1, "track.txt:"},
        TrackRow{"Hurdat2LongLine",
                 kAndrewHeader + Replace(kAndrewFix, "TD", std::string(100000, 'T')), 1,
                 "track.txt:2: unknown status"},
        TrackRow{"Hurdat2CountTooHigh", Replace(kAndrewHeader, "12,", "99999,") + kAndrewFix, 1,
                 "track.txt:1: the header of AL041992 gives 99999 data lines, but 1 follow"},
        TrackRow{"Hurdat2CountTooLow", Replace(FirstLines("andrew1992.hurdat2", 3), "12,", "1,"), 1,
                 "track.txt:3: more data lines than the header of AL041992 (line 1) gives (1)"},
        TrackRow{"Hurdat2CountZero", Replace(kAndrewHeader, "12,", "0,") + kAndrewFix, 1,
                 "track.txt:1: number of data lines '0' is not a positive whole number"},
        TrackRow{"Hurdat2NotANumber", kAndrewHeader + Replace(kAndrewFix, "10.8N", "ab.cN"), 1,
                 "track.txt:2: latitude 'ab.cN' is not 0 to 90 degrees with N or S"},
        // ATCF b-deck
        TrackRow{"BDeckTruncatedLine", kDeckLine + kDeckLine.substr(0, 50), 1,
                 "track.txt:2: a b-deck line has at least 10 fields (up to the pressure), found 9"},
        TrackRow{"BDeckGarbageLine", kDeckLine + Garbage(200, 10) + "\n", 1, "track.txt:2:"},
        TrackRow{"BDeckLongLine", Replace(kDeckLine, "INVEST", std::string(100000, 'I')), 0,
                 "1 reports from the ATCF b-deck"},
        TrackRow{"BDeckNotANumber", Replace(kDeckLine, "180N", "abcN"), 1,
                 "track.txt:1: latitude 'abcN' is not tenths of 0 to 90 degrees with N or S"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
