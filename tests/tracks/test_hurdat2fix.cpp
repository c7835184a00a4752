#include "io/textfields.h"
#include "tracks/hurdat2fix.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A data line as NHC writes it in the older layout (closing comma) and in the
// newer one (radius of maximum wind, no closing comma).
const std::string kOld = "19920824, 0905, L, HU, 25.5N,  80.3W, 150,  922, -999, -999, -999, "
                         "-999, -999, -999, -999, -999, -999, -999, -999, -999,";
const std::string kNew = "20220928, 1200,  , HU, 26.1N,  82.2W, 130,  937,  130,  140,   90,"
                         "  110,   60,   70,   50,   60,   35,   40,   30,   30,   10";

// What the full reading (fields cut first) makes of a line, as the reader
// takes it: a data line's first field is a date of eight digits.
struct FullReading {
    bool ok = false;
    std::string reason;
    BestTrackFix fix;
};

FullReading ReadFully(std::string_view line) {
    FullReading reading;
    std::vector<std::string_view> fields;
    SplitHurdat2Fields(line, &fields);
    if (!IsDigits(fields[0], 8)) {
        reading.reason = "not a data line";
        return reading;
    }
    reading.reason = ReadHurdat2Fix(fields, nullptr, &reading.fix);
    reading.ok = reading.reason.empty();
    return reading;
}

void ExpectSameFix(const BestTrackFix& a, const BestTrackFix& b, const std::string& line) {
    EXPECT_EQ(a.time, b.time) << line;
    EXPECT_EQ(a.latitude, b.latitude) << line; // the same double, not a near one
    EXPECT_EQ(a.longitude, b.longitude) << line;
    EXPECT_EQ(a.windKnots, b.windKnots) << line;
    EXPECT_EQ(a.pressureMb, b.pressureMb) << line;
    EXPECT_EQ(a.status, b.status) << line;
    EXPECT_EQ(a.landfall, b.landfall) << line;
    for (std::size_t i = 0; i < a.windRadii.size(); ++i) {
        EXPECT_EQ(a.windRadii[i].northEast, b.windRadii[i].northEast) << line;
        EXPECT_EQ(a.windRadii[i].southEast, b.windRadii[i].southEast) << line;
        EXPECT_EQ(a.windRadii[i].southWest, b.windRadii[i].southWest) << line;
        EXPECT_EQ(a.windRadii[i].northWest, b.windRadii[i].northWest) << line;
    }
}

// The one-pass reading takes these lines, and gives what the full reading gives.
TEST(PlainHurdat2Fix, TakesWellFormedLinesAsTheFullReadingDoes) {
    const std::vector<std::string> lines = {
        kOld,
        kNew,
        kNew + ",",                                          // new layout, closing comma
        kOld.substr(0, kOld.size() - 1),                     // old layout without it
        kOld + "   ",                                        // blanks after the closing comma
        "19520928, 0600,  , EX, 44.0N, 359.1W,  50, -999," + // a 360-degree longitude
            kOld.substr(kOld.find("-999, -999, -999, -999, -999, -999, -999, -999, -999, -999,")),
        "20050829,1110,L,HU,29.3N,89.6W,110,920,-999,-999,-999,-999,-999,-999,-999,-999,-999,-999,"
        "-999,-999", // no blanks at all
        "\t19900101 ,\t0000 , ,TS , 0.0S , 0.0E ,040 ,1000, 0, -0, 00, 1, 2, 3, 4, 5, 6, 7, 8, 9",
        "19900101, 0000,  , TD, 10.25N, 179.999E, -99, -99, -99, -99, -99, -99, -99, -99, -99, "
        "-99, -99, -99, -99, -99", // the short missing value
        "19900101, 0000,  , TD, 90N, 360W, 300, 1100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, x",
    };
    for (const std::string& line : lines) {
        BestTrackFix plain;
        EXPECT_TRUE(ReadPlainHurdat2Fix(line, &plain)) << line;
        const FullReading full = ReadFully(line);
        ASSERT_TRUE(full.ok) << line << ": " << full.reason;
        ExpectSameFix(plain, full.fix, line);
    }
    BestTrackFix fix;
    ASSERT_TRUE(ReadPlainHurdat2Fix(kNew, &fix));
    EXPECT_EQ(fix.latitude, 26.1);
    EXPECT_EQ(fix.longitude, -82.2);
    EXPECT_EQ(fix.windRadii[2].northWest, 30);
    ASSERT_TRUE(ReadPlainHurdat2Fix(lines[5], &fix));
    EXPECT_EQ(fix.longitude, 0.9); // 359.1W
}

