#include "dialogs/localclock.h"
#include "dialogs/storminfodlg.h"
#include "res/controlids.h"
#include "tests/support/dialogdriver.h"
#include "trackfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

constexpr int kNext = IDC_STORM_NEXT, kPrev = IDC_STORM_PREV, kOk = IDC_STORM_OK,
              kNew = IDC_STORM_NEW, kDelete = IDC_STORM_DELETE, kLast = IDC_STORM_LAST,
              kFirst = IDC_STORM_FIRST, kCancel = IDCANCEL, kHelp = IDC_STORM_HELP;
constexpr int kLatitude = IDC_STORM_LATITUDE, kLongitude = IDC_STORM_LONGITUDE,
              kWind = IDC_STORM_WIND_SPEED, kPressure = IDC_STORM_PRESSURE,
              kTravel = IDC_STORM_TRAVEL_SPEED, kUnit = IDC_STORM_PRESSURE_UNIT,
              kDate = IDC_STORM_DATE, kTime = IDC_STORM_TIME, kHalfDay = IDC_STORM_HALF_DAY;

class StormDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAppTitle("Galeplot");
        m_oldClock = SetLocalClock([] {
            std::tm t{};
            t.tm_year = 95;
            t.tm_mon = 8;
            t.tm_mday = 14;
            t.tm_hour = 14;
            t.tm_min = 7;
            return t;
        });
    }
    void TearDown() override {
        SetLocalClock(std::move(m_oldClock));
        FreeTracks();
    }

    // One record of 09/14/95 10:15 A.M., a tropical storm of 50 mph.
    static void OneRecord() { MakeTrack({{"09/14/95", "10:15", 0, 25, 80, 1, 50, 990}}, 0); }
    static void ThreeRecords(int current) {
        MakeTrack({{"09/14/95", "10:15", 0, 25, 80},
                   {"09/14/95", "04:15", 1, 26, 81},
                   {"09/15/95", "10:15", 0, 27, 82}},
                  current);
    }

    DialogDriver driver;
    LocalClock m_oldClock;
};

struct ButtonStates {
    bool prev, next, newButton, del, first, last;
    bool operator==(const ButtonStates&) const = default;
};

ButtonStates StatesOf(CStormInfoDlg& d) {
    return {d.m_btnPrev.IsWindowEnabled(),  d.m_btnNext.IsWindowEnabled(),
            d.m_btnNew.IsWindowEnabled(),   d.m_btnDelete.IsWindowEnabled(),
            d.m_btnFirst.IsWindowEnabled(), d.m_btnLast.IsWindowEnabled()};
}

void ChooseType(CDialog& d, int type) {
    d.PressButton(IDC_STORM_DEPRESSION + type);
}

TEST_F(StormDialogTest, WindSpeedBandsAtTheirBordersPerStormType) {
    struct Case {
        int type;
        int wind;
        bool accepted;
    };
    const Case cases[] = {{0, 0, true},   {1, 0, true},  {2, 0, true},   {0, 38, true},
                          {0, 39, false}, {1, 39, true}, {1, 73, true},  {1, 38, false},
                          {1, 74, false}, {2, 74, true}, {2, 73, false}, {0, 1, true}};
    const char* texts[] = {"Wind Speed for a Tropical Depression must be less\nthan 39 miles per "
                           "hour.\nIf UNKNOWN use 0 mph for wind speed.",
                           "Wind Speed for a Tropical Storm must be between\n39 and 73 miles per "
                           "hour.\nIf UNKNOWN use 0 mph for wind speed.",
                           "Wind Speed for a Hurricane must be greater\nthan 73 miles per "
                           "hour.\nIf UNKNOWN use 0 mph for wind speed."};
    for (const Case& c : cases) {
        OneRecord();
        driver.boxes.clear();
        CStormInfoDlg dlg;
        driver.Then([&](CDialog& d) {
            ChooseType(d, c.type);
            d.SetDlgItemText(kWind, QString::number(c.wind));
            d.PressButton(kOk);
            if (!c.accepted) {
                ASSERT_EQ(driver.boxes.size(), 1u);
                EXPECT_EQ(driver.LastBoxCaption(), "Wind Speed Error");
                EXPECT_EQ(driver.LastBoxText(), texts[c.type]);
                EXPECT_EQ(driver.boxes.back().style, MB_OK | MB_ICONEXCLAMATION);
                EXPECT_EQ(d.FocusedId(), kWind);
                // Nothing was written into the record.
                EXPECT_EQ(g_currentRecord->windSpeed, 50);
            }
        });
        const int result = dlg.DoModal();
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.type << " " << c.wind;
        if (c.accepted) {
            EXPECT_EQ(g_currentRecord->windSpeed, c.wind);
        }
    }
}

