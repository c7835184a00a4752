// What each reader of outside files does with bad input: a missing file, an
// empty file, a truncated file, binary garbage, lines that are too long, counts
// that lie and numbers that are not numbers. One test per file, one row per kind
// of bad input; the README's bad-input table describes the same rows.
#include "model/advisory.h"
#include "model/checklist.h"
#include "model/citytable.h"
#include "model/stormfile.h"
#include "model/stormutil.h"
#include "model/trackformat.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "galeplot-badinput-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    std::string Put(const std::string& name, const std::string& bytes) {
        const fs::path path = m_root / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string Missing() const { return (m_root / "missing").string(); }

    fs::path m_root;
};

std::string Le32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[std::size_t(i)] = char((std::uint32_t(v) >> (8 * i)) & 0xff);
    return s;
}

std::string Le64(double d) {
    std::uint64_t v;
    static_assert(sizeof v == sizeof d);
    std::memcpy(&v, &d, sizeof v);
    std::string s(8, '\0');
    for (int i = 0; i < 8; ++i)
        s[std::size_t(i)] = char((v >> (8 * i)) & 0xff);
    return s;
}

std::string Counted(const std::string& text) {
    if (text.size() < 255)
        return std::string(1, char(text.size())) + text;
    return std::string("\xff") + char(text.size() & 0xff) + char(text.size() >> 8) + text;
}

std::string StormRecord(double longitude, const std::string& date = "08/24/92") {
    return Le64(longitude) + Le64(25.5) + Le32(2) + Le32(4) + Le32(18) + Le32(140) + Le64(27.25) +
           Counted(date) + Counted("11:30") + Le32(0) + Le64(9208241130.0);
}

std::string StormFile(std::int32_t count, const std::string& records) {
    return Le32(3) + Le32(count) + records;
}

const char kGarbageBytes[] = "\x7f\x45\x4c\x46\x02\x01\x01\x00\xff\xfe\x00\x01"
                             "\x80\x81\r\n\x00\x00garbage\x9c\x00\xff\n";
const std::string kGarbage(kGarbageBytes, sizeof kGarbageBytes - 1);

int Length(const CoordInfo* track) {
    int n = 0;
    for (const CoordInfo* r = track ? track->head : nullptr; r; r = r->next)
        ++n;
    return n;
}

// The storm file: the window shows "Unexpected file format." for a file that
// ends early, and tries the advisory import for one that is not a storm file.
TEST_F(BadInput, StormFile) {
    CStormUtil util;
    auto read = [&](const std::string& path) { return ReadStormFile(path); };

    EXPECT_EQ(read(Missing()).status, StormReadStatus::cannotOpen);
    EXPECT_EQ(read(Put("empty.glw", "")).status, StormReadStatus::unexpectedEnd);

    const std::string two = StormFile(2, StormRecord(80.3) + StormRecord(81.0));
    for (std::size_t cut : {std::size_t(3), std::size_t(8), two.size() / 2, two.size() - 1}) {
        const StormReadResult r = read(Put("cut.glw", two.substr(0, cut)));
        EXPECT_EQ(r.status, StormReadStatus::unexpectedEnd) << "cut at " << cut;
        EXPECT_EQ(r.track, nullptr);
    }

    EXPECT_EQ(read(Put("garbage.glw", kGarbage)).status, StormReadStatus::notStormFile);

    // A text longer than a record field holds is cut to its 79 characters.
    StormReadResult longText =
        read(Put("long.glw", StormFile(1, StormRecord(80.3, std::string(300, '7')))));
    ASSERT_EQ(longText.status, StormReadStatus::ok);
    EXPECT_EQ(GetText(longText.track->dateText), std::string(79, '7'));
    longText.track.reset();

    // Counts that lie: more records than the file holds, a negative count, and a
    // count so large no file could hold it all end early; a count below the
    // records the file holds reads that many and leaves the rest.
    for (std::int32_t count : {3, -1, 0x7fffffff}) {
        const StormReadResult r = read(Put("count.glw", StormFile(count, StormRecord(80.3))));
        EXPECT_EQ(r.status, StormReadStatus::unexpectedEnd) << "count " << count;
    }
    StormReadResult fewer =
        read(Put("fewer.glw", StormFile(1, StormRecord(80.3) + StormRecord(81.0))));
    ASSERT_EQ(fewer.status, StormReadStatus::ok);
    EXPECT_EQ(Length(fewer.track.get()), 1);
    fewer.track.reset();

    // Numbers that are not numbers are kept as they are; nothing is validated.
    StormReadResult nan = read(Put("nan.glw", StormFile(1, StormRecord(std::nan("")))));
    ASSERT_EQ(nan.status, StormReadStatus::ok);
    EXPECT_TRUE(std::isnan(nan.track->longitude));
    nan.track.reset();
}