// Odd lines: the one-pass reading leaves each to the full reading, which says
// what is wrong with it.
TEST(PlainHurdat2Fix, LeavesOddLinesToTheFullReading) {
    const std::string radii = kOld.substr(kOld.find(" -999"));
    const std::string head = "19900101, 0000,  , TS, ";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {head + "10.5N, 20.3W,  40, 1000," + radii + " 5, 6", "found 22"},
        {head + "10.5N,  40, 1000," + radii, "found 19"},
        {head + "10.5 N, 20.3W,  40, 1000," + radii, "latitude '10.5 N'"},
        {head + "91.0N, 20.3W,  40, 1000," + radii, "latitude '91.0N'"},
        {head + "10.5N, 360.1W,  40, 1000," + radii, "longitude '360.1W'"},
        {head + "10.5N, 20.W,  40, 1000," + radii, ""}, // read, but not in one pass
        {head + "10.5N, 20.3W,    , 1000," + radii, "field 7 is empty"},
        {head + "10.5N, 20.3W, 301, 1000," + radii, "301 knots"},
        {head + "10.5N, 20.3W,  40, 1000, -5" + radii.substr(5), "wind radius '-5'"},
        {head + "10.5N, 20.3W,  40, 1000, -999x" + radii.substr(5), "wind radius '-999x'"},
        {head + "10.5N, 20.3W,  40, 1000, 1 2" + radii.substr(5), "wind radius '1 2'"},
        {head + "10.5N, 20.3W,  40,  799," + radii, "799 mb"},
        {"19900101, 0000,  , XX, 10.5N, 20.3W,  40, 1000," + radii, "unknown status 'XX'"},
        {"19900101, 0000, LL, TS, 10.5N, 20.3W,  40, 1000," + radii, "record identifier 'LL'"},
        {"19900230, 0000,  , TS, 10.5N, 20.3W,  40, 1000," + radii, "date '19900230'"},
        {"19900101, 2400,  , TS, 10.5N, 20.3W,  40, 1000," + radii, "time '2400'"},
        {"19900101, 000,  , TS, 10.5N, 20.3W,  40, 1000," + radii, "time '000'"},
        {"1990010, 0000,  , TS, 10.5N, 20.3W,  40, 1000," + radii, "not a data line"},
        {head + "10.5N, 20.3W, 9999999999, 1000," + radii, "maximum wind '9999999999'"},
    };
    for (const auto& [line, reason] : cases) {
        BestTrackFix fix;
        EXPECT_FALSE(ReadPlainHurdat2Fix(line, &fix)) << line;
        const FullReading full = ReadFully(line);
        if (reason.empty()) {
            EXPECT_TRUE(full.ok) << line;
        } else {
            EXPECT_NE(full.reason.find(reason), std::string::npos) << line << ": " << full.reason;
        }
    }
}

// Every line one character away from a good one: whatever the one-pass reading
// takes, the full reading takes the same way.
TEST(PlainHurdat2Fix, NeverTakesALineTheFullReadingReadsOtherwise) {
    const std::string replacements = " ,-.09NSEWLTDX\tx";
    int taken = 0;
    int left = 0;
    const auto check = [&](const std::string& line) {
        BestTrackFix plain;
        if (!ReadPlainHurdat2Fix(line, &plain)) {
            ++left;
            return;
        }
        ++taken;
        const FullReading full = ReadFully(line);
        ASSERT_TRUE(full.ok) << line << ": " << full.reason;
        ExpectSameFix(plain, full.fix, line);
    };
    for (const std::string& base : {kOld, kNew}) {
        for (std::size_t i = 0; i < base.size(); ++i) {
            for (const char c : replacements) {
                std::string changed = base;
                changed[i] = c;
                check(changed);
                check(base.substr(0, i) + c + base.substr(i));
            }
            check(base.substr(0, i) + base.substr(i + 1));
        }
    }
    // Both kinds occur, so that the comparison above compared something.
    EXPECT_GT(taken, 1000);
    EXPECT_GT(left, 1000);
}

} // namespace
