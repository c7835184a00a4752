#include "tests/model/trackfixtures.h"
#include "tracks/besttrack.h"
#include "tracks/forecastadvisory.h"
#include "tracks/forecastexport.h"
#include "tracks/windfield.h"
#include "tracks/windradii.h"

#include <array>
#include <gtest/gtest.h>

namespace {

ForecastAdvisory Read(const std::string& text) {
    ForecastAdvisory advisory;
    std::string error;
    EXPECT_TRUE(ParseForecastAdvisory(text, "a.tcm", &advisory, &error)) << error;
    return advisory;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

const std::string& kIanText() {
    static const std::string text = ReadForecastFixture("ian2022-23.tcm");
    return text;
}

TEST(ForecastAdvisory, ReadsTheHeaderThePresentAndEveryForecast) {
    const ForecastAdvisory a = Read(ReadForecastFixture("ian2022-23.tcm"));
    EXPECT_EQ(a.kind, "HURRICANE");
    EXPECT_EQ(a.name, "IAN");
    EXPECT_EQ(a.id, "AL092022");
    EXPECT_EQ(a.number, 23);
    EXPECT_EQ(IsoMinutes(a.issued), "2022-09-28T09:00Z");
    EXPECT_EQ(IsoMinutes(a.centerMinutes), "2022-09-28T09:00Z");
    EXPECT_DOUBLE_EQ(a.latitude, 25.6);
    EXPECT_DOUBLE_EQ(a.longitude, -82.9);
    EXPECT_EQ(a.movementDegrees, 15);
    EXPECT_EQ(a.movementKnots, 9);
    EXPECT_EQ(a.pressureMb, 937);
    EXPECT_EQ(a.windKnots, 135);
    EXPECT_EQ(a.gustKnots, 165);
    ASSERT_EQ(a.points.size(), 8u);
    std::vector<int> hours;
    for (const ForecastPoint& p : a.points)
        hours.push_back(p.hour);
    EXPECT_EQ(hours, (std::vector<int>{12, 24, 36, 48, 60, 72, 96, 120}));
    EXPECT_EQ(a.points[0].remark, "NEAR THE COAST");
    EXPECT_EQ(a.points[0].windKnots, 130);
    EXPECT_EQ(a.points[0].gustKnots, 160);
    EXPECT_EQ(a.points[7].remark, "POST-TROP/INLAND");
    EXPECT_EQ(a.points[7].windKnots, 20);
    EXPECT_EQ(a.dissipatedLine, 0);
}

TEST(ForecastAdvisory, RollsIntoTheNextMonth) {
    const ForecastAdvisory a = Read(ReadForecastFixture("ian2022-23.tcm"));
    EXPECT_EQ(IsoMinutes(a.points[4].minutes), "2022-09-30T18:00Z");
    EXPECT_EQ(IsoMinutes(a.points[5].minutes), "2022-10-01T06:00Z");
    EXPECT_EQ(IsoMinutes(a.points[7].minutes), "2022-10-03T06:00Z");
}

TEST(ForecastAdvisory, RollsIntoTheNextYear) {
    std::string text = ReadForecastFixture("ian2022-23.tcm");
    text = Replaced(text, "0900 UTC WED SEP 28 2022", "0900 UTC WED DEC 28 2022");
    const ForecastAdvisory a = Read(text);
    EXPECT_EQ(IsoMinutes(a.points[5].minutes), "2023-01-01T06:00Z");
}

TEST(ForecastAdvisory, ADissipatingStormHasFewerPoints) {
    const ForecastAdvisory a = Read(ReadForecastFixture("madeline2022-12.tcm"));
    EXPECT_EQ(a.kind, "TROPICAL STORM");
    EXPECT_EQ(a.name, "MADELINE");
    EXPECT_EQ(a.id, "EP132022");
    EXPECT_EQ(a.movementDegrees, 285);
    EXPECT_EQ(a.pressureMb, 1000);
    ASSERT_EQ(a.points.size(), 3u);
    EXPECT_EQ(a.points[2].hour, 36);
    EXPECT_DOUBLE_EQ(a.points[2].longitude, -115.9);
    EXPECT_EQ(a.points[1].remark, "POST-TROP/REMNT LOW");
    EXPECT_EQ(a.dissipatedLine, 36);
    EXPECT_EQ(IsoMinutes(a.dissipatedMinutes), "2022-09-23T00:00Z");
}

TEST(ForecastAdvisory, LettersOfTheForecastPoints) {
    const struct {
        int knots;
        const char* remark;
        char letter;
    } cases[] = {{30, "", 'D'},
                 {34, "INLAND", 'S'},
                 {63, "", 'S'},
                 {64, "OVER WATER", 'H'},
                 {95, "", 'H'},
                 {96, "", 'M'},
                 {135, "", 'M'},
                 {-1, "", 'D'},
                 {45, "POST-TROP/EXTRATROP", 'L'},
                 {25, "POST-TROP/REMNT LOW", 'L'},
                 {20, "POST-TROP/INLAND", 'L'},
                 {30, "REMNANT LOW", 'L'},
                 {50, "EXTRATROPICAL", 'L'}};
    for (const auto& c : cases)
        EXPECT_EQ(ForecastLetter(c.knots, c.remark), c.letter) << c.knots << " " << c.remark;
}

TEST(ForecastAdvisory, WindowsLineEndsAndLowerCase) {
    std::string text = ReadForecastFixture("madeline2022-12.tcm");
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const ForecastAdvisory a = Read(crlf);
    EXPECT_EQ(a.name, "MADELINE");
    EXPECT_EQ(a.points.size(), 3u);
}

// 34, 50 and 64 kt; NE, SE, SW, NW each; -1 not given.
using Radii = std::array<int, 12>;

Radii AllRadii(const std::array<QuadrantRadii, 3>& radii) {
    Radii out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = QuadrantRadius(radii[i / 4], static_cast<int>(i % 4));
    return out;
}

TEST(ForecastAdvisory, ReadsThePresentAndForecastWindRadii) {
    const ForecastAdvisory a = Read(kIanText());
    EXPECT_EQ(AllRadii(a.windRadii), (Radii{150, 150, 130, 110, 70, 70, 50, 60, 35, 35, 30, 30}));
    struct Case {
        std::size_t point;
        Radii radii;
    };
    // 36 h and later give no 64 kt line (the wind is below it); the outlook gives none.
    const Case cases[] = {
        {0, {150, 150, 130, 110, 70, 70, 50, 60, 35, 35, 30, 30}},
        {1, {140, 150, 110, 100, 60, 60, 40, 50, 30, 30, 20, 20}},
        {2, {150, 150, 90, 100, 50, 50, 30, 40, -1, -1, -1, -1}},
        {5, {0, 100, 80, 0, -1, -1, -1, -1, -1, -1, -1, -1}},
        {6, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {7, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllRadii(a.points[c.point].windRadii), c.radii) << "point " << c.point;
}

TEST(ForecastAdvisory, ForecastRadiiMakeTheWindFieldsOfItsTrack) {
    const BestTrackStorm storm = ForecastTrack(Read(kIanText()));
    ASSERT_EQ(storm.fixes.size(), 9u);
    const int hurricane = WindRadiiIndex(64);
    // The present position and 12 h have a 64 kt field; at 36 h (60 kt) it is
    // empty; the 96 h outlook (25 kt) has none; a 96 h outlook of hurricane
    // strength would give no field at all, its radii not being forecast.
    EXPECT_EQ(FixWindField(storm.fixes[0], hurricane)->radiiNm[0], 35.0);
    EXPECT_EQ(FixWindField(storm.fixes[1], hurricane)->radiiNm[3], 30.0);
    EXPECT_EQ(FixWindField(storm.fixes[3], hurricane)->radiiNm[0], 0.0);
    EXPECT_EQ(FixWindField(storm.fixes[7], WindRadiiIndex(34))->radiiNm[1], 0.0);
    BestTrackFix strongOutlook = storm.fixes[7];
    strongOutlook.windKnots = 70;
    EXPECT_FALSE(FixWindField(strongOutlook, hurricane));
}

TEST(ForecastAdvisory, ThresholdsOtherThanTheThreeAndSeaRadiiArePassedOver) {
    std::string text = Replaced(kIanText(), "12 FT SEAS..210NE", "4 M SEAS....210NE");
    text = Replaced(text, "64 KT... 30NE  30SE  20SW  20NW.", "100 KT... 10NE 10SE 10SW 10NW.");
    const ForecastAdvisory a = Read(text);
    EXPECT_EQ(AllRadii(a.points[1].windRadii),
              (Radii{140, 150, 110, 100, 60, 60, 40, 50, -1, -1, -1, -1}));
}

struct BadCase {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadAdvisory : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadAdvisory, IsRefusedNamingTheLine) {
    ForecastAdvisory a;
    a.name = "OLD";
    std::string error;
    EXPECT_FALSE(ParseForecastAdvisory(GetParam().text, "a.tcm", &a, &error));
    EXPECT_EQ(error, "a.tcm:" + GetParam().message);
    EXPECT_TRUE(a.name.empty());
}

const std::string kIan = ReadForecastFixture("ian2022-23.tcm");

INSTANTIATE_TEST_SUITE_P(
    Products, BadAdvisory,
    ::testing::Values(
        BadCase{"CutInTheMiddle", ReadForecastFixture("cut.tcm"),
                "52: the forecast has no MAX WIND line"},
        BadCase{"CutAfterAForecast", kIan.substr(0, kIan.find("REQUEST FOR")),
                "79: the product ends without its closing '$$': it is cut short"},
        BadCase{"LatitudeBeyondThePole", ReadForecastFixture("latitude95.tcm"),
                "46: latitude '95.0N' is not 0 to 90 degrees with N or S"},
        BadCase{"MissingForecastTime", ReadForecastFixture("notime.tcm"),
                "52: the forecast has no valid time (DD/HHMMZ)"},
        BadCase{"BadForecastTime", Replaced(kIan, "VALID 29/0600Z", "VALID 29/0675Z"),
                "46: time '29/0675Z' is not DD/HHMMZ"},
        BadCase{"BadPresentPosition",
                Replaced(kIan, "NEAR 25.6N  82.9W AT", "NEAR 25.6X  82.9W AT"),
                "22: latitude '25.6X' is not 0 to 90 degrees with N or S"},
        BadCase{"TimeGoesBack", Replaced(kIan, "VALID 29/1800Z", "VALID 28/1200Z"),
                "52: this forecast is not later than the one before it"},
        BadCase{"NoHeader", "HURRICANE IAN\n$$\n",
                " no line '... FORECAST/ADVISORY NUMBER ...': not an NHC forecast advisory"},
        BadCase{"RadiusNotANumber", Replaced(kIan, "34 KT...140NE", "34 KT...14XNE"),
                "50: wind radii '34 KT...14XNE 150SE 110SW 100NW.' are not four radii of 0 to "
                "1500 nm: NNNE NNSE NNSW NNNW"},
        BadCase{"QuadrantsOutOfOrder",
                Replaced(kIan, "64 KT....... 35NE  35SE", "64 KT....... 35SE  35NE"),
                "30: wind radii '64 KT....... 35SE  35NE  30SW  30NW.' are not four radii of 0 "
                "to 1500 nm: NNNE NNSE NNSW NNNW"},
        BadCase{"ThreeQuadrants", Replaced(kIan, "50NE  50SE  30SW  40NW.", "50NE  50SE  30SW."),
                "54: wind radii '50 KT... 50NE  50SE  30SW.' are not four radii of 0 to 1500 nm: "
                "NNNE NNSE NNSW NNNW"},
        BadCase{"RadiusBeyondAnyStorm", Replaced(kIan, "90SW 100NW.", "90SW 1600NW."),
                "55: wind radii '34 KT...150NE 150SE  90SW 1600NW.' are not four radii of 0 to "
                "1500 nm: NNNE NNSE NNSW NNNW"},
        BadCase{"NoIssueTime", Replaced(kIan, "0900 UTC WED SEP 28 2022", ""),
                "22: a time before the issue time line ('HHMM UTC DAY MON DD YYYY')"}));

TEST(ForecastAdvisory, KnowsTheProductByItsHeader) {
    EXPECT_TRUE(LooksLikeForecastAdvisory(kIan));
    EXPECT_FALSE(LooksLikeForecastAdvisory(ReadTrackFixture("andrew1992.hurdat2")));
}

} // namespace