struct FieldCase {
    const char* name;
    int id;
    const char* text;
    const char* caption; // null: accepted
    const char* message;
    int focus;
};

TEST_F(StormDialogTest, FieldChecksShowTheirMessagesInExchangeOrder) {
    const FieldCase cases[] = {
        {"travel 101", kTravel, "101", "Galeplot", "Please enter an integer between 0 and 100.",
         kTravel},
        {"wind 501", kWind, "501", "Galeplot", "Please enter an integer between 0 and 500.", kWind},
        {"wind not integer", kWind, "fast", "Galeplot", "Please enter an integer.", kWind},
        {"latitude 9.99", kLatitude, "9.99", "Galeplot", "Please enter a number between 10 and 45.",
         kLatitude},
        {"latitude 45.01", kLatitude, "45.01", "Galeplot",
         "Please enter a number between 10 and 45.", kLatitude},
        {"latitude 10", kLatitude, "10", nullptr, nullptr, 0},
        {"latitude 45", kLatitude, "45", nullptr, nullptr, 0},
        {"longitude 46.9", kLongitude, "46.9", "Galeplot",
         "Please enter a number between 47 and 105.", kLongitude},
        {"longitude 47", kLongitude, "47", nullptr, nullptr, 0},
        {"pressure text", kPressure, "low", "Galeplot", "Please enter a number.", kPressure},
        {"pressure 100001", kPressure, "100001", "Galeplot",
         "Please enter a number between 0 and 100000.", kPressure},
        {"time of six characters", kTime, "012:30", "Galeplot",
         "Please enter no more than 5 characters.", kTime},
        {"date of 21 characters", kDate, "09/14/95             ", "Galeplot",
         "Please enter no more than 20 characters.", kDate},
        {"date 09-05-95", kDate, "09-05-95", "Date Error",
         "Invalid Date Format\nFormat MM/DD/YY\nMM = Month, DD = Day, YY = Year\nPlease Reenter "
         "Date",
         kDate},
        {"date 13/01/95", kDate, "13/01/95", "Date Error", nullptr, kDate},
        {"date 9/5/95", kDate, "9/5/95", nullptr, nullptr, 0},
        {"time 0:30", kTime, "0:30", "Time Error",
         "Invalid Time\nFormat HH:MM\nHH = Hour, MM = Minute\nPlease Reenter Time", kTime},
        {"time 13:00", kTime, "13:00", "Time Error", nullptr, kTime},
    };
    for (const FieldCase& c : cases) {
        OneRecord();
        driver.boxes.clear();
        CStormInfoDlg dlg;
        driver.Then([&](CDialog& d) {
            d.SetDlgItemText(c.id, c.text);
            d.PressButton(kOk);
            if (!c.caption)
                return;
            ASSERT_EQ(driver.boxes.size(), 1u) << c.name;
            EXPECT_EQ(driver.LastBoxCaption(), c.caption) << c.name;
            if (c.message) {
                EXPECT_EQ(driver.LastBoxText(), c.message) << c.name;
            }
            EXPECT_EQ(d.FocusedId(), c.focus) << c.name;
            auto* box = qobject_cast<QLineEdit*>(d.GetDlgItem(c.focus));
            EXPECT_EQ(box->selectedText(), box->text()) << c.name;
            // The typing stays for the user to correct.
            EXPECT_EQ(d.GetDlgItemText(c.id), c.text) << c.name;
            // Nothing was written into the record.
            EXPECT_EQ(GetText(g_currentRecord->dateText), "09/14/95") << c.name;
            EXPECT_EQ(g_currentRecord->latitude, 25.0) << c.name;
        });
        const int result = dlg.DoModal();
        EXPECT_EQ(result, c.caption ? IDCANCEL : IDOK) << c.name;
        if (!c.caption && c.id == kDate) {
            EXPECT_EQ(GetText(g_currentRecord->dateText), c.text) << c.name;
        }
    }
}

