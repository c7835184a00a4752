#include "dialogs/cityinfodlg.h"
#include "model/citytable.h"
#include "res/controlids.h"
#include "tests/support/dialogdriver.h"
#include "trackfixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

constexpr int kFirst = IDC_CITY_FIRST, kPrev = IDC_CITY_PREV, kNext = IDC_CITY_NEXT,
              kLast = IDC_CITY_LAST, kNew = IDC_CITY_NEW, kDelete = IDC_CITY_DELETE,
              kHelp = IDC_CITY_HELP;
constexpr int kName = IDC_CITY_NAME, kLatitude = IDC_CITY_LATITUDE, kLongitude = IDC_CITY_LONGITUDE,
              kShow = IDC_CITY_SHOW_ON_MAP, kMarker = IDC_CITY_MARKER,
              kDistance = IDC_CITY_DISTANCE;

class CityDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAppTitle("Galeplot");
        ResetCityTable();
        FreeTracks();
    }
    void TearDown() override {
        ResetCityTable();
        FreeTracks();
    }

    // Writes a city file of the given names (positions from their order).
    void WriteCities(const std::vector<std::string>& names) {
        ResetCityTable();
        for (std::size_t i = 0; i < names.size(); ++i) {
            CityFields city{names[i], 80.0 + static_cast<double>(i) * 0.1, 25.0, 1, 1};
            g_cityLines[i] = FormatCityLine(city);
        }
        g_cityCount = static_cast<std::int16_t>(names.size());
        ASSERT_EQ(WriteCityFile(), 0);
        m_fileBytes = folder.Read("citys.cty");
        ResetCityTable();
    }
    std::vector<std::string> TableNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < g_cityCount; ++i)
            names.push_back(ParseCityLine(g_cityLines[i]).name);
        return names;
    }
    static bool Checked(CDialog& d, int id) {
        return qobject_cast<QCheckBox*>(d.GetDlgItem(id))->isChecked();
    }

    ScopedWorkingFolder folder;
    DialogDriver driver;
    QByteArray m_fileBytes;
};

struct CityButtons {
    bool prev, next, newButton, del, first, last;
    bool operator==(const CityButtons&) const = default;
};

CityButtons StatesOf(CCityInfoDlg& d) {
    return {d.m_btnPrev.IsWindowEnabled(),  d.m_btnNext.IsWindowEnabled(),
            d.m_btnNew.IsWindowEnabled(),   d.m_btnDelete.IsWindowEnabled(),
            d.m_btnFirst.IsWindowEnabled(), d.m_btnLast.IsWindowEnabled()};
}

TEST_F(CityDialogTest, OpensOnTheFirstCityOfTheFileSorted) {
    WriteCities({"Miami", "atlanta", "Boston"});
    CCityInfoDlg dlg;
    EXPECT_EQ(g_cityCount, 3);
    driver.Then([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kName), "atlanta");
        EXPECT_EQ(d.GetDlgItemText(kLongitude), "80.1");
        EXPECT_EQ(d.GetDlgItemText(kLatitude), "25");
        EXPECT_TRUE(Checked(d, kShow));
        EXPECT_TRUE(Checked(d, kMarker));
        EXPECT_EQ(StatesOf(dlg), (CityButtons{false, true, true, true, true, true}));
        d.PressButton(kNext);
        EXPECT_EQ(d.GetDlgItemText(kName), "Boston");
        EXPECT_EQ(StatesOf(dlg), (CityButtons{true, true, true, true, true, true}));
        d.PressButton(kLast);
        EXPECT_EQ(d.GetDlgItemText(kName), "Miami");
        EXPECT_EQ(StatesOf(dlg), (CityButtons{true, false, true, true, true, true}));
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(CityDialogTest, NewStopsAtNinetyFiveCities) {
    for (int count : {94, 95}) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back("City" + std::to_string(100 + i));
        WriteCities(names);
        driver.boxes.clear();
        CCityInfoDlg dlg;
        driver.Then([&](CDialog& d) {
            d.PressButton(kNew);
            if (count == 94) {
                EXPECT_TRUE(driver.boxes.empty());
                EXPECT_EQ(g_cityCount, 95);
                EXPECT_EQ(d.GetDlgItemText(kName), "");
                EXPECT_EQ(d.FocusedId(), kName);
                // A new city starts shown and marked.
                EXPECT_TRUE(Checked(d, kShow));
                EXPECT_TRUE(Checked(d, kMarker));
            } else {
                ASSERT_EQ(driver.boxes.size(), 1u);
                EXPECT_EQ(driver.LastBoxCaption(), "Maximum Number Of Citys Reached");
                EXPECT_EQ(driver.LastBoxText(),
                          "The maximum number of citys have been reached\nIf you would like to "
                          "add more you must first delete\nsome you are not using.");
                EXPECT_EQ(driver.boxes.back().style, MB_OK | MB_ICONSTOP);
                EXPECT_EQ(g_cityCount, 95);
            }
            d.PressButton(IDCANCEL);
        });
        dlg.DoModal();
    }
}

