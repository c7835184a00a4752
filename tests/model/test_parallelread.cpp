#include "model/trackformat.h"
#include "tests/model/testsupport.h"
#include "tests/model/trackfixtures.h"

#include <algorithm>
#include <any>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Everything a reading gives, in order: warnings, storms, the fault and the count.
struct Reading {
    std::vector<std::string> events;
    bool ok = false;
    std::string error;
    int skipped = 0;
};

std::string Described(const BestTrackStorm& storm) {
    std::string text = "storm " + storm.id + " " + storm.name + " line " +
                       std::to_string(storm.line) + " fixes " + std::to_string(storm.fixes.size());
    if (!storm.fixes.empty())
        text += " last line " + std::to_string(storm.fixes.back().line);
    return text;
}

struct ReadCase {
    const char* name;
    std::string text;
    bool strict = false;
    int season = 0; // keeps only this season's storms; 0 keeps all
    int stopAfter = 0;
};

BestTrackReadOptions Options(Reading* reading, bool strict) {
    BestTrackReadOptions options;
    options.warn = [reading](const std::string& message) {
        reading->events.push_back("warn " + message);
    };
    options.strict = strict;
    options.skipped = &reading->skipped;
    return options;
}

bool Kept(const ReadCase& c, const BestTrackStorm& storm) {
    return c.season == 0 || storm.season == c.season;
}

Reading ReadOneByOne(const std::string& path, const ReadCase& c) {
    Reading reading;
    int storms = 0;
    reading.ok = ForEachBestTrackStorm(
        path, [&](const BestTrackStorm& storm) { return Kept(c, storm); },
        [&](BestTrackStorm&& storm) {
            reading.events.push_back(Described(storm));
            return c.stopAfter == 0 || ++storms < c.stopAfter;
        },
        &reading.error, Options(&reading, c.strict));
    return reading;
}

Reading ReadInParallel(const std::string& path, const ReadCase& c, std::size_t block,
                       unsigned threads) {
    Reading reading;
    int storms = 0;
    StormSteps steps;
    steps.keep = [&c](const BestTrackStorm& storm) { return Kept(c, storm); };
    steps.map = [](BestTrackStorm&& storm) { return std::any(Described(storm)); };
    steps.reduce = [&](std::any&& value) {
        reading.events.push_back(std::any_cast<std::string>(value));
        return c.stopAfter == 0 || ++storms < c.stopAfter;
    };
    BestTrackReadOptions options = Options(&reading, c.strict);
    options.blockBytes = block;
    options.threads = threads;
    reading.ok = ForEachBestTrackStormInParallel(path, steps, &reading.error, options);
    return reading;
}

const char kHeader[] = "AL%02d%04d,             STORM%d,      2,\n";

// A storm of two fixes; fix gives the text of its second data line.
std::string Storm(int number, int year, const std::string& second = "") {
    char header[96];
    std::snprintf(header, sizeof header, kHeader, number, year, number);
    const std::string date = std::to_string(year) + "0901";
    const std::string radii =
        "    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,\n";
    return header + date + ", 0000,  , TS, 25.0N,  80.0W,  40, 1000," + radii +
           (second.empty() ? date + ", 0600,  , HU, 25.5N,  80.5W,  70,  990," + radii : second);
}

std::string Season(int from, int count, int year) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += Storm(from + i, year + i % 3);
    return text;
}

std::vector<ReadCase> Cases() {
    const std::string archive = ReadTrackFixture("season2005.hurdat2");
    const std::string bad = Storm(40, 2000, "20000901, 0600,  , XX, 25.5N,  80.5W,  70,  990,\n");
    const std::string shortStorm = "AL411999,   SHORT,  3,\n" + Storm(41, 1999).substr(23);
    std::string crlf = Season(1, 20, 1990);
    for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2))
        crlf.insert(at, "\r");
    std::string longName = Storm(50, 2001);
    longName.replace(longName.find("STORM50"), 7, std::string(80, 'N'));
    return {
        {"Archive", archive},
        {"ArchiveTwice", archive + archive},
        {"MalformedInTheMiddle", Season(1, 30, 1990) + bad + Season(31, 30, 1995)},
        {"MalformedStrict", Season(1, 30, 1990) + bad + Season(31, 30, 1995), true},
        {"CountWrongInTheMiddle", Season(1, 20, 1990) + shortStorm + Season(31, 20, 1995)},
        {"MalformedFirst", bad + bad + Season(1, 20, 1990)},
        {"OnlyMalformed", bad + shortStorm + bad},
        {"RepeatedIds", Season(1, 20, 1990) + Season(1, 20, 1990)},
        {"LongNameAfterSkips", bad + longName + bad + Season(1, 10, 1990)},
        {"BlankLinesAndCarriageReturns", "\n\n" + crlf + "\n  \n" + Season(21, 5, 1993)},
        {"NoLastLineEnd", Season(1, 20, 1990) + Storm(30, 1999).substr(0, 80)},
        {"DataBeforeAnyHeader",
         "20000901, 0000,  , TS, 25.0N,  80.0W,  40, 1000,\n" + Season(1, 5, 1990)},
        {"StrayLineLater", Season(1, 20, 1990) + "what is this\n" + Season(21, 20, 1990)},
        {"OneSeasonKept", Season(1, 40, 1990), false, 1991},
        {"StoppedEarly", Season(1, 40, 1990), false, 0, 7},
        {"LineTooLong", Season(1, 20, 1990) + std::string(CTextFileLines::kMaxLongLine + 5, 'x') +
                            "\n" + Season(21, 5, 1990)},
    };
}

class ParallelRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ParallelRead, GivesWhatOneReaderGives) {
    const ReadCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.Path("archive.hurdat2");
    WriteFileBytes(path, c.text);
    const Reading expected = ReadOneByOne(path, c);
    // The blocks go from a few bytes (every line in a block of its own, or
    // cut in the middle) to more than the file.
    for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{100},
                                    std::size_t{1000}, std::size_t{1} << 20}) {
        // A part of a few bytes takes as long as any: the big file is cut in larger ones.
        if (c.text.size() / block > 5000)
            continue;
        for (const unsigned threads : {1u, 3u, 8u}) {
            const Reading got = ReadInParallel(path, c, block, threads);
            SCOPED_TRACE("block " + std::to_string(block) + ", threads " + std::to_string(threads));
            EXPECT_EQ(got.ok, expected.ok);
            EXPECT_EQ(got.error, expected.error);
            EXPECT_EQ(got.skipped, expected.skipped);
            EXPECT_EQ(got.events, expected.events);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ParallelRead, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

// The cases above read something and fail where they should: a table that
// compared two empty readings would prove nothing.
TEST(ParallelRead, CasesReadStormsAndFaults) {
    TempDir dir;
    const std::string path = dir.Path("archive.hurdat2");
    for (const ReadCase& c : Cases()) {
        WriteFileBytes(path, c.text);
        const Reading reading = ReadOneByOne(path, c);
        const std::string name = c.name;
        const bool fails = name == "MalformedStrict" || name == "OnlyMalformed" ||
                           name == "DataBeforeAnyHeader" || name == "LineTooLong";
        EXPECT_EQ(reading.ok, !fails) << name << ": " << reading.error;
        if (!fails) {
            EXPECT_GE(std::count_if(reading.events.begin(), reading.events.end(),
                                    [](const std::string& e) { return e.starts_with("storm"); }),
                      5)
                << name;
        }
    }
}

} // namespace

namespace {

// A map of one storm reads only its lines: a fault in the lines of a storm
// not kept goes unseen, a header whose count is wrong is still found, and a
// storm after it is read.
TEST(PassOverUnkept, ReadsOnlyTheKeptStormsLines) {
    TempDir dir;
    const std::string path = dir.Path("archive.hurdat2");
    const std::string bad = Storm(40, 2000, "20000901, 0600,  , XX, 25.5N,  80.5W,  70,  990,\n");
    std::string shortStorm = Storm(41, 1999);
    shortStorm.replace(shortStorm.find("2,\n"), 3, "3,\n");
    WriteFileBytes(path, bad + shortStorm + Storm(42, 2001));
    for (const bool passOver : {false, true}) {
        Reading reading;
        BestTrackReadOptions options = Options(&reading, false);
        options.passOverUnkept = passOver;
        reading.ok = ForEachBestTrackStorm(
            path, [](const BestTrackStorm& storm) { return storm.id == "AL422001"; },
            [&](BestTrackStorm&& storm) {
                reading.events.push_back(Described(storm));
                return true;
            },
            &reading.error, options);
        ASSERT_TRUE(reading.ok) << reading.error;
        std::vector<std::string> expected = {
            "warn " + path +
                ":4: the header of AL411999 gives 3 data lines, but 2 follow; storm "
                "AL411999 skipped",
            "storm AL422001 STORM42 line 7 fixes 2 last line 9"};
        if (!passOver)
            expected.insert(expected.begin(),
                            "warn " + path +
                                ":3: a data line has 20 fields (21 with the radius of "
                                "maximum wind), found 8; storm AL402000 skipped");
        EXPECT_EQ(reading.events, expected) << passOver;
        EXPECT_EQ(reading.skipped, passOver ? 1 : 2);
    }
}

} // namespace
