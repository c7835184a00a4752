#include "model/citytable.h"
#include "view/displayswitches.h"
#include "view/paintflags.h"
#include "viewfixture.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

class Animation : public ViewTest {};

// Which of the four frames stands at a symbol's top-left corner: the frame
// whose marker shows white.
int FrameAt(const QImage& canvas, QPoint topLeft) {
    int found = 0;
    for (int frame = 1; frame <= 4; ++frame) {
        const QPoint p = topLeft + FrameMarker(frame);
        if (canvas.pixel(p) == qRgb(255, 255, 255))
            found = found ? -1 : frame;
    }
    return found;
}

std::vector<TestTrack::Point> SixRecords() {
    return {{100.0, 30.0, 30}, {92.0, 30.0, 30}, {84.0, 30.0, 80},
            {76.0, 30.0, 80},  {68.0, 30.0, 30}, {60.0, 30.0, 30}};
}

} // namespace

TEST_F(Animation, SixRecordsWithRotationShowFrames1234Then1And1) {
    TestTrack track(SixRecords());
    g_currentRecord = track.At(5);
    TestView view;
    view.Paint();
    std::vector<int> frames;
    std::vector<int> delays;
    view.onStepShown = [&] {
        const CoordInfo* r = g_currentRecord;
        frames.push_back(FrameAt(view.Canvas(), QPoint(view.LongitudeToX(r->longitude) - 45,
                                                       view.LatitudeToY(r->latitude) - 45)));
    };
    view.onDelay = [&](int ms) { delays.push_back(ms); };
    view.OnMotionAnimation();
    EXPECT_EQ(g_animateRequested, 1);
    EXPECT_EQ(g_skipMapOnce, 1);
    view.Paint();
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 1, 1}));
    EXPECT_EQ(delays, (std::vector<int>(5, 300)));
    EXPECT_EQ(g_currentRecord, track.At(5)) << "the pass ends on the last record";
    EXPECT_EQ(g_animateRequested, 0);
    EXPECT_EQ(g_rotationFrame, 1);
}

TEST_F(Animation, WithoutRotationEveryStepUsesFrame1) {
    TestTrack track(SixRecords());
    g_currentRecord = track.At(2);
    TestView view;
    view.OnRotateStorm();
    EXPECT_FALSE(view.RotateStorm());
    view.Paint();
    std::vector<int> frames;
    view.onStepShown = [&] {
        const CoordInfo* r = g_currentRecord;
        frames.push_back(FrameAt(view.Canvas(), QPoint(view.LongitudeToX(r->longitude) - 45,
                                                       view.LatitudeToY(r->latitude) - 45)));
    };
    view.OnMotionAnimation();
    view.Paint();
    EXPECT_EQ(frames, std::vector<int>(6, 1));
}

TEST_F(Animation, EachStepErasesTheSymbolBeforeIt) {
    TestTrack track(SixRecords());
    g_currentRecord = track.At(3);
    g_drawPath = 0;
    TestView view;
    view.Paint();
    const QPoint oldTopLeft(view.LongitudeToX(76.0) - 45, view.LatitudeToY(30.0) - 45);
    ASSERT_EQ(view.Canvas().pixel(oldTopLeft + QPoint(75, 45)), qRgb(255, 255, 255));
    bool erasedAtFirstStep = false;
    view.onStepShown = [&] {
        if (g_currentRecord == track.At(0))
            erasedAtFirstStep =
                view.Canvas().pixel(oldTopLeft + QPoint(75, 45)) != qRgb(255, 255, 255);
    };
    view.OnMotionAnimation();
    view.Paint();
    EXPECT_TRUE(erasedAtFirstStep);
}

