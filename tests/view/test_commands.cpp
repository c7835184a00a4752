#include "platform/cmdui.h"
#include "platform/messagebox.h"
#include "res/commandids.h"
#include "view/displayswitches.h"
#include "view/paintflags.h"
#include "viewfixture.h"

#include <gtest/gtest.h>

namespace {

class Commands : public ViewTest {};

struct Expect {
    bool first, prev, next, last, animation;
};

void ExpectStates(TestView& view, Expect e) {
    EXPECT_EQ(QueryCommandState(view, ID_MOTION_FIRST).enabled, e.first);
    EXPECT_EQ(QueryCommandState(view, ID_MOTION_PREV).enabled, e.prev);
    EXPECT_EQ(QueryCommandState(view, ID_MOTION_NEXT).enabled, e.next);
    EXPECT_EQ(QueryCommandState(view, ID_MOTION_LAST).enabled, e.last);
    EXPECT_EQ(QueryCommandState(view, ID_MOTION_ANIMATION).enabled, e.animation);
    for (unsigned id : {ID_PREF_ROTATE_STORM, ID_PREF_SHRINK_GROW, ID_INFO_STORM, ID_INFO_CITY,
                        ID_INFO_CHECKLIST})
        EXPECT_TRUE(QueryCommandState(view, id).enabled) << id;
}

} // namespace

TEST_F(Commands, UpdateRulesFollowTheCurrentRecord) {
    TestView view;
    ExpectStates(view, {false, false, false, false, false});
    TestTrack track({{90.0, 27.0}, {80.0, 27.0}, {70.0, 27.0}});
    g_currentRecord = track.At(0);
    ExpectStates(view, {true, false, true, true, true});
    g_currentRecord = track.At(1);
    ExpectStates(view, {true, true, true, true, true});
    g_currentRecord = track.At(2);
    ExpectStates(view, {true, true, false, true, true});
}

TEST_F(Commands, SwitchesShowTheirCheckMarksFromStartUp) {
    TestView view;
    EXPECT_EQ(QueryCommandState(view, ID_PREF_ROTATE_STORM).check, 1);
    EXPECT_EQ(QueryCommandState(view, ID_PREF_SHRINK_GROW).check, 1);
    view.OnRotateStorm();
    view.OnShrinkGrow();
    EXPECT_EQ(QueryCommandState(view, ID_PREF_ROTATE_STORM).check, 0);
    EXPECT_EQ(QueryCommandState(view, ID_PREF_SHRINK_GROW).check, 0);
}

TEST_F(Commands, NavigationMovesAndAsksForOneRepaintEach) {
    TestTrack track({{90.0, 27.0}, {80.0, 27.0}, {70.0, 27.0}});
    g_currentRecord = track.At(0);
    TestView view;
    view.OnMotionFirst(); // already first: nothing
    view.OnMotionPrev();
    EXPECT_EQ(view.RepaintRequests(), 0);
    EXPECT_EQ(g_skipMapOnce, 0);
    view.OnMotionLast();
    EXPECT_EQ(g_currentRecord, track.At(2));
    EXPECT_EQ(g_skipMapOnce, 1);
    view.OnMotionNext(); // already last: nothing
    view.OnMotionLast();
    EXPECT_EQ(view.RepaintRequests(), 1);
    view.OnMotionPrev();
    EXPECT_EQ(g_currentRecord, track.At(1));
    view.OnMotionFirst();
    EXPECT_EQ(g_currentRecord, track.At(0));
    EXPECT_EQ(view.RepaintRequests(), 3);
}

TEST_F(Commands, RoutedCommandRunsTheHandler) {
    TestTrack track({{90.0, 27.0}, {80.0, 27.0}});
    g_currentRecord = track.At(0);
    TestView view;
    EXPECT_TRUE(view.OnCmdMsg(ID_MOTION_NEXT, nullptr));
    EXPECT_EQ(g_currentRecord, track.At(1));
}