TEST_F(StormDialogTest, FirstFrameworkFailureWinsBeforeTheWindCheck) {
    OneRecord();
    CStormInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        d.SetDlgItemText(kTravel, "101");
        d.SetDlgItemText(kWind, "501");
        d.SetDlgItemText(kLatitude, "5");
        d.PressButton(kOk);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.LastBoxText(), "Please enter an integer between 0 and 100.");
        d.SetDlgItemText(kTravel, "10");
        d.PressButton(kOk);
        EXPECT_EQ(driver.LastBoxText(), "Please enter an integer between 0 and 500.");
        d.SetDlgItemText(kWind, "80"); // out of the tropical storm's band, but latitude first
        d.PressButton(kOk);
        EXPECT_EQ(driver.LastBoxText(), "Please enter a number between 10 and 45.");
        d.SetDlgItemText(kLatitude, "20");
        d.SetDlgItemText(kDate, "bad");
        d.PressButton(kOk);
        EXPECT_EQ(driver.LastBoxCaption(), "Wind Speed Error");
        EXPECT_EQ(driver.boxes.size(), 4u);
        d.PressButton(kCancel);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(StormDialogTest, DateIsStoredAsTypedAndKeyUsesTheTwentyFourHourClock) {
    struct Case {
        const char* date;
        const char* time;
        int pm;
        double key;
    };
    const Case cases[] = {{"9/5/95", "12:30", 0, 9509050030.0},
                          {"9/5/95", "12:30", 1, 9509051230.0},
                          {"09/05/95", "1:30", 1, 9509051330.0},
                          {"12/31/99", "11:59", 1, 9912312359.0}};
    for (const Case& c : cases) {
        OneRecord();
        CStormInfoDlg dlg;
        driver.Then([&](CDialog& d) {
            d.SetDlgItemText(kDate, c.date);
            d.SetDlgItemText(kTime, c.time);
            qobject_cast<QComboBox*>(d.GetDlgItem(kHalfDay))->setCurrentIndex(c.pm);
            d.PressButton(kOk);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.date << " " << c.time;
        EXPECT_EQ(GetText(g_currentRecord->dateText), c.date);
        EXPECT_EQ(GetText(g_currentRecord->timeText), c.time);
        EXPECT_EQ(g_currentRecord->isPM, c.pm);
        EXPECT_EQ(g_currentRecord->timeKey, c.key);
        EXPECT_EQ(dlg.m_timeKey, c.key);
        EXPECT_EQ(dlg.m_bChanged, 1);
    }
}

TEST_F(StormDialogTest, DuplicateDateAndTimeIsRefusedWithFocusOnTheDate) {
    MakeTrack({{"09/14/95", "10:15", 0}, {"09/14/95", "10:16", 0}}, 1);
    CStormInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        d.SetDlgItemText(kTime, "10:15");
        d.PressButton(kOk);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.LastBoxCaption(), "DATE & TIME ERROR");
        EXPECT_TRUE(driver.LastBoxText().startsWith(
            "ERROR:\n  There is another coordinate information record\n"));
        EXPECT_TRUE(driver.LastBoxText().endsWith("which coordinate comes first or next."));
        EXPECT_EQ(d.FocusedId(), kDate);
        EXPECT_FALSE(d.IsEnded());
        // The other half of the day is another key.
        qobject_cast<QComboBox*>(d.GetDlgItem(kHalfDay))->setCurrentIndex(1);
        d.PressButton(kOk);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(TrackDates(), (std::vector<std::string>{"09/14/95 10:15", "09/14/95 10:15"}));
    EXPECT_EQ(RecordAt(1)->isPM, 1);
}

TEST_F(StormDialogTest, PressureUnitFollowsTheRecordShownAndTheTypedPressure) {
    MakeTrack({{"09/14/95", "10:15", 0, 25, 80, 0, 0, 100},
               {"09/14/95", "10:16", 0, 25, 80, 0, 0, 100.5},
               {"09/14/95", "10:17", 0, 25, 80, 0, 0, 0}},
              0);
    CStormInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kUnit), "IN");
        d.PressButton(kNext);
        EXPECT_EQ(d.GetDlgItemText(kUnit), "MB");
        d.PressButton(kNext);
        EXPECT_EQ(d.GetDlgItemText(kUnit), "");
        // Typing a pressure and leaving the box shows its unit at once.
        d.GotoDlgCtrl(kPressure);
        d.SetDlgItemText(kPressure, "29.92");
        d.GotoDlgCtrl(kLatitude);
        EXPECT_EQ(d.GetDlgItemText(kUnit), "IN");
        d.PressButton(kCancel);
    });
    dlg.DoModal();
}