TEST_F(Animation, FlagIsRedrawnOnlyWhereItChanges) {
    TestTrack track(SixRecords());
    g_currentRecord = track.At(5);
    TestView view;
    view.Paint();
    const QRgb magenta = QColor(Qt::magenta).rgb();
    std::vector<QRgb> seen;
    // Pixel writes, since the pass holds its own painter on the canvas.
    auto cover = [&] { view.Canvas().setPixel(60, 63, magenta); };
    cover();
    view.onStepShown = [&] {
        seen.push_back(view.Canvas().pixel(60, 63));
        cover();
    };
    view.OnMotionAnimation();
    view.Paint();
    const QRgb low = FlagColour(kFlagOnePennant);
    const QRgb high = FlagColour(kFlagTwoSquares);
    // The normal paint before drew the flag for 30 mph, so the first step keeps it.
    EXPECT_EQ(seen, (std::vector<QRgb>{magenta, magenta, high, magenta, low, magenta}));
}

TEST_F(Animation, SingleRecordDrawsOnceWithoutDelay) {
    TestTrack track({{80.0, 27.0}});
    g_currentRecord = track.At(0);
    TestView view;
    int steps = 0;
    int delays = 0;
    view.onStepShown = [&] { ++steps; };
    view.onDelay = [&](int) { ++delays; };
    view.OnMotionAnimation();
    view.Paint();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(delays, 0);
    EXPECT_EQ(g_currentRecord, track.At(0));
}

TEST_F(Animation, EmptyTrackDoesNothing) {
    TestView view;
    int steps = 0;
    view.onStepShown = [&] { ++steps; };
    view.OnMotionAnimation();
    EXPECT_EQ(view.RepaintRequests(), 0);
    g_animateRequested = 1; // as if the command had come through anyway
    view.Paint();
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(g_animateRequested, 0);
}

TEST_F(Animation, CityColoursFollowTheStormFromStepToStep) {
    TestTrack track(SixRecords());
    // A city at the first record, far from the last one, and clear of the
    // symbol, flag and path that are drawn over it.
    CityFields city;
    city.name = "Near";
    city.longitude = 100.0;
    city.latitude = 33.0;
    city.marker = 1;
    city.display = 1;
    g_cityLines[0] = FormatCityLine(city);
    g_cityCount = 1;
    g_currentRecord = track.At(5);
    TestView view;
    view.Paint();
    const QRect label(view.LongitudeToX(100.0) - 6 + 50, view.LatitudeToY(33.0) - 6, 40, 23);
    auto count = [&](QRgb colour) {
        int n = 0;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                n += view.Canvas().pixel(x, y) == colour;
        return n;
    };
    ASSERT_GT(count(qRgb(255, 255, 10)), 10);
    std::vector<std::pair<int, int>> redYellow;
    view.onStepShown = [&] {
        redYellow.emplace_back(count(qRgb(255, 0, 0)), count(qRgb(255, 255, 10)));
    };
    view.OnMotionAnimation();
    view.Paint();
    ASSERT_EQ(redYellow.size(), 6u);
    EXPECT_GT(redYellow[0].first, 10) << "red while the storm is near";
    EXPECT_EQ(redYellow[0].second, 0) << "wholly red";
    EXPECT_EQ(redYellow[5].first, 0) << "yellow again once it has passed";
}

TEST_F(Animation, EscapeDuringThePassEndsItAtTheRecordOnScreen) {
    TestTrack track(SixRecords());
    g_currentRecord = track.At(5);
    TestView view;
    view.Paint();
    int polls = 0;
    int steps = 0;
    view.onStepShown = [&] { ++steps; };
    // Escape is pressed while the third record is shown.
    view.onStopPoll = [&] { return ++polls == 3; };
    view.OnMotionAnimation();
    view.Paint();
    EXPECT_EQ(g_currentRecord, track.At(2)) << "the pass stops at the record on screen";
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(steps, 4) << "three steps, and the record it stopped at shown once more";
    EXPECT_EQ(g_animateRequested, 0);
    // The next pass runs to the end again.
    view.onStopPoll = {};
    view.OnMotionAnimation();
    view.Paint();
    EXPECT_EQ(g_currentRecord, track.At(5));
}