TEST_F(Commands, ShrinkGrowSkipsOnePaintThenShowsOneToOne) {
    g_showLabelsAndCities = 0;
    TestView view(QSize(512, 384));
    view.Paint();
    EXPECT_EQ(view.Canvas().pixel(17, 200), qRgb(0, 0, 0)) << "105 W stretched to half";
    const QImage before = view.Canvas().copy();
    view.OnShrinkGrow();
    EXPECT_EQ(g_shrinkAndGrow, 0);
    EXPECT_EQ(view.RepaintRequests(), 1);
    view.Paint();
    EXPECT_EQ(view.Canvas(), before) << "the requested paint draws nothing";
    EXPECT_EQ(g_skipNextPaint, 0);
    view.Paint();
    EXPECT_EQ(view.Canvas().pixel(34, 200), qRgb(0, 0, 0)) << "1:1";
    EXPECT_EQ(view.Canvas().pixel(100, 100), MapPixel(100, 100));
}

TEST_F(Commands, OneToOneInABiggerWindowLeavesNoStretchedPicture) {
    TestView view(QSize(1280, 900));
    view.Paint();
    ASSERT_NE(view.Canvas().pixel(1200, 850), qRgb(255, 255, 255)); // stretched map
    view.OnShrinkGrow();
    view.Paint(); // skipped
    view.Paint();
    EXPECT_EQ(view.Canvas().pixel(1200, 850), qRgb(255, 255, 255));
    EXPECT_EQ(view.Canvas().pixel(1100, 100), qRgb(255, 255, 255));
    EXPECT_EQ(view.Canvas().pixel(100, 800), qRgb(255, 255, 255));
    EXPECT_EQ(view.Canvas().pixel(1000, 700), MapPixel(1000, 700));
}

namespace {

// The picture a full paint of the present state draws on a fresh canvas.
QImage FullPaintOf(QSize client) {
    const std::int16_t skip = g_skipMapOnce;
    CoordInfo* const last = g_lastSymbolRecord;
    g_skipMapOnce = 0;
    TestView reference(client);
    reference.Paint();
    g_skipMapOnce = skip;
    g_lastSymbolRecord = last;
    return reference.Canvas().copy();
}

} // namespace

TEST_F(Commands, ShrinkGrowShowsTheNewModeAtOnceAndAStepThenDrawsNoMixture) {
    TestTrack track({{90.0, 20.0}, {80.0, 25.0}, {70.0, 30.0}});
    g_currentRecord = track.At(2);
    const QSize client(1280, 900); // no scroll bars come or go at 1:1
    TestView view(client);
    view.Paint();
    view.OnShrinkGrow();
    const int asked = view.RepaintRequests();
    view.Paint(); // skipped
    EXPECT_EQ(view.RepaintRequests(), asked + 1) << "the picture in its new mode is asked for";
    view.OnMotionPrev();
    view.Paint();
    EXPECT_TRUE(view.Canvas() == FullPaintOf(client))
        << "no stretched picture left under the 1:1 one";
}

TEST_F(Commands, StepAfterAResizeDrawsTheWholePicture) {
    TestTrack track({{90.0, 20.0}, {80.0, 25.0}});
    g_currentRecord = track.At(1);
    for (const std::int16_t shrink : {1, 0}) {
        g_shrinkAndGrow = shrink;
        TestView view(QSize(1024, 768));
        view.Paint();
        view.OnMotionPrev();
        view.SetClientSize(QSize(1100, 800)); // a fresh, empty canvas
        view.Paint();
        EXPECT_TRUE(view.Canvas() == FullPaintOf(QSize(1100, 800))) << "Shrink & Grow " << shrink;
        g_currentRecord = track.At(1);
    }
}

