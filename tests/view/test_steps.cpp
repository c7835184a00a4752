// A navigation step draws grid and cities again only where something was
// drawn over them; whatever the sequence of steps, the canvas must be the
// picture a full paint of the same record draws.
#include "model/citytable.h"
#include "platform/cdc.h"
#include "view/damagemap.h"
#include "view/displayswitches.h"
#include "view/paintflags.h"
#include "viewfixture.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

std::string CityLine(const char* name, double lon, double lat, int marker, int display) {
    char line[81];
    std::snprintf(line, sizeof line, "%-25s%10.2f%10.2f%10d%10d", name, lon, lat, marker, display);
    return line;
}

// Labels that overlap one another and the track, some near enough to turn
// red and back as the storm moves.
void DenseCities() {
    const struct {
        const char* name;
        double lon;
        double lat;
    } cities[] = {
        {"Miami", 80.20, 25.80},
        {"Miami Beach", 80.13, 25.79},
        {"Havana", 82.36, 23.13},
        {"Key West", 81.78, 24.56},
        {"Nassau", 77.35, 25.06},
        {"Freeport", 78.70, 26.53},
        {"Tampa", 82.46, 27.95},
        {"Orlando", 81.38, 28.54},
        {"Jacksonville", 81.66, 30.33},
        {"Savannah", 81.10, 32.08},
        {"Charleston", 79.93, 32.78},
        {"Wilmington", 77.94, 34.23},
        {"New Orleans", 90.07, 29.95},
        {"Mobile", 88.04, 30.69},
        {"Pensacola", 87.22, 30.42},
        {"Galveston", 94.80, 29.30},
        {"Santiago de Cuba", 75.82, 20.02},
        {"Kingston", 76.79, 17.99},
    };
    int i = 0;
    for (const auto& c : cities) {
        g_cityLines[static_cast<std::size_t>(i)] = CityLine(c.name, c.lon, c.lat, i % 3 ? 1 : 0, 1);
        ++i;
    }
    g_cityCount = i;
}

QImage FullPaintOf(QSize client, double ratio = 1.0) {
    const std::int16_t skip = g_skipMapOnce;
    CoordInfo* const last = g_lastSymbolRecord;
    g_skipMapOnce = 0;
    TestView reference(client);
    reference.SetDeviceRatio(ratio);
    reference.Paint();
    g_skipMapOnce = skip;
    g_lastSymbolRecord = last;
    return reference.Canvas().copy();
}

struct StepCase {
    const char* name;
    QSize client;
    int shrinkAndGrow;
    // Device pixels per unit of the client area.
    double ratio = 1.0;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class Steps : public ViewTest, public ::testing::WithParamInterface<StepCase> {};

} // namespace