TEST_F(StormDialogTest, OkWithoutChangesOrAfterBrowsingLeavesChangedClear) {
    ThreeRecords(1);
    CStormInfoDlg dlg;
    driver.Then([](CDialog& d) {
        d.PressButton(kFirst);
        d.PressButton(kNext);
        d.PressButton(kLast);
        d.PressButton(kOk);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_bChanged, 0);
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(StormDialogTest, DirectionListIsTheCompassTable) {
    OneRecord();
    CStormInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        auto* list = qobject_cast<QComboBox*>(d.GetDlgItem(IDC_STORM_DIRECTION));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), static_cast<int>(compassNames.size()));
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->itemText(i), compassNames[static_cast<std::size_t>(i)]) << i;
        d.PressButton(kCancel);
    });
    dlg.DoModal();
}

TEST_F(StormDialogTest, OpeningAnEmptyStormCreatesOneRecordDatedNow) {
    FreeTracks();
    CStormInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        ASSERT_EQ(TrackLength(), 1);
        EXPECT_EQ(d.GetDlgItemText(kDate), "09/14/95");
        EXPECT_EQ(d.GetDlgItemText(kTime), "02:07");
        EXPECT_EQ(qobject_cast<QComboBox*>(d.GetDlgItem(kHalfDay))->currentIndex(), 1);
        for (int id : {kLatitude, kLongitude, kWind, kPressure, kTravel})
            EXPECT_EQ(d.GetDlgItemText(id), "0") << id;
        EXPECT_EQ(g_currentRecord->timeKey, 99999999999999.9);
        EXPECT_EQ(StatesOf(dlg), (ButtonStates{false, false, true, true, true, true}));
        d.PressButton(kCancel);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(g_currentRecord, nullptr);
}

TEST_F(StormDialogTest, ButtonStatesFollowThePlaceOfTheCurrentRecord) {
    const std::pair<int, ButtonStates> cases[] = {
        {0, {false, true, true, true, true, true}},
        {1, {true, true, true, true, true, true}},
        {2, {true, false, true, true, true, true}},
    };
    for (const auto& [current, states] : cases) {
        ThreeRecords(current);
        CStormInfoDlg dlg;
        driver.Then([&, states = states](CDialog& d) {
            EXPECT_EQ(StatesOf(dlg), states);
            EXPECT_TRUE(dlg.m_btnOk.IsWindowEnabled());
            d.PressButton(kCancel);
        });
        dlg.DoModal();
    }
    OneRecord();
    CStormInfoDlg alone;
    driver.Then([&](CDialog& d) {
        EXPECT_EQ(StatesOf(alone), (ButtonStates{false, false, true, true, true, true}));
        d.PressButton(kCancel);
    });
    alone.DoModal();
}