// The advisory file: every line is a report; what cannot be read is 0.
TEST_F(BadInput, AdvisoryFile) {
    CStormUtil util;
    auto parse = [&](const std::string& path, TrackPtr* track) {
        track->reset();
        return ParseAdvisoryFile(path, track);
    };
    TrackPtr track;

    EXPECT_EQ(parse(Missing(), &track), -1);
    EXPECT_EQ(track, nullptr);

    EXPECT_EQ(parse(Put("empty.txt", ""), &track), 0);
    EXPECT_EQ(track, nullptr);

    // A last line cut off: a report with the fields it has, 0 for the others.
    ASSERT_EQ(
        parse(Put("cut.txt", "08/24/92 14:30 25.5 80.3 140 27.25\n08/24/92 18:00 25."), &track), 0);
    ASSERT_EQ(Length(track.get()), 2);
    EXPECT_DOUBLE_EQ(track->latitude, 25.0);
    EXPECT_DOUBLE_EQ(track->longitude, 0.0);
    EXPECT_EQ(track->windSpeed, 0);
    track.reset();

    ASSERT_EQ(parse(Put("garbage.txt", kGarbage), &track), 0);
    EXPECT_GE(Length(track.get()), 1);
    for (const CoordInfo* r = track->head; r; r = r->next)
        EXPECT_LT(GetText(r->dateText).size(), 80u);
    track.reset();

    // A line longer than a field: the six fields are taken, each cut to 79.
    ASSERT_EQ(
        parse(Put("long.txt", std::string(500, '9') + " 14:30 25.5 80.3 140 27.25\n"), &track), 0);
    ASSERT_GE(Length(track.get()), 1);
    EXPECT_EQ(GetText(track->head->dateText).size(), 79u);
    track.reset();

    // Fewer fields than six (the file's "count" of fields lies): still a report.
    ASSERT_EQ(parse(Put("few.txt", "08/24/92 14:30\n\n"), &track), 0);
    EXPECT_EQ(Length(track.get()), 2);
    EXPECT_EQ(GetText(track->head->dateText), "08/24/92");
    EXPECT_EQ(GetText(track->dateText), "");
    track.reset();

    ASSERT_EQ(parse(Put("nan.txt", "08/24/92 14:30 north west strong low\n"), &track), 0);
    EXPECT_DOUBLE_EQ(track->latitude, 0.0);
    EXPECT_DOUBLE_EQ(track->longitude, 0.0);
    EXPECT_EQ(track->windSpeed, 0);
    EXPECT_EQ(track->stormType, kTropicalDepression);
    EXPECT_DOUBLE_EQ(track->pressure, 0.0);
    track.reset();
}

// The city file: a file that is not a city file leaves the table as it was.
TEST_F(BadInput, CityFile) {
    const std::string miami = "Miami                    80.19     25.77     1         1         ";
    auto table = [&](const std::string& body) { return "[citys]\r\n" + body + "[end citys]\r\n"; };
    ResetCityTable();
    ASSERT_EQ(ReadCityFile(Put("good.cty", table(miami + "\r\n"))), 0);
    const std::string before = CityFileText();

    EXPECT_EQ(ReadCityFile(Missing()), -1);
    EXPECT_EQ(ReadCityFile(Put("empty.cty", "")), -1);
    EXPECT_EQ(ReadCityFile(Put("garbage.cty", kGarbage)), -1);
    EXPECT_EQ(CityFileText(), before) << "a refused file changed the table";

    // Cut before its end marker: the cities that are there.
    ASSERT_EQ(ReadCityFile(Put("cut.cty", "[citys]\r\n" + miami + "\r\nNew Orl")), 0);
    EXPECT_EQ(g_cityCount, 2);

    // A line longer than the fixed columns: the columns are read, nothing more.
    ASSERT_EQ(ReadCityFile(Put("long.cty", table(miami + std::string(500, 'x') + "\r\n"))), 0);
    ASSERT_EQ(g_cityCount, 1);
    EXPECT_EQ(ParseCityLine(g_cityLines[0]).name, "Miami");
    EXPECT_DOUBLE_EQ(ParseCityLine(g_cityLines[0]).latitude, 25.77);

    // More cities than the table's 100 slots: the first 100, and the rest counted.
    std::string many;
    for (int i = 0; i < 130; ++i)
        many += miami + "\r\n";
    int dropped = 0;
    ASSERT_EQ(ReadCityFile(Put("many.cty", table(many)), &dropped), 0);
    EXPECT_EQ(g_cityCount, 100);
    EXPECT_EQ(dropped, 30);

    const CityFields odd =
        ParseCityLine("Nowhere                  west      north     yes       no        ");
    EXPECT_EQ(odd.name, "Nowhere");
    EXPECT_DOUBLE_EQ(odd.longitude, 0.0);
    EXPECT_DOUBLE_EQ(odd.latitude, 0.0);
    EXPECT_EQ(odd.marker, 0);
    EXPECT_EQ(odd.display, 0);
    ResetCityTable();
}

