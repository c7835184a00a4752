#include "model/citytable.h"
#include "platform/cdc.h"
#include "platform/messagebox.h"
#include "view/displayswitches.h"
#include "view/paintflags.h"
#include "viewfixture.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

bool IsBlack(QRgb c) {
    return c == qRgb(0, 0, 0);
}

// Pixels of a rectangle that are not the map's own.
int ChangedPixels(const QImage& canvas, QRect r) {
    int changed = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            changed += canvas.pixel(x, y) != MapPixel(x, y);
    return changed;
}

class Paint : public ViewTest {};

} // namespace

TEST_F(Paint, MeridiansAndParallelsLieAtTheirPictureCoordinates) {
    g_showLabelsAndCities = 0;
    TestView view;
    view.Paint();
    const QImage& canvas = view.Canvas();
    for (int x : {34, 113, 193, 272, 352, 431, 510, 590, 669, 748, 828, 907, 986}) {
        EXPECT_TRUE(IsBlack(canvas.pixel(x, 300))) << "meridian at x " << x;
        EXPECT_FALSE(IsBlack(canvas.pixel(x + 1, 300))) << x;
        EXPECT_TRUE(IsBlack(canvas.pixel(x, 28)) && IsBlack(canvas.pixel(x, 737))) << x;
        EXPECT_FALSE(IsBlack(canvas.pixel(x, 745))) << "meridian ends at y 738: " << x;
    }
    for (int y : {674, 592, 514, 431, 343, 251, 153, 51}) {
        EXPECT_TRUE(IsBlack(canvas.pixel(60, y))) << "parallel at y " << y;
        EXPECT_FALSE(IsBlack(canvas.pixel(60, y + 1))) << y;
        EXPECT_TRUE(IsBlack(canvas.pixel(28, y)) && IsBlack(canvas.pixel(993, y))) << y;
        EXPECT_FALSE(IsBlack(canvas.pixel(20, y))) << "parallel starts at x 28: " << y;
    }
}

struct SwitchCase {
    const char* name;
    int grid;
    int labels;
    bool expectLines;
    bool expectNumbers;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class Switches : public ViewTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, LinesAndNumbersFollowTheirSwitches) {
    g_showGrid = static_cast<std::int16_t>(GetParam().grid);
    g_showLabelsAndCities = static_cast<std::int16_t>(GetParam().labels);
    TestView view;
    view.Paint();
    const QImage& canvas = view.Canvas();
    EXPECT_EQ(IsBlack(canvas.pixel(431, 300)), GetParam().expectLines);
    // The bottom row of numbers sits at y 742 between the meridians.
    const int numberInk = ChangedPixels(canvas, QRect(440, 742, 60, 24));
    EXPECT_EQ(numberInk > 20, GetParam().expectNumbers) << numberInk;
    // The left column of latitude numbers starts at x 5.
    EXPECT_EQ(ChangedPixels(canvas, QRect(5, 330, 25, 20)) > 10, GetParam().expectNumbers);
}

