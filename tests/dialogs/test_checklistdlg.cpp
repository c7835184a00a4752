#include "dialogs/checklistdlg.h"
#include "res/controlids.h"
#include "res/dialogtemplates.h"
#include "tests/support/dialogdriver.h"
#include "trackfixture.h"

#include <QCheckBox>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr int kReset = IDC_CHECK_RESET, kHelp = IDC_CHECK_HELP;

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

TEST(CheckListBoxes, FollowTheFileOrderAndShowTheItemsText) {
    EXPECT_EQ(checkListBoxes[0], 1000);
    EXPECT_EQ(checkListBoxes[5], 1025);
    EXPECT_EQ(checkListBoxes[6], 1024);
    const std::set<int> ids(checkListBoxes.begin(), checkListBoxes.end());
    EXPECT_EQ(ids.size(), 35u);
    EXPECT_EQ(*ids.begin(), 1000);
    EXPECT_EQ(*ids.rbegin(), 1034);
    // Box i of the template carries the text of item i of the file.
    for (std::size_t i = 0; i < checkListBoxes.size(); ++i) {
        const auto item =
            std::find_if(g_checkListTemplate.items.begin(), g_checkListTemplate.items.end(),
                         [&](const DlgItemTemplate& t) { return t.id == checkListBoxes[i]; });
        ASSERT_NE(item, g_checkListTemplate.items.end()) << "item " << i;
        EXPECT_EQ(item->kind, DlgItemKind::AutoCheckBox) << "item " << i;
        EXPECT_STREQ(item->text, checkListItems[i]) << "item " << i;
    }
}

TEST_F(CheckListTest, CannedMeatsAndFishIsTheSeventhLine) {
    CCheckListDlg dlg;
    driver.Then([](CDialog& d) {
        d.PressButton(IDC_CHECK_MEATS);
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
        EXPECT_TRUE(Checked(d, IDC_CHECK_BABY_FORMULA));
        EXPECT_TRUE(Checked(d, IDC_CHECK_TOILETRIES));
        d.PressButton(IDC_CHECK_BABY_FOOD);
        d.PressButton(kReset);
        EXPECT_FALSE(Checked(d, IDC_CHECK_BABY_FOOD));
        EXPECT_FALSE(Checked(d, IDC_CHECK_BABY_FORMULA));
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
        EXPECT_TRUE(Checked(d, IDC_CHECK_BABY_FOOD));
        EXPECT_TRUE(Checked(d, IDC_CHECK_BABY_FORMULA));
        EXPECT_FALSE(Checked(d, IDC_CHECK_BATTERIES));
        EXPECT_TRUE(Checked(d, IDC_CHECK_BOOKS));
        EXPECT_FALSE(Checked(d, IDC_CHECK_BOTTLED_WATER));
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(folder.Read("check.lst"), Lines({1, 2, 4}));
}

TEST_F(CheckListTest, ReopeningShowsTheTicksOfTheLastOk) {
    {
        CCheckListDlg dlg;
        driver.Then([](CDialog& d) {
            d.PressButton(IDC_CHECK_COFFEE);
            d.PressButton(IDOK);
        });
        dlg.DoModal();
    }
    {
        CCheckListDlg dlg;
        driver.Then([](CDialog& d) {
            d.PressButton(IDC_CHECK_BABY_FOOD);
            d.PressButton(IDCANCEL);
        });
        dlg.DoModal();
    }
    CCheckListDlg dlg;
    driver.Then([](CDialog& d) {
        EXPECT_TRUE(Checked(d, IDC_CHECK_COFFEE));
        EXPECT_FALSE(Checked(d, IDC_CHECK_BABY_FOOD));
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
        d.PressButton(IDC_CHECK_BABY_FOOD);
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.LastBoxCaption(), "CHK ERROR");
        EXPECT_EQ(driver.LastBoxText(), "ERROR: Could Not Save Check List Information");
        EXPECT_EQ(driver.boxes.back().style, MB_OK);
        EXPECT_TRUE(Checked(d, IDC_CHECK_BABY_FOOD));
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

TEST_F(CheckListTest, F1OpensTheCheckListTopicAsItsHelpButtonDoes) {
    CCheckListDlg dlg;
    driver.Then([](CDialog& d) {
        QTest::keyClick(d.GetDlgItem(IDC_CHECK_BABY_FOOD), Qt::Key_F1);
        EXPECT_FALSE(d.IsEnded());
        d.PressButton(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(driver.helpContexts, (std::vector<unsigned>{98322}));
}

} // namespace
