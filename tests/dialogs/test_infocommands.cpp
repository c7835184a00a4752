#include "app/infodialogs.h"
#include "model/citytable.h"
#include "platform/document.h"
#include "res/controlids.h"
#include "tests/support/dialogdriver.h"
#include "trackfixture.h"
#include "view/headlessview.h"
#include "view/paintflags.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class InfoCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPaintFlags();
        ResetCityTable();
        MakeTrack({{"09/14/95", "10:15", 0, 25, 80}, {"09/14/95", "04:15", 1, 26, 81}}, 0);
        view.SetDocument(&document);
        view.SetInfoDialogs(&TheInfoDialogs());
    }
    void TearDown() override {
        view.SetDocument(nullptr);
        FreeTracks();
        ResetPaintFlags();
        ResetCityTable();
    }

    ScopedWorkingFolder folder;
    DialogDriver driver;
    CDocument document;
    CHeadlessView view;
};

TEST_F(InfoCommandTest, ClicksAnywhereOpenTheStormAndCityDialogs) {
    for (QPoint where : {QPoint(5, 5), QPoint(1000, 700)}) {
        driver.Then([](CDialog& d) {
            EXPECT_EQ(d.TemplateId(), 107);
            EXPECT_EQ(d.windowTitle(), "Storm Information");
            d.PressButton(2);
        });
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, where);
        driver.Then([](CDialog& d) {
            EXPECT_EQ(d.TemplateId(), 141);
            EXPECT_EQ(d.windowTitle(), "City Information");
            d.PressButton(IDCANCEL);
        });
        QTest::mousePress(view.viewport(), Qt::RightButton, {}, where);
    }
    EXPECT_EQ(driver.runs, 4);
}

TEST_F(InfoCommandTest, WhileTheStormDialogRunsThePaintShowsTheCopy) {
    driver.Then([&](CDialog& d) {
        EXPECT_EQ(g_dialogOpen, 1);
        d.SetDlgItemText(IDC_STORM_LATITUDE, "40");
        d.PressButton(IDC_STORM_NEXT); // Next: the edit is stored in the track
        CoordInfo* const editing = g_currentRecord;
        view.Paint();
        // The symbol was drawn for the copy of the record current at opening.
        EXPECT_EQ(g_lastSymbolRecord, g_backupRecord);
        EXPECT_EQ(g_lastSymbolRecord->latitude, 25.0);
        EXPECT_EQ(g_currentRecord, editing);
        d.PressButton(2);
    });
    view.OnStormInformation();
    EXPECT_EQ(g_dialogOpen, 0);
}

TEST_F(InfoCommandTest, OkMarksTheStormModifiedOnlyAfterAChangeAndRepaints) {
    view.Paint();
    g_skipMapOnce = 1;
    driver.Then([](CDialog& d) { d.PressButton(IDC_STORM_OK); });
    view.OnStormInformation();
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(view.RepaintRequests(), 1);
    // The repaint after OK draws the map afresh: nothing old is left to erase.
    EXPECT_EQ(g_skipMapOnce, 0);
    EXPECT_EQ(g_lastSymbolRecord, nullptr);

    driver.Then([](CDialog& d) {
        d.SetDlgItemText(IDC_STORM_WIND_SPEED, "30");
        d.PressButton(IDC_STORM_OK);
    });
    view.OnStormInformation();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(view.RepaintRequests(), 2);
    EXPECT_EQ(g_currentRecord->windSpeed, 30);
}

TEST_F(InfoCommandTest, CancelPutsTheSymbolRecordOnTheRestoredRecordWithoutRepaint) {
    view.Paint();
    driver.Then([](CDialog& d) {
        d.SetDlgItemText(IDC_STORM_LATITUDE, "40");
        d.PressButton(IDC_STORM_NEXT);
        d.PressButton(IDC_STORM_NEW);
        d.PressButton(2);
    });
    view.OnStormInformation();
    EXPECT_EQ(g_lastSymbolRecord, g_currentRecord);
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(g_currentRecord->latitude, 25.0);
    EXPECT_EQ(TrackLength(), 2);
    EXPECT_EQ(view.RepaintRequests(), 0);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(InfoCommandTest, CityDialogRepaintsUnlessCancelledAndCheckListNever) {
    driver.Then([](CDialog& d) { d.PressButton(IDCANCEL); });
    view.OnCityInformation();
    EXPECT_EQ(view.RepaintRequests(), 0);
    driver.Then([](CDialog& d) { d.PressButton(IDOK); });
    view.OnCityInformation();
    EXPECT_EQ(view.RepaintRequests(), 1);
    for (int button : {IDOK, IDCANCEL}) {
        driver.Then([button](CDialog& d) {
            EXPECT_EQ(d.TemplateId(), 157);
            d.PressButton(button);
        });
        view.OnCheckList();
    }
    EXPECT_EQ(view.RepaintRequests(), 1);
}

TEST_F(InfoCommandTest, EmptyStormStillOpensTheDialog) {
    FreeTracks();
    driver.Then([](CDialog& d) {
        EXPECT_EQ(TrackLength(), 1);
        d.PressButton(2);
    });
    view.OnStormInformation();
    EXPECT_EQ(g_currentRecord, nullptr);
    EXPECT_EQ(g_lastSymbolRecord, nullptr);
}

TEST_F(InfoCommandTest, AViewWithoutALauncherOpensNoDialog) {
    CHeadlessView headless;
    headless.SetDocument(&document);
    QTest::mousePress(headless.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(headless.viewport(), Qt::RightButton, {}, QPoint(5, 5));
    headless.OnCheckList();
    EXPECT_EQ(driver.runs, 0);
    EXPECT_EQ(g_dialogOpen, 0);
    EXPECT_EQ(headless.RepaintRequests(), 0);
    headless.SetDocument(nullptr);
}

} // namespace