struct CityFieldCase {
    const char* name;
    int id;
    const char* text;
    const char* message; // null: accepted
};

TEST_F(CityDialogTest, FieldChecks) {
    const CityFieldCase cases[] = {
        {"name of 25", kName, "ABCDEFGHIJKLMNOPQRSTUVWXY", nullptr},
        {"name of 26", kName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         "Please enter no more than 25 characters."},
        {"longitude 45", kLongitude, "45", nullptr},
        {"longitude 44.99", kLongitude, "44.99", "Please enter a number between 45 and 105."},
        {"latitude 45.5", kLatitude, "45.5", "Please enter a number between 10 and 45."},
        {"latitude text", kLatitude, "north", "Please enter a number."},
    };
    for (const CityFieldCase& c : cases) {
        WriteCities({"Miami"});
        driver.boxes.clear();
        CCityInfoDlg dlg;
        driver.Then([&](CDialog& d) {
            d.SetDlgItemText(c.id, c.text);
            d.PressButton(IDOK);
            if (c.message) {
                ASSERT_EQ(driver.boxes.size(), 1u) << c.name;
                EXPECT_EQ(driver.LastBoxText(), c.message) << c.name;
                EXPECT_EQ(driver.LastBoxCaption(), "Galeplot") << c.name;
                EXPECT_EQ(d.FocusedId(), c.id) << c.name;
            }
        });
        EXPECT_EQ(dlg.DoModal(), c.message ? IDCANCEL : IDOK) << c.name;
        EXPECT_EQ(folder.Read("citys.cty") == m_fileBytes, c.message != nullptr) << c.name;
    }
}

TEST_F(CityDialogTest, DeleteShowsThePreviousCityOrTheNewFirst) {
    struct Case {
        const char* deleted;
        int steps; // Next presses from the first city
        const char* shown;
    };
    const Case cases[] = {
        {"Boston", 1, "Atlanta"}, {"Atlanta", 0, "Boston"}, {"Miami", 2, "Boston"}};
    for (const Case& c : cases) {
        WriteCities({"Atlanta", "Boston", "Miami"});
        CCityInfoDlg dlg;
        driver.Then([&](CDialog& d) {
            for (int i = 0; i < c.steps; ++i)
                d.PressButton(kNext);
            ASSERT_EQ(d.GetDlgItemText(kName), c.deleted);
            d.PressButton(kDelete);
            EXPECT_EQ(d.GetDlgItemText(kName), c.shown) << c.deleted;
            EXPECT_EQ(g_cityCount, 2);
            d.PressButton(IDOK);
        });
        driver.Then([](CDialog& confirm) {
            EXPECT_EQ(confirm.windowTitle(), "Delete Coordinate");
            confirm.PressButton(IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        ResetCityTable();
        ASSERT_EQ(ReadCityFile(), 0);
        EXPECT_EQ(g_cityCount, 2);
        for (const std::string& name : TableNames())
            EXPECT_NE(name, c.deleted);
    }
}

TEST_F(CityDialogTest, DeletingTheOnlyCityBlanksTheFieldsAndCancelBringsItBack) {
    WriteCities({"Miami"});
    CCityInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        d.PressButton(kDelete);
        EXPECT_EQ(d.GetDlgItemText(kName), "");
        EXPECT_EQ(d.GetDlgItemText(kLatitude), "0");
        EXPECT_EQ(d.GetDlgItemText(kLongitude), "0");
        EXPECT_TRUE(Checked(d, kShow));
        EXPECT_TRUE(Checked(d, kMarker));
        d.PressButton(IDOK);
        EXPECT_EQ(driver.LastBoxText(), "Please enter a number between 10 and 45.");
        d.PressButton(IDCANCEL);
    });
    driver.Then([](CDialog& confirm) { confirm.PressButton(IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"Miami"}));
}

TEST_F(CityDialogTest, RenamingResortsAndNextFollowsTheOldSlot) {
    WriteCities({"Charleston", "Norfolk", "Savannah", "Tampa"});
    CCityInfoDlg dlg;
    driver.Then([](CDialog& d) {
        d.PressButton(kLast);
        d.PressButton(kPrev);
        ASSERT_EQ(d.GetDlgItemText(kName), "Savannah");
        d.SetDlgItemText(kName, "Albany");
        d.PressButton(kNext);
        // Albany went to the front; slot 3 now holds Tampa.
        EXPECT_EQ(d.GetDlgItemText(kName), "Tampa");
        d.PressButton(kFirst);
        EXPECT_EQ(d.GetDlgItemText(kName), "Albany");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"Albany", "Charleston", "Norfolk", "Tampa"}));
}