TEST_P(Steps, EveryStepLeavesTheFullPaintsPicture) {
    DenseCities();
    g_shrinkAndGrow = static_cast<std::int16_t>(GetParam().shrinkAndGrow);
    TestTrack track({{76.0, 18.0, 30},
                     {79.0, 22.0, 45},
                     {80.5, 25.5, 60},
                     {82.0, 27.5, 90},
                     {86.0, 29.0, 120},
                     {89.5, 30.5, 40}});
    g_currentRecord = track.At(2);
    TestView view(GetParam().client);
    view.SetDeviceRatio(GetParam().ratio);
    view.Paint();
    int polls = 0;
    // Escape while the second report is shown, when the symbol has turned.
    auto stopAtTheSecondReport = [&] {
        polls = 0;
        view.onStopPoll = [&] { return ++polls == 2; };
        view.OnMotionAnimation();
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"next", [&] { view.OnMotionNext(); }},
        {"next", [&] { view.OnMotionNext(); }},
        {"prev", [&] { view.OnMotionPrev(); }},
        {"first", [&] { view.OnMotionFirst(); }},
        {"next", [&] { view.OnMotionNext(); }},
        {"last", [&] { view.OnMotionLast(); }},
        {"prev", [&] { view.OnMotionPrev(); }},
        {"animation", [&] { view.OnMotionAnimation(); }},
        {"animation stopped", stopAtTheSecondReport},
        {"next", [&] { view.OnMotionNext(); }},
    };
    int n = 0;
    for (const auto& [name, step] : steps) {
        step();
        view.Paint();
        ++n;
        EXPECT_TRUE(view.Canvas() == FullPaintOf(GetParam().client, GetParam().ratio))
            << "after step " << n << " (" << name << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Steps,
    ::testing::Values(StepCase{"oneToOne", QSize(1024, 768), 0},
                      StepCase{"picture", QSize(1024, 768), 1},
                      StepCase{"stretched", QSize(1500, 1000), 1},
                      StepCase{"shrunk", QSize(700, 520), 1},
                      // Scales at which a patch once sampled the map a row off.
                      StepCase{"window1280x951", QSize(1280, 951), 1},
                      StepCase{"window1280x917", QSize(1280, 917), 1},
                      StepCase{"oneToOneAtRatio2", QSize(1024, 768), 0, 2.0},
                      StepCase{"stretchedAtRatio2", QSize(1280, 800), 1, 2.0},
                      StepCase{"oneToOneAtRatio1_25", QSize(1024, 768), 0, 1.25},
                      StepCase{"oneToOneAtRatio1_5", QSize(1024, 768), 0, 1.5},
                      StepCase{"stretchedAtRatio1_5", QSize(1100, 700), 1, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTest, AStepAfterTheRatioChangedPaintsEverythingAnew) {
    g_shrinkAndGrow = 0;
    TestTrack track({{76.0, 18.0}, {79.0, 22.0}, {80.5, 25.5}});
    g_currentRecord = track.At(0);
    TestView view;
    view.Paint();
    // The window went to a screen of denser pixels: a new canvas, and the
    // step that follows must not leave it with only a symbol on white.
    view.SetDeviceRatio(2.0);
    view.OnMotionNext();
    view.Paint();
    EXPECT_EQ(view.Canvas().size(), QSize(2048, 1536));
    EXPECT_TRUE(view.Canvas() == FullPaintOf(QSize(1024, 768), 2.0));
}

TEST_F(ViewTest, StepAfterSomethingElseDrewOnTheCanvasDrawsTheLabelsAgain) {
    g_showGrid = 0;
    g_cityLines[0] = CityLine("Charleston", 79.93, 32.78, 1, 1);
    g_cityCount = 1;
    TestTrack track({{60.0, 15.0}, {62.0, 16.0}});
    g_currentRecord = track.At(0);
    TestView view;
    view.Paint();
    // Charleston's label, covered by something the view did not draw.
    const QRect label(view.LongitudeToX(79.93) - 6, view.LatitudeToY(32.78) - 6, 120, 23);
    QPainter(&view.Canvas()).fillRect(label, Qt::magenta);
    view.OnMotionNext();
    view.Paint();
    int yellow = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            yellow += view.Canvas().pixel(x, y) == qRgb(255, 255, 10);
    EXPECT_GT(yellow, 50) << "the label lies on top again";
}

TEST(DamageMap, MarksWhatWasDrawnAndNothingFarAway) {
    CDamageMap damage;
    EXPECT_TRUE(damage.IsEmpty());
    damage.MarkLine(QPointF(10, 10), QPointF(300, 200));
    EXPECT_FALSE(damage.IsEmpty());
    EXPECT_TRUE(damage.Touches(QRect(150, 105, 2, 2))) << "the middle of the line";
    EXPECT_FALSE(damage.Touches(QRect(250, 20, 10, 10))) << "beside the line, inside its box";
    EXPECT_TRUE(damage.Region().contains(QPoint(300, 200)));
    damage.Mark(QRect(-50, -50, 10, 10));
    EXPECT_FALSE(damage.Touches(QRect(0, 600, 5, 5)));
    damage.LimitTo(QSize(1024, 768));
    damage.MarkLine(QPointF(500, 700), QPointF(1e6, 700)); // far off to the right
    EXPECT_TRUE(damage.Touches(QRect(1000, 700, 2, 2)));
    EXPECT_LE(damage.Region().boundingRect().right(), 1024 + 16) << "nothing kept off the device";
    damage.Clear();
    EXPECT_TRUE(damage.IsEmpty());
    EXPECT_FALSE(damage.Touches(QRect(150, 105, 2, 2)));
    EXPECT_TRUE(damage.Region().isEmpty());
}

TEST(DamageMap, ObservesWhatADeviceContextDraws) {
    QImage canvas(400, 300, QImage::Format_RGB32);
    CDC dc(&canvas, false);
    CDamageMap damage;
    damage.LimitTo(dc.DeviceSize());
    dc.SetDrawingObserver(&damage);
    dc.MoveTo(10, 10);
    dc.LineTo(100, 10);
    EXPECT_TRUE(damage.Touches(QRect(55, 10, 1, 1))) << "the line";
    dc.TextOut(200, 100, "Miami");
    EXPECT_TRUE(damage.Touches(QRect(205, 105, 1, 1))) << "the text";
    dc.FillSolidRect(300, 200, 20, 20, RGB(0, 0, 255));
    EXPECT_TRUE(damage.Touches(QRect(310, 210, 1, 1))) << "the filled rectangle";
    EXPECT_FALSE(damage.Touches(QRect(10, 250, 40, 40))) << "nothing was drawn there";
    // Without an observer nothing more is marked.
    dc.SetDrawingObserver(nullptr);
    dc.MoveTo(10, 260);
    dc.LineTo(40, 260);
    EXPECT_FALSE(damage.Touches(QRect(10, 250, 40, 40)));
}