INSTANTIATE_TEST_SUITE_P(Paint, Switches,
                         ::testing::Values(SwitchCase{"both", 1, 1, true, true},
                                           SwitchCase{"gridOnly", 1, 0, true, false},
                                           SwitchCase{"labelsOnly", 0, 1, false, true},
                                           SwitchCase{"neither", 0, 0, false, false},
                                           SwitchCase{"twoIsOff", 2, 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A city line in the table's fixed columns.
std::string CityLine(const char* name, double lon, double lat, int marker, int display) {
    char line[81];
    std::snprintf(line, sizeof line, "%-25s%10.2f%10.2f%10d%10d", name, lon, lat, marker, display);
    return line;
}

struct CityColourCase {
    const char* name;
    double miles;
    QRgb colour;
    friend void PrintTo(const CityColourCase& c, std::ostream* os) { *os << c.name; }
};

class CityColour : public ViewTest, public ::testing::WithParamInterface<CityColourCase> {};

int CountColour(const QImage& canvas, QRect r, QRgb colour) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += canvas.pixel(x, y) == colour;
    return n;
}

} // namespace

TEST_P(CityColour, RedWithinFourHundredMilesYellowBeyond) {
    g_showGrid = 0;
    TestTrack track({{60.0, 20.0}});
    g_currentRecord = track.At(0);
    g_cityLines[0] = CityLine("Miami", 80.20, 25.80, 1, 1);
    g_cityCount = 1;
    TestView view;
    view.distanceOverride = GetParam().miles;
    view.Paint();
    // "O Miami" has its top-left corner at (422, 410).
    const QRect label(422, 410, 90, 23);
    EXPECT_GT(CountColour(view.Canvas(), label, GetParam().colour), 30);
    const QRgb other = GetParam().colour == qRgb(255, 0, 0) ? qRgb(255, 255, 10) : qRgb(255, 0, 0);
    EXPECT_EQ(CountColour(view.Canvas(), label, other), 0);
    EXPECT_EQ(ChangedPixels(view.Canvas(), QRect(400, 380, 20, 25)), 0)
        << "label is not above-left";
}

INSTANTIATE_TEST_SUITE_P(Paint, CityColour,
                         ::testing::Values(CityColourCase{"exactly400", 400.0, qRgb(255, 0, 0)},
                                           CityColourCase{"just400_01", 400.01, qRgb(255, 255, 10)},
                                           CityColourCase{"near", 10.0, qRgb(255, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RealMilesCase {
    const char* name;
    double stormLatitude; // due north of Miami
    QRgb colour;
    friend void PrintTo(const RealMilesCase& c, std::ostream* os) { *os << c.name; }
};

class CityColourByRealMiles : public ViewTest,
                              public ::testing::WithParamInterface<RealMilesCase> {};

TEST_P(CityColourByRealMiles, FourHundredGreatCircleMiles) {
    g_showGrid = 0;
    TestTrack track({{80.20, GetParam().stormLatitude}});
    g_currentRecord = track.At(0);
    g_cityLines[0] = CityLine("Miami", 80.20, 25.80, 1, 1);
    g_cityCount = 1;
    TestView view;
    view.Paint();
    const QRect label(422, 410, 90, 23);
    EXPECT_GT(CountColour(view.Canvas(), label, GetParam().colour), 30);
}

// 5.75 degrees of latitude are 397 miles on the sphere; 5.80 are 400.7. (Sixty
// nautical miles a degree times 0.87 would make even 7 degrees only 365 "miles".)
INSTANTIATE_TEST_SUITE_P(Paint, CityColourByRealMiles,
                         ::testing::Values(RealMilesCase{"miles397", 31.55, qRgb(255, 0, 0)},
                                           RealMilesCase{"miles400_7", 31.60, qRgb(255, 255, 10)},
                                           RealMilesCase{"miles449", 32.30, qRgb(255, 255, 10)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Paint, CitiesFollowTheirDisplayFlagAndAreYellowWithoutAStorm) {
    g_showGrid = 0;
    g_cityLines[0] = CityLine("Shown", 80.20, 25.80, 0, 1);
    g_cityLines[1] = CityLine("Hidden", 70.0, 35.0, 1, 2);
    g_cityLines[2] = "Short line";
    g_cityCount = 3;
    TestView view;
    view.distanceOverride = 1.0;
    view.Paint();
    EXPECT_GT(CountColour(view.Canvas(), QRect(422, 410, 70, 23), qRgb(255, 255, 10)), 30);
    const int hiddenX = view.LongitudeToX(70.0) - 6;
    const int hiddenY = view.LatitudeToY(35.0) - 6;
    EXPECT_EQ(ChangedPixels(view.Canvas(), QRect(hiddenX, hiddenY, 80, 23)), 0);
}

struct FlagCase {
    int wind;
    int slot;
};

class FlagChoice : public ViewTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagChoice, WindSpeedBordersPickTheFlag) {
    TestTrack track({{60.0, 20.0, GetParam().wind}});
    g_currentRecord = track.At(0);
    TestView view;
    view.Paint();
    EXPECT_EQ(view.Canvas().pixel(60, 63), FlagColour(GetParam().slot)) << GetParam().wind;
    EXPECT_EQ(view.Canvas().pixel(150, 150), FlagColour(GetParam().slot));
    EXPECT_EQ(view.Canvas().pixel(54, 63), MapPixel(54, 63)) << "flag starts at x 55";
    EXPECT_EQ(view.Canvas().pixel(60, 157), MapPixel(60, 157)) << "flag ends above y 157";
}

INSTANTIATE_TEST_SUITE_P(
    Paint, FlagChoice,
    ::testing::Values(FlagCase{-5, kFlagNoSignal}, FlagCase{0, kFlagNoSignal},
                      FlagCase{1, kFlagOnePennant}, FlagCase{38, kFlagOnePennant},
                      FlagCase{39, kFlagTwoPennants}, FlagCase{54, kFlagTwoPennants},
                      FlagCase{55, kFlagOneSquare}, FlagCase{73, kFlagOneSquare},
                      FlagCase{74, kFlagTwoSquares}, FlagCase{150, kFlagTwoSquares}));

TEST_F(Paint, SymbolIsMergePaintedSoTheMapShowsThroughItsWhitePixels) {
    TestTrack track({{75.0, 27.0}});
    g_currentRecord = track.At(0);
    g_drawPath = 0;
    TestView view;
    view.Paint();
    const int x = view.LongitudeToX(75.0) - 45;
    const int y = view.LatitudeToY(27.0) - 45;
    const QImage& canvas = view.Canvas();
    EXPECT_EQ(canvas.pixel(x + 45 + 30, y + 45), qRgb(255, 255, 255)) << "ring paints white";
    EXPECT_EQ(canvas.pixel(x + 45 + 5, y + 45 + 5), MapPixel(x + 50, y + 50)) << "centre";
    EXPECT_EQ(canvas.pixel(x + 2, y + 2), MapPixel(x + 2, y + 2)) << "corner of the frame";
    EXPECT_EQ(canvas.pixel(x + 20, y + 20), qRgb(255, 255, 255)) << "frame 1 marker";
    EXPECT_EQ(g_lastSymbolRecord, track.At(0));
}

TEST_F(Paint, NextRestoresTheOldSquareFromTheMapAndLeavesTheRestAlone) {
    TestTrack track({{85.0, 27.0}, {75.0, 33.0}, {65.0, 30.0}});
    g_currentRecord = track.At(0);
    g_showGrid = 0;
    g_showLabelsAndCities = 0;
    g_drawPath = 0;
    TestView view;
    view.Paint();
    const int oldX = view.LongitudeToX(85.0) - 45;
    const int oldY = view.LatitudeToY(27.0) - 45;
    ASSERT_GT(ChangedPixels(view.Canvas(), QRect(oldX, oldY, 90, 90)), 100);

    // Something the map copy would wipe: it must survive a navigation step.
    QPainter(&view.Canvas()).fillRect(QRect(900, 600, 20, 20), Qt::magenta);
    view.OnMotionNext();
    EXPECT_EQ(g_currentRecord, track.At(1));
    EXPECT_EQ(view.RepaintRequests(), 1);
    view.Paint();
    EXPECT_EQ(view.Canvas().pixel(905, 605), QColor(Qt::magenta).rgb()) << "map recopied";
    EXPECT_EQ(ChangedPixels(view.Canvas(), QRect(oldX, oldY, 100, 100)), 0);
    EXPECT_EQ(g_skipMapOnce, 0);
    const int newX = view.LongitudeToX(75.0) - 45;
    const int newY = view.LatitudeToY(33.0) - 45;
    EXPECT_EQ(view.Canvas().pixel(newX + 75, newY + 45), qRgb(255, 255, 255));
}

TEST_F(Paint, PathIsSolidUpToTheCurrentRecordAndDottedAfter) {
    // Three records along 27 N, clear of the grid lines sampled below.
    TestTrack track({{90.0, 27.0}, {80.0, 27.0}, {70.0, 27.0}});
    g_currentRecord = track.At(1);
    TestView view;
    view.Paint();
    const QImage& canvas = view.Canvas();
    const int y = view.LatitudeToY(27.0);
    int red = 0;
    int white = 0;
    for (int x = 280; x < 380; ++x) {
        if (x == 352)
            continue; // the 85 W meridian crosses here
        EXPECT_EQ(canvas.pixel(x, y), qRgb(255, 0, 0)) << "solid at x " << x;
    }
    for (int x = 480; x < 580; ++x) {
        if (x == 510)
            continue;
        red += canvas.pixel(x, y) == qRgb(255, 0, 0);
        white += canvas.pixel(x, y) == qRgb(255, 255, 255);
    }
    EXPECT_GT(red, 30);
    EXPECT_GT(white, 30) << "gaps are painted in the white background";
    EXPECT_EQ(red + white, 99);
}

struct PathCase {
    const char* name;
    std::size_t current;
    bool firstSolid;
    bool secondSolid;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class PathStyle : public ViewTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathStyle, CurrentFirstIsAllDottedCurrentLastAllSolid) {
    TestTrack track({{90.0, 27.0}, {80.0, 27.0}, {70.0, 27.0}});
    g_currentRecord = track.At(GetParam().current);
    TestView view;
    view.Paint();
    const int y = view.LatitudeToY(27.0);
    auto solid = [&](int from, int to, int skip) {
        for (int x = from; x < to; ++x)
            if (x != skip && view.Canvas().pixel(x, y) != qRgb(255, 0, 0))
                return false;
        return true;
    };
    // Sample each segment away from whichever symbol sits on it.
    EXPECT_EQ(solid(330, 380, 352), GetParam().firstSolid);
    EXPECT_EQ(solid(480, 540, 510), GetParam().secondSolid);
}

INSTANTIATE_TEST_SUITE_P(Paint, PathStyle,
                         ::testing::Values(PathCase{"first", 0, false, false},
                                           PathCase{"middle", 1, true, false},
                                           PathCase{"last", 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Paint, SingleRecordDrawsNoPathAndPutsThePenBack) {
    TestTrack track({{80.0, 27.0}});
    g_currentRecord = track.At(0);
    TestView view;
    QImage canvas(1024, 768, QImage::Format_RGB32);
    CDC dc(&canvas, false);
    view.OnPrepareDC(&dc);
    CPen* const before = dc.CurrentPen();
    view.DrawPath(&dc);
    EXPECT_EQ(dc.CurrentPen(), before);
}

TEST_F(Paint, DrawPathOffLeavesSymbolAndFlag) {
    TestTrack track({{90.0, 27.0}, {80.0, 27.0}});
    g_currentRecord = track.At(1);
    g_drawPath = 0;
    TestView view;
    view.Paint();
    const int y = view.LatitudeToY(27.0);
    EXPECT_EQ(CountColour(view.Canvas(), QRect(280, y, 100, 1), qRgb(255, 0, 0)), 0);
    EXPECT_EQ(view.Canvas().pixel(60, 63), FlagColour(kFlagTwoPennants));
}

TEST_F(Paint, GridAndCitiesPutBackFontModeAndColour) {
    TestView view;
    QImage canvas(1024, 768, QImage::Format_RGB32);
    CDC dc(&canvas, false);
    view.OnPrepareDC(&dc);
    dc.SetTextColor(RGB(1, 2, 3));
    CFont* const font = dc.CurrentFont();
    view.DrawGridAndCities(&dc);
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.CurrentFont(), font);
}

TEST_F(Paint, StepLeavesThePictureAFullPaintWouldDraw) {
    // Nothing of the old symbol is left behind and nothing is drawn twice:
    // after Next the canvas is the one a full paint of the new record gives.
    TestTrack track({{92.0, 24.0}, {84.0, 25.0}, {80.5, 26.0}, {76.0, 29.0}});
    g_cityLines[0] = CityLine("Miami", 80.20, 25.80, 1, 1);
    g_cityLines[1] = CityLine("Havana", 82.36, 23.13, 1, 1);
    g_cityLines[2] = CityLine("Nassau", 77.35, 25.06, 0, 1);
    g_cityCount = 3;
    g_currentRecord = track.At(1);
    TestView stepped;
    stepped.Paint();
    stepped.OnMotionNext();
    stepped.Paint();
    TestView fresh;
    fresh.Paint();
    EXPECT_EQ(stepped.Canvas(), fresh.Canvas());
}