// The check list: whatever cannot be read is an item not ticked.
TEST_F(BadInput, CheckList) {
    CheckListState state;
    state.fill(1);
    EXPECT_EQ(LoadCheckList(Missing(), state), -1);
    EXPECT_EQ(state, CheckListState{});

    state.fill(1);
    EXPECT_EQ(LoadCheckList(Put("empty.lst", ""), state), 0);
    EXPECT_EQ(state, CheckListState{});

    EXPECT_EQ(LoadCheckList(Put("cut.lst", "1\r\n1\r\n1"), state), 0);
    EXPECT_EQ(state[0], 1);
    EXPECT_EQ(state[2], 1);
    EXPECT_EQ(state[3], 0);
    EXPECT_EQ(state[34], 0);

    EXPECT_EQ(LoadCheckList(Put("garbage.lst", kGarbage), state), 0);
    for (std::int16_t v : state)
        EXPECT_EQ(v, 0);

    EXPECT_EQ(LoadCheckList(Put("long.lst", "1" + std::string(500, ' ') + "x\r\n"), state), 0);
    EXPECT_EQ(state[0], 1);

    std::string many;
    for (int i = 0; i < 50; ++i)
        many += "1\r\n";
    EXPECT_EQ(LoadCheckList(Put("many.lst", many), state), 0);
    CheckListState all;
    all.fill(1);
    EXPECT_EQ(state, all);

    EXPECT_EQ(LoadCheckList(Put("nan.lst", "yes\r\nno\r\n-\r\n"), state), 0);
    EXPECT_EQ(state, CheckListState{});
}

// HURDAT2 and b-deck files (galeplot-tool): refused with a message that names
// the file and the line, nothing half-read.
TEST_F(BadInput, BestTrackFiles) {
    const std::string header = "AL041992,             ANDREW,      2,\n";
    const std::string fix1 =
        "19920816, 1800,  , TD, 10.8N,  35.5W,  25, 1010,    0,    0,    0,    0,    0,    0,    0,"
        "    0,    0,    0,    0,    0,\n";
    const std::string fix2 =
        "19920817, 0000,  , TD, 11.2N,  37.4W,  30, 1009,    0,    0,    0,    0,    0,    0,    0,"
        "    0,    0,    0,    0,    0,\n";
    const std::string bdeck = "AL, 10, 2023082600,   , BEST,   0, 180N,  862W,  25, 1006, DB,   0,"
                              "    ,    0,    0,    0,    0, 1009,  120,  60,   0,   0,   L,   0,"
                              "    ,   0,   0,     INVEST, S,\n";
    struct Row {
        const char* what;
        std::string bytes;
    };
    const Row refused[] = {
        {"garbage", kGarbage},
        {"HURDAT2 cut in a fix", header + fix1 + fix2.substr(0, 30)},
        {"HURDAT2 with fewer fixes than its header says", header + fix1},
        {"HURDAT2 with more fixes than its header says", header + fix1 + fix2 + fix2},
        {"HURDAT2 latitude that is not a number",
         header + fix1 + "19920817, 0000,  , TD, north,  37.4W,  30, 1009,\n"},
        {"HURDAT2 line too long",
         header + fix1 + std::string(fix2.size() - 1, ' ') + std::string(5000, '9') + "\n"},
        {"b-deck wind that is not a number",
         "AL, 10, 2023082600,   , BEST,   0, 180N,  862W,  strong, 1006, DB,\n"},
        {"b-deck cut in a line", bdeck.substr(0, 25)},
    };
    for (const Row& row : refused) {
        const std::string path = Put("track.txt", row.bytes);
        CoordInfo* track = nullptr;
        std::string error;
        EXPECT_FALSE(LoadAnyTrack(path, &track, &error)) << row.what;
        EXPECT_EQ(track, nullptr) << row.what;
        EXPECT_NE(error.find(path), std::string::npos) << row.what << ": " << error;
    }

    CoordInfo* track = nullptr;
    std::string error;
    EXPECT_FALSE(LoadAnyTrack(Missing(), &track, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // An empty file is an empty advisory file: an empty track.
    EXPECT_TRUE(LoadAnyTrack(Put("empty.txt", ""), &track, &error)) << error;
    EXPECT_EQ(track, nullptr);
}

} // namespace
