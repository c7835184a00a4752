#include "model/stormutil.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatTimeDate, PadsToTwoDigits) {
    CStormUtil util;
    TextField field{};
    util.FormatTime(field, 9, 5);
    EXPECT_EQ(GetText(field), "09:05");
    util.FormatDate(field, 8, 24, 92);
    EXPECT_EQ(GetText(field), "08/24/92");
    util.FormatDate(field, 8, 24, 100);
    EXPECT_EQ(GetText(field), "08/24/100");
}

struct TimeCase {
    const char* text;
    int result;
    int hour;   // -99: not stored
    int minute; // -99: not stored
};

TEST(ParseTime, TableOfTexts) {
    const TimeCase cases[] = {
        {"7:05", 0, 7, 5},      {"07:05", 0, 7, 5},    {"12:59", 0, 12, 59},
        {"12:00", 0, 12, 0},    {"7:05 PM", 0, 7, 5},  {"13:00", -1, 13, -99},
        {"0:30", -1, 0, -99},   {"7:5", -1, 7, 5},     {"007:05", -1, -99, -99},
        {"0730", -1, -99, -99}, {"1:", -1, -99, -99},  {"", -1, -99, -99},
        {"12:60", -1, 12, 60},  {":30", -1, -99, -99}, {"ab:30", -1, 0, -99},
    };
    CStormUtil util;
    for (const TimeCase& c : cases) {
        int hour = -99, minute = -99;
        EXPECT_EQ(util.ParseTime(c.text, hour, minute), c.result) << c.text;
        EXPECT_EQ(hour, c.hour) << c.text;
        EXPECT_EQ(minute, c.minute) << c.text;
    }
}

struct DateCase {
    const char* text;
    int result;
    int month, day, year; // -99: not stored
};

TEST(ParseDate, TableOfTexts) {
    const DateCase cases[] = {
        {"08/24/92", 0, 8, 24, 92},      {"2/30/95", 0, 2, 30, 95},
        {"1/1/0", 0, 1, 1, 0},           {"8/24/095", 0, 8, 24, 95},
        {"08/24", -1, -99, -99, -99},    {"08/24/", -1, -99, -99, -99},
        {"08/24/1995", -1, 8, 24, 1995}, {"13/01/92", -1, 13, -99, -99},
        {"12/32/92", -1, 12, 32, -99},   {"123/1/92", -1, -99, -99, -99},
        {"1/123/92", -1, -99, -99, -99}, {"", -1, -99, -99, -99},
        {"0/5/92", -1, 0, -99, -99},     {"08-24-92", -1, -99, -99, -99},
    };
    CStormUtil util;
    for (const DateCase& c : cases) {
        int month = -99, day = -99, year = -99;
        EXPECT_EQ(util.ParseDate(c.text, month, day, year), c.result) << c.text;
        EXPECT_EQ(month, c.month) << c.text;
        EXPECT_EQ(day, c.day) << c.text;
        EXPECT_EQ(year, c.year) << c.text;
    }
}

TEST(MidString, TableOfPositions) {
    struct Case {
        const char* text;
        int pos, count, result;
        const char* expected;
    };
    const Case cases[] = {
        {"08:45", 1, 2, 0, "08"},
        {"08:45", 4, 2, 0, "45"},
        {"08:45", 6, 2, 0, ""},
        {"08:45", 0, 2, -1, "08:45"},
        {"08:45", 2, 0, -1, "08:45"},
        {"08:45", 5, 9, 0, "5"},
        {"", 1, 1, 0, ""},
        {"08:45", -3, 2, -1, "08:45"},
        {"", 0, 0, -1, ""},
    };
    CStormUtil util;
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(util.MidString(text, c.pos, c.count), c.result) << c.text << " " << c.pos;
        EXPECT_EQ(text, c.expected) << c.text << " " << c.pos;
    }
}