TEST_F(StormDialogTest, NextAfterMakingTheRecordLatestFollowsTheOldOrder) {
    ThreeRecords(0);
    CStormInfoDlg dlg;
    driver.Then([](CDialog& d) {
        d.SetDlgItemText(kDate, "09/16/95");
        d.PressButton(kNext);
        EXPECT_EQ(d.GetDlgItemText(kTime), "04:15");
        EXPECT_EQ(d.GetDlgItemText(kDate), "09/14/95");
        d.PressButton(kLast);
        EXPECT_EQ(d.GetDlgItemText(kDate), "09/16/95");
        d.PressButton(kOk);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(TrackDates(),
              (std::vector<std::string>{"09/14/95 04:15", "09/15/95 10:15", "09/16/95 10:15"}));
    EXPECT_EQ(dlg.m_bChanged, 1);
}

TEST_F(StormDialogTest, NewIsRefusedWhenTheShownRecordIsRefused) {
    OneRecord();
    CStormInfoDlg dlg;
    driver.Then([](CDialog& d) {
        d.SetDlgItemText(kWind, "80");
        d.PressButton(kNew);
        EXPECT_EQ(TrackLength(), 1);
        d.PressButton(kCancel);
    });
    dlg.DoModal();
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.LastBoxCaption(), "Wind Speed Error");
}

TEST_F(StormDialogTest, NewAddsABlankRecordDatedNowAndCancelDropsIt) {
    ThreeRecords(0);
    CStormInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        d.SetDlgItemText(kPressure, "1000");
        d.PressButton(kNew);
        EXPECT_EQ(TrackLength(), 4);
        EXPECT_EQ(CurrentIndex(), 3);
        EXPECT_EQ(d.GetDlgItemText(kLatitude), "0");
        EXPECT_EQ(d.GetDlgItemText(kDate), "09/14/95");
        EXPECT_EQ(d.GetDlgItemText(kUnit), "");
        EXPECT_EQ(StatesOf(dlg), (ButtonStates{true, false, true, true, true, true}));
        // A blank record cannot be left with OK: its latitude is refused.
        d.PressButton(kOk);
        EXPECT_EQ(driver.LastBoxText(), "Please enter a number between 10 and 45.");
        d.PressButton(kCancel);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_bChanged, 0);
    EXPECT_EQ(TrackLength(), 3);
    EXPECT_EQ(RecordAt(0)->pressure, 0.0);
    EXPECT_EQ(CurrentIndex(), 0);
}