TEST_F(CityDialogTest, DistanceLineWithAndWithoutAStorm) {
    WriteCities({"Miami"});
    {
        CCityInfoDlg dlg;
        driver.Then([](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(kDistance),
                      "When a storm is being tracked the approximate distance from Miami to the "
                      "storm location will be displayed here.");
            d.PressButton(IDCANCEL);
        });
        dlg.DoModal();
    }
    // Miami stands at 80.0 W, 25.0 N; 27.375 N on its meridian is 164.1 great-circle miles away.
    MakeTrack({{"09/14/95", "10:15", 0, 27.375, 80.0}}, 0);
    CCityInfoDlg dlg;
    driver.Then([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kDistance),
                  "The distance from Miami to the current storm location is approximately 164 "
                  "miles.");
        d.PressButton(IDCANCEL);
    });
    dlg.DoModal();
}

TEST_F(CityDialogTest, DistanceIsInGreatCircleStatuteMiles) {
    // Atlantic City as the sample city file places it, Andrew at its landfall.
    ResetCityTable();
    g_cityLines[0] = FormatCityLine(CityFields{"Atlantic City", 74.42, 39.36, 1, 1});
    g_cityCount = 1;
    ASSERT_EQ(WriteCityFile(), 0);
    ResetCityTable();
    MakeTrack({{"08/24/92", "09:05", 0, 25.5, 80.3}}, 0);
    CCityInfoDlg dlg;
    driver.Then([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kDistance),
                  "The distance from Atlantic City to the current storm location is approximately "
                  "1016 miles.");
        d.PressButton(IDCANCEL);
    });
    dlg.DoModal();
}

TEST_F(CityDialogTest, ANameTheEightBitFileCannotHoldIsRefusedWithAMessage) {
    WriteCities({"Miami"});
    CCityInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        d.SetDlgItemText(kName, QString::fromUtf8("\u0141\u00f3d\u017a"));
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.LastBoxCaption(), "Text Error");
        EXPECT_EQ(driver.LastBoxText(),
                  QString::fromUtf8("The character \"\u0141\" cannot be stored in citys.cty.\n"
                                    "Please type the text without it."));
        EXPECT_EQ(d.FocusedId(), kName);
        // A character Windows-1252 holds is stored, as one byte.
        d.SetDlgItemText(kName, QString::fromUtf8("Bogot\u00e1"));
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(folder.Read("citys.cty").contains("\r\nBogot\xe1 "));
}

TEST_F(CityDialogTest, AUtf8CityFileShowsItsNamesAndTakesAnyCharacter) {
    folder.Write("citys.cty", "[citys]\r\nS\xc3\xa3o Tom\xc3\xa9                 6.73      "
                              "0.34      1         1         \r\n[end citys]\r\n");
    CCityInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kName), QString::fromUtf8("S\u00e3o Tom\u00e9"));
        EXPECT_EQ(d.GetDlgItemText(kLongitude), "6.73");
        d.SetDlgItemText(kName, QString::fromUtf8("\u0141\u00f3d\u017a"));
        d.SetDlgItemText(kLongitude, "80.2");
        d.SetDlgItemText(kLatitude, "25.8");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(folder.Read("citys.cty"),
              QByteArray("[citys]\r\n\xc5\x81\xc3\xb3\x64\xc5\xba                     80.20     "
                         "25.80     1         1         \r\n[end citys]\r\n"));
}

TEST_F(CityDialogTest, DistanceLineShowsANameWithPercentSignsAsTyped) {
    // "%1" and "%2" in a name are plain text, not places for the name or the miles.
    WriteCities({"Key%1 %2"});
    MakeTrack({{"09/14/95", "10:15", 0, 27.375, 80.0}}, 0);
    CCityInfoDlg withStorm;
    driver.Then([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kDistance),
                  "The distance from Key%1 %2 to the current storm location is approximately 164 "
                  "miles.");
        d.PressButton(IDCANCEL);
    });
    withStorm.DoModal();
    FreeTracks();
    CCityInfoDlg withoutStorm;
    driver.Then([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kDistance),
                  "When a storm is being tracked the approximate distance from Key%1 %2 to the "
                  "storm location will be displayed here.");
        d.PressButton(IDCANCEL);
    });
    withoutStorm.DoModal();
}

