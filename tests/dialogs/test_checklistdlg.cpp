#include "dialogdriver.h"
#include "dialogs/checklistdlg.h"
#include "trackfixture.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

constexpr int kReset = 1035, kHelp = 1069;

QByteArray Lines(const std::vector<int>& ticked) {
    QByteArray text;
    for (int i = 1; i <= 35; ++i)
        text += (std::find(ticked.begin(), ticked.end(), i) != ticked.end() ? "1" : "0") +
                QByteArray("\r\n");
    return text;
}

bool Checked(CDialog& d, int id) {
    return qobject_cast<QCheckBox*>(d.GetDlgItem(id))->isChecked();
}

class CheckListTest : public ::testing::Test {
protected:
    ScopedWorkingFolder folder;
    DialogDriver driver;
};

TEST_F(CheckListTest, CannedMeatsAndFishIsTheSeventhLine) {
    CCheckListDlg dlg;
    driver.Then([](CDialog& d) {
        d.PressButton(1024);
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(folder.Read("check.lst"), Lines({7}));
    // A missing file on first use is no error.
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(CheckListTest, ResetThenCancelKeepsTheFileResetThenOkClearsIt) {
    folder.Write("check.lst", Lines({2, 35}));
    CCheckListDlg dlg;
    driver.Then([](CDialog& d) {
        EXPECT_TRUE(Checked(d, 1001));
        EXPECT_TRUE(Checked(d, 1023));
        d.PressButton(1000);
        d.PressButton(kReset);
        EXPECT_FALSE(Checked(d, 1000));
        EXPECT_FALSE(Checked(d, 1001));
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(folder.Read("check.lst"), Lines({2, 35}));

    CCheckListDlg again;
    driver.Then([](CDialog& d) {
        d.PressButton(kReset);
        d.PressButton(IDOK);
    });
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(folder.Read("check.lst"), Lines({}));
}

TEST_F(CheckListTest, LinesAreReadAsLeadingIntegers) {
    // Items 1-5: trailing blanks, trailing text, a 7, a 2 and a blank line.
    QByteArray file = "1   \r\n1 tin\r\n7\r\n2\r\n\r\n";
    for (int i = 6; i <= 35; ++i)
        file += "0\r\n";
    folder.Write("check.lst", file);
    CCheckListDlg dlg;
    driver.Then([](CDialog& d) {
        EXPECT_TRUE(Checked(d, 1000));
        EXPECT_TRUE(Checked(d, 1001));
        EXPECT_FALSE(Checked(d, 1002));
        EXPECT_TRUE(Checked(d, 1003));
        EXPECT_FALSE(Checked(d, 1004));
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(folder.Read("check.lst"), Lines({1, 2, 4}));
}

TEST_F(CheckListTest, ReopeningShowsTheTicksOfTheLastOk) {
    {
        CCheckListDlg dlg;
        driver.Then([](CDialog& d) {
            d.PressButton(1034);
            d.PressButton(IDOK);
        });
        dlg.DoModal();
    }
    {
        CCheckListDlg dlg;
        driver.Then([](CDialog& d) {
            d.PressButton(1000);
            d.PressButton(IDCANCEL);
        });
        dlg.DoModal();
    }
    CCheckListDlg dlg;
    driver.Then([](CDialog& d) {
        EXPECT_TRUE(Checked(d, 1034));
        EXPECT_FALSE(Checked(d, 1000));
        d.PressButton(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(folder.Read("check.lst"), Lines({14}));
}

TEST_F(CheckListTest, FailedSaveShowsTheMessageAndStaysOpen) {
    QDir(folder.FilePath("")).mkdir("check.lst");
    CCheckListDlg dlg;
    // A check list that is there but cannot be read is told as it is built.
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.LastBoxCaption(), "CHK ERROR");
    driver.boxes.clear();
    driver.Then([&](CDialog& d) {
        d.PressButton(1000);
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.LastBoxCaption(), "CHK ERROR");
        EXPECT_EQ(driver.LastBoxText(), "ERROR: Could Not Save Check List Information");
        EXPECT_EQ(driver.boxes.back().style, MB_OK);
        EXPECT_TRUE(Checked(d, 1000));
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(CheckListTest, HelpOpensTheCheckListTopic) {
    CCheckListDlg dlg;
    driver.Then([](CDialog& d) {
        d.PressButton(kHelp);
        d.PressButton(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(driver.helpContexts, (std::vector<unsigned>{98322}));
}

} // namespace