TEST(Trim, RemovesSpacesOnlyOnOneSide) {
    CStormUtil util;
    std::string name = "Miami   ";
    util.TrimRight(name);
    EXPECT_EQ(name, "Miami");
    std::string number = "  80.2";
    util.TrimLeft(number);
    EXPECT_EQ(number, "80.2");
    std::string tabs = "\tx\t";
    util.TrimLeft(tabs);
    util.TrimRight(tabs);
    EXPECT_EQ(tabs, "\tx\t");
    std::string blank = "    ";
    util.TrimRight(blank);
    EXPECT_EQ(blank, "");
    blank = "   ";
    util.TrimLeft(blank);
    EXPECT_EQ(blank, "");
}

TEST(Distance, GreatCircleStatuteMiles) {
    CStormUtil util;
    EXPECT_DOUBLE_EQ(util.Distance(25, 80, 25, 80), 0.0);
    // A degree of latitude is 69.1 miles, not the 52.2 of sixty nautical miles times 0.87.
    EXPECT_NEAR(util.Distance(26, 80, 25, 80), 69.09, 0.01);
    EXPECT_DOUBLE_EQ(util.Distance(25, 80, 28, 84), util.Distance(28, 84, 25, 80));
}

TEST(TimeKey, DigitsOfYearMonthDayHourMinute) {
    struct Case {
        const char* date;
        const char* time;
        int isPM;
        double key;
    };
    const Case cases[] = {
        {"08/24/92", "11:30", 1, 9208242330.0},
        {"08/24/92", "11:30", 0, 9208241130.0},
        {"08/24/92", "12:15", 0, 9208240015.0},
        {"08/24/92", "12:15", 1, 9208241215.0},
        {"01/01/00", "1:00", 0, 1010100.0},
        {"bad", "bad", 0, 0.0},
        {"08/24/92", "13:00", 0, 9208241300.0},     // a refused hour is still stored
        {"08/24/1995", "11:30", 0, 199508241130.0}, // a long year takes its digits
        {"-1/24/92", "11:30", 0, 0.0},              // "00-1000..." converts up to the sign
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeTimeKey(c.date, c.time, c.isPM), c.key) << c.date << " " << c.time;
    EXPECT_EQ(ComputeTimeKey("08/24/92", "11:30", 1), ComputeTimeKey("8/24/92", "11:30", 1));
    // Two-digit years: 00 sorts before 99.
    EXPECT_LT(ComputeTimeKey("12/31/00", "11:59", 1), ComputeTimeKey("01/01/99", "12:00", 0));
}

std::int64_t g_fakeNow = 0;
int g_clockReads = 0;

std::int64_t FakeClock() {
    ++g_clockReads;
    return g_fakeNow += 7;
}

TEST(Delay, BusyWaitsOnTheMillisecondClockUntilTheEndTime) {
    g_fakeNow = 1000;
    g_clockReads = 0;
    const MillisecondClock old = SetMillisecondClock(&FakeClock);
    CStormUtil util;
    util.Delay(300);
    SetMillisecondClock(old);
    // Start read at 1007 gives an end of 1307; the clock steps 7 each read.
    EXPECT_GE(g_fakeNow, 1307);
    EXPECT_LT(g_fakeNow, 1307 + 7);
    EXPECT_EQ(g_clockReads, 1 + 43);
}

TEST(Delay, RealClockWaitsAtLeastTheTime) {
    const std::int64_t start = ProgramMilliseconds();
    CStormUtil().Delay(5);
    EXPECT_GE(ProgramMilliseconds() - start, 5);
}

TEST(Delay, ZeroOrNegativeReturnsAtOnce) {
    g_clockReads = 0;
    const MillisecondClock old = SetMillisecondClock(&FakeClock);
    CStormUtil().Delay(0);
    CStormUtil().Delay(-50);
    SetMillisecondClock(old);
    EXPECT_EQ(g_clockReads, 4);
}

} // namespace