TEST_F(CityDialogTest, CancelAfterEditsLeavesTheTableEqualToTheFile) {
    WriteCities({"Atlanta", "Boston", "Miami"});
    CCityInfoDlg dlg;
    driver.Then([](CDialog& d) {
        d.SetDlgItemText(kName, "Zanzibar");
        d.PressButton(kNext);
        d.PressButton(kDelete);
        d.PressButton(kNew);
        d.SetDlgItemText(kName, "Key West");
        d.SetDlgItemText(kLatitude, "24.5");
        d.SetDlgItemText(kLongitude, "81.8");
        d.PressButton(kFirst);
        d.PressButton(IDCANCEL);
    });
    driver.Then([](CDialog& confirm) { confirm.PressButton(IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"Atlanta", "Boston", "Miami"}));
    EXPECT_EQ(folder.Read("citys.cty"), m_fileBytes);
}

TEST_F(CityDialogTest, OkWritesTheTable) {
    WriteCities({"Miami"});
    CCityInfoDlg dlg;
    driver.Then([](CDialog& d) {
        d.PressButton(kNew);
        d.SetDlgItemText(kName, "Key West");
        d.SetDlgItemText(kLatitude, "24.55");
        d.SetDlgItemText(kLongitude, "81.78");
        d.PressButton(kMarker);
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const QByteArray file = folder.Read("citys.cty");
    EXPECT_TRUE(
        file.startsWith("[citys]\r\nKey West                 81.78     24.55     0         1"
                        "         \r\nMiami"))
        << file.toStdString();
    EXPECT_TRUE(file.endsWith("[end citys]\r\n"));
}

TEST_F(CityDialogTest, NewCityNeverTakesTheSlotOfACitySortedBehindZ) {
    // An accented first letter (Latin-1) and '~' compare above the empty-slot
    // run of Z letters; the new city must still go into the new slot.
    WriteCities({"\xC9vora", "~Tilde", "Miami"});
    CCityInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        d.PressButton(kNew);
        EXPECT_EQ(d.GetDlgItemText(kName), "");
        d.SetDlgItemText(kName, "Key West");
        d.SetDlgItemText(kLatitude, "24.55");
        d.SetDlgItemText(kLongitude, "81.78");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"Key West", "Miami", "~Tilde", "\xC9vora"}));
}

TEST_F(CityDialogTest, EmptyTableWaitsForNewAndOkThenWritesNoCity) {
    CCityInfoDlg dlg;
    driver.Then([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kName), "");
        EXPECT_FALSE(d.GetDlgItem(kName)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(kLatitude)->isEnabled());
        EXPECT_EQ(StatesOf(dlg), (CityButtons{false, false, true, false, false, false}));
        d.PressButton(IDOK);
        EXPECT_TRUE(driver.boxes.empty());
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(folder.Read("citys.cty"), QByteArray("[citys]\r\n[end citys]\r\n"));

    CCityInfoDlg second;
    driver.Then([&](CDialog& d) {
        d.PressButton(kNew);
        EXPECT_TRUE(d.GetDlgItem(kName)->isEnabled());
        EXPECT_EQ(g_cityCount, 1);
        d.SetDlgItemText(kName, "Miami");
        d.SetDlgItemText(kLatitude, "25.8");
        d.SetDlgItemText(kLongitude, "80.2");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"Miami"}));
}

TEST_F(CityDialogTest, WithoutAFileCancelPutsBackTheTableAsOpened) {
    g_cityLines[0] = FormatCityLine({"Miami", 80.2, 25.8, 1, 1});
    g_cityCount = 1;
    CCityInfoDlg dlg;
    driver.Then([](CDialog& d) {
        d.PressButton(kNew);
        d.SetDlgItemText(kName, "Tampa");
        d.SetDlgItemText(kLatitude, "28");
        d.SetDlgItemText(kLongitude, "82.5");
        d.PressButton(kFirst);
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"Miami"}));
    EXPECT_TRUE(folder.Read("citys.cty").isEmpty());
}

TEST_F(CityDialogTest, FailedWriteKeepsTheDialogOpenWithAMessage) {
    WriteCities({"Miami"});
    CCityInfoDlg dlg;
    // A folder where the file should be: the file cannot be replaced.
    QFile::remove(folder.FilePath("citys.cty"));
    QDir(folder.FilePath("")).mkdir("citys.cty");
    driver.Then([&](CDialog& d) {
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.LastBoxCaption(), "CITY ERROR");
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"Miami"}));
}

TEST_F(CityDialogTest, HelpOpensTheCityTopic) {
    WriteCities({"Miami"});
    CCityInfoDlg dlg;
    driver.Then([](CDialog& d) {
        d.PressButton(kHelp);
        d.PressButton(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(driver.helpContexts, (std::vector<unsigned>{98321}));
}

} // namespace