TEST_F(StormDialogTest, NewRecordTypedInIsAddedInKeyOrder) {
    ThreeRecords(2);
    CStormInfoDlg dlg;
    driver.Then([](CDialog& d) {
        d.PressButton(kNew);
        d.SetDlgItemText(kLatitude, "30");
        d.SetDlgItemText(kLongitude, "85");
        d.SetDlgItemText(kDate, "09/13/95");
        d.SetDlgItemText(kTime, "08:00");
        d.PressButton(kOk);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_bChanged, 1);
    EXPECT_EQ(TrackLength(), 4);
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(g_currentRecord->latitude, 30.0);
}

TEST_F(StormDialogTest, DeleteShowsThePreviousRecordOrTheNewFirst) {
    struct Case {
        int current;
        int shownIndex;
        const char* shownTime;
    };
    const Case cases[] = {{1, 0, "10:15"}, {0, 0, "04:15"}, {2, 1, "04:15"}};
    for (const Case& c : cases) {
        ThreeRecords(c.current);
        CStormInfoDlg dlg;
        driver.Then([&](CDialog& d) {
            d.PressButton(kDelete);
            EXPECT_EQ(TrackLength(), 2) << c.current;
            EXPECT_EQ(CurrentIndex(), c.shownIndex) << c.current;
            EXPECT_EQ(d.GetDlgItemText(kTime), c.shownTime) << c.current;
            d.PressButton(kOk);
        });
        driver.Then([](CDialog& confirm) {
            EXPECT_EQ(confirm.TemplateId(), 124);
            EXPECT_EQ(confirm.windowTitle(), "Delete Coordinate");
            confirm.PressButton(IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // A deletion alone marks the storm changed.
        EXPECT_EQ(dlg.m_bChanged, 1);
        EXPECT_EQ(TrackLength(), 2);
    }
}

TEST_F(StormDialogTest, DeletingTheOnlyRecordLeavesABlankRecordDatedNow) {
    OneRecord();
    CStormInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        d.PressButton(kDelete);
        EXPECT_EQ(TrackLength(), 1);
        EXPECT_EQ(d.GetDlgItemText(kLatitude), "0");
        EXPECT_EQ(d.GetDlgItemText(kDate), "09/14/95");
        EXPECT_EQ(d.GetDlgItemText(kTime), "02:07");
        EXPECT_EQ(StatesOf(dlg), (ButtonStates{false, false, true, true, true, true}));
        d.PressButton(kOk);
        EXPECT_EQ(driver.LastBoxText(), "Please enter a number between 10 and 45.");
        d.PressButton(kCancel);
    });
    driver.Then([](CDialog& confirm) { confirm.PressButton(IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancel brings the deleted record back.
    ASSERT_EQ(TrackLength(), 1);
    EXPECT_EQ(g_currentRecord->windSpeed, 50);
    EXPECT_EQ(GetText(g_currentRecord->timeText), "10:15");
}

TEST_F(StormDialogTest, AnsweringNoChangesNothing) {
    ThreeRecords(1);
    CStormInfoDlg dlg;
    driver.Then([](CDialog& d) {
        d.PressButton(kDelete);
        EXPECT_EQ(TrackLength(), 3);
        d.PressButton(kOk);
    });
    driver.Then([](CDialog& confirm) { confirm.PressButton(IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_bChanged, 0);
}

TEST_F(StormDialogTest, CancelRestoresTrackAndCurrentRecordExactly) {
    ThreeRecords(1);
    const std::vector<std::string> before = TrackDates();
    CStormInfoDlg dlg;
    driver.Then([](CDialog& d) {
        d.SetDlgItemText(kLatitude, "33");
        d.PressButton(kNext);
        d.PressButton(kDelete);
        d.PressButton(kNew);
        d.PressButton(kCancel);
    });
    driver.Then([](CDialog& confirm) { confirm.PressButton(IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_bChanged, 0);
    EXPECT_EQ(TrackDates(), before);
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_EQ(g_currentRecord->latitude, 26.0);
    EXPECT_EQ(g_backupRecord, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RecordAt(i)->head, RecordAt(0));
}

TEST_F(StormDialogTest, BackupHoldsTheTrackAsOpenedWhileEditing) {
    ThreeRecords(1);
    CStormInfoDlg dlg;
    driver.Then([](CDialog& d) {
        ASSERT_NE(g_backupRecord, nullptr);
        d.SetDlgItemText(kLatitude, "33");
        d.PressButton(kNext);
        EXPECT_EQ(RecordAt(1)->latitude, 33.0);
        // The copy still points at the record that was current, unchanged.
        EXPECT_EQ(g_backupRecord->latitude, 26.0);
        d.PressButton(kOk);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_bChanged, 1);
    EXPECT_EQ(CurrentIndex(), 2);
}

TEST_F(StormDialogTest, DestroyingTheDialogFreesTheCopy) {
    OneRecord();
    {
        CStormInfoDlg dlg;
        driver.Then([](CDialog& d) { d.PressButton(kOk); });
        dlg.DoModal();
        EXPECT_NE(g_backupRecord, nullptr);
    }
    EXPECT_EQ(g_backupRecord, nullptr);
    EXPECT_EQ(TrackLength(), 1);
}

TEST_F(StormDialogTest, HelpOpensTheStormTopicAndKeepsTheDialogOpen) {
    OneRecord();
    CStormInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        d.PressButton(kHelp);
        EXPECT_FALSE(d.IsEnded());
        d.PressButton(kCancel);
    });
    dlg.DoModal();
    EXPECT_EQ(driver.helpContexts, (std::vector<unsigned>{98308}));
}

class CFailingUtil : public CStormUtil {
public:
    CoordInfo* AppendRecord(CoordInfo**) override { return nullptr; }
};

class CStarvedStormDlg : public CStormInfoDlg {
public:
    CStarvedStormDlg() { m_listOps = &m_failing; }
    CFailingUtil m_failing;
};

TEST_F(StormDialogTest, NewStopsWithAMessageWhenNoRecordCanBeMade) {
    ThreeRecords(1);
    CStarvedStormDlg dlg;
    driver.Then([](CDialog& d) {
        d.PressButton(kNew);
        EXPECT_EQ(TrackLength(), 3);
        EXPECT_EQ(CurrentIndex(), 1);
        EXPECT_EQ(d.GetDlgItemText(kLatitude), "26");
        d.PressButton(kCancel);
    });
    dlg.DoModal();
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes.back().style, MB_OK | MB_ICONSTOP);

    FreeTracks();
    CStarvedStormDlg empty;
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.boxes.size(), 2u);
    EXPECT_EQ(g_currentRecord, nullptr);
}

} // namespace