TEST_F(Commands, RotateStormRepaintsTheWholeMap) {
    TestTrack track({{80.0, 27.0}});
    g_currentRecord = track.At(0);
    TestView view;
    view.Paint();
    view.Canvas().setPixel(900, 700, qRgb(1, 2, 3));
    view.OnRotateStorm();
    EXPECT_EQ(g_skipMapOnce, 0);
    view.Paint();
    EXPECT_EQ(view.Canvas().pixel(900, 700), MapPixel(900, 700));
    EXPECT_EQ(g_rotationFrame, 1);
}

TEST_F(Commands, PaintWhileTheStormDialogIsOpenShowsTheBackup) {
    TestTrack edited({{90.0, 27.0}});
    TestTrack backup({{70.0, 33.0}});
    g_currentRecord = edited.At(0);
    g_backupRecord = backup.At(0);
    g_dialogOpen = 1;
    g_drawPath = 0;
    TestView view;
    view.Paint();
    const int x = view.LongitudeToX(70.0);
    const int y = view.LatitudeToY(33.0);
    EXPECT_EQ(view.Canvas().pixel(x + 30, y), qRgb(255, 255, 255));
    EXPECT_EQ(view.Canvas().pixel(view.LongitudeToX(90.0) + 30, view.LatitudeToY(27.0)),
              MapPixel(view.LongitudeToX(90.0) + 30, view.LatitudeToY(27.0)));
    EXPECT_EQ(g_currentRecord, edited.At(0));
    EXPECT_EQ(view.StatusPanes()[2], std::string("Longitude: 70.00"));
}

namespace {

struct Box {
    QString caption;
    QString text;
    unsigned style;
};

class ErrorBoxes : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m_old = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back({r.caption, r.text, r.style});
            return IDOK;
        });
    }
    void TearDown() override {
        SetMessageBoxHandler(m_old);
        ViewTest::TearDown();
    }
    std::vector<Box> boxes;

private:
    MessageBoxHandler m_old;
};

} // namespace

TEST_F(ErrorBoxes, MissingMapIsReportedAndPaintingGoesOn) {
    g_showLabelsAndCities = 0;
    TestView view;
    view.SetPicture(kMapSlot, CPicture());
    view.Paint();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ERROR: Can Not Draw USA Bit Map!");
    EXPECT_EQ(boxes[0].text,
              "ERROR: Could not draw USA Map, If you do not see USA map\nyou might not have enough "
              "memory to run This Program\ncorrectly.  Please contact Brackwater\nbe sure you "
              "know how much extended memory you have");
    EXPECT_EQ(boxes[0].style, unsigned{MB_OK | MB_ICONEXCLAMATION});
    EXPECT_EQ(view.Canvas().pixel(431, 300), qRgb(0, 0, 0)) << "the grid is still drawn";
}

TEST_F(ErrorBoxes, MissingSymbolFlagAndEraseEachSayWhich) {
    TestTrack track({{90.0, 27.0}, {80.0, 27.0}});
    g_currentRecord = track.At(0);
    TestView view;
    view.SetPicture(kSymbolFrame1, CPicture());
    view.SetPicture(kFlagTwoPennants, CPicture());
    view.Paint();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "ERROR: Can Not Draw Flag Bit Map!");
    EXPECT_EQ(boxes[1].caption, "ERROR: Can Not Draw Symbol!");
    EXPECT_EQ(boxes[1].text, "ERROR: Could not draw symbol!\nyou might not have enough memory to "
                             "run this program\ncorrectly.  Please contact Brackwater\nbe sure "
                             "you know how much extended memory you have.");
    boxes.clear();
    view.SetPicture(kMapSlot, CPicture());
    view.OnMotionNext();
    view.Paint();
    // Flag and symbol are still missing; between them the erase fails.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "ERROR: Can Not Draw Flag Bit Map!");
    EXPECT_EQ(boxes[1].caption, "ERROR: Can Not Delete Symbol!");
    EXPECT_EQ(boxes[2].caption, "ERROR: Can Not Draw Symbol!");
}
