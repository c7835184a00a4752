#include "platform/ddx.h"
#include "platform/dialog.h"
#include "platform/dialogcontrols.h"
#include "res/dialogtemplates.h"
#include "tests/support/dialogdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using K = DlgItemKind;
constexpr unsigned kEdit = DIF_BORDER | DIF_AUTOHSCROLL | DIF_TABSTOP;

constexpr std::array<DlgItemTemplate, 12> kItems{{
    {10, K::AutoRadioButton, "One", 4, 4, 40, 10, DIF_GROUP},
    {11, K::AutoRadioButton, "Two", 4, 16, 40, 10, DIF_NONE},
    {20, K::Edit, "", 60, 4, 40, 12, kEdit},
    {21, K::Edit, "", 60, 20, 40, 12, kEdit},
    {22, K::Edit, "", 60, 36, 40, 12, kEdit},
    {IDC_STATIC, K::GroupBox, "Fish & Chips", 2, 50, 100, 30, DIF_NONE},
    {30, K::DropDownList, "", 60, 52, 40, 40, DIF_TABSTOP},
    {40, K::AutoCheckBox, "Tick", 4, 60, 40, 10, DIF_TABSTOP},
    {50, K::Static, "label", 4, 84, 40, 10, DIF_NONE},
    {1, K::DefPushButton, "OK", 110, 4, 40, 14, DIF_TABSTOP},
    {2, K::PushButton, "Cancel", 110, 20, 40, 14, DIF_TABSTOP},
    {60, K::PushButton, "Other", 110, 36, 40, 14, DIF_TABSTOP},
}};
constexpr std::array<const char*, 3> kChoices{"red", "green", "blue"};
constexpr std::array<DlgListInit, 1> kLists{{{30, kChoices}}};
constexpr DlgTemplate kTemplate{900, "Test Dialog", 160, 100, "MS Sans Serif", 8, kItems, kLists};

class CTestDlg : public CDialog {
public:
    CTestDlg() : CDialog(kTemplate) {}

    CButton m_other;
    std::int16_t m_choice = 1;
    std::int16_t m_number = 5;
    double m_value = 2.5;
    QString m_text = QStringLiteral("abc");
    std::int16_t m_colour = 2;
    std::int16_t m_tick = 1;
    QString m_label = QStringLiteral("shown");
    int m_otherPresses = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, 60, m_other);
        DDX_Radio(pDX, 10, m_choice);
        DDX_Text(pDX, 20, m_number);
        DDV_MinMaxInt(pDX, m_number, 0, 100);
        DDX_Text(pDX, 21, m_value);
        DDV_MinMaxDouble(pDX, m_value, 10, 45);
        DDX_Text(pDX, 22, m_text);
        DDV_MaxChars(pDX, m_text, 5);
        DDX_CBIndex(pDX, 30, m_colour);
        DDX_Check(pDX, 40, m_tick);
        DDX_Text(pDX, 50, m_label);
    }
    bool OnCommand(int id) override {
        if (id == 60) {
            ++m_otherPresses;
            return true;
        }
        return CDialog::OnCommand(id);
    }
};

QLineEdit* Edit(CDialog& dialog, int id) {
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
}

TEST(DialogFramework, ControlsStandAtTheirDialogUnitRectangles) {
    DialogDriver driver;
    CTestDlg dlg;
    driver.Then([](CDialog& d) {
        EXPECT_GT(d.BaseUnitX(), 3);
        EXPECT_GT(d.BaseUnitY(), 8);
        EXPECT_EQ(d.size(), d.MapDialogRect(0, 0, 160, 100).size());
        EXPECT_EQ(d.GetDlgItem(20)->geometry(), d.MapDialogRect(60, 4, 40, 12));
        EXPECT_EQ(d.GetDlgItem(1)->geometry(), d.MapDialogRect(110, 4, 40, 14));
        EXPECT_EQ(d.windowTitle(), "Test Dialog");
        EXPECT_TRUE(qobject_cast<QPushButton*>(d.GetDlgItem(1))->isDefault());
        EXPECT_FALSE(qobject_cast<QPushButton*>(d.GetDlgItem(2))->isDefault());
        auto* combo = qobject_cast<QComboBox*>(d.GetDlgItem(30));
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(2), "blue");
        EXPECT_EQ(d.findChild<QGroupBox*>()->title(), "Fish && Chips");
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(DialogFramework, TabOrderFollowsTemplateAndSkipsNonTabStops) {
    DialogDriver driver;
    CTestDlg dlg;
    driver.Then([](CDialog& d) {
        // The first tab stop has the focus when the dialog opens.
        EXPECT_EQ(d.FocusedId(), 20);
        std::vector<int> order;
        QWidget* w = d.GetDlgItem(20);
        for (int i = 0; i < 7; ++i) {
            w = w->nextInFocusChain();
            while (w->focusPolicy() != Qt::StrongFocus)
                w = w->nextInFocusChain();
            int id = 0;
            for (int candidate : {10, 11, 20, 21, 22, 30, 40, 1, 2, 60})
                if (d.GetDlgItem(candidate) == w)
                    id = candidate;
            order.push_back(id);
        }
        EXPECT_EQ(order, (std::vector<int>{21, 22, 30, 40, 1, 2, 60}));
        EXPECT_EQ(d.GetDlgItem(10)->focusPolicy(), Qt::ClickFocus);
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
}

TEST(DialogFramework, MembersAreShownOnOpening) {
    DialogDriver driver;
    CTestDlg dlg;
    dlg.m_value = 1.0 / 3.0;
    driver.Then([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(20), "5");
        EXPECT_EQ(d.GetDlgItemText(21), "0.333333333333333");
        EXPECT_EQ(d.GetDlgItemText(22), "abc");
        EXPECT_EQ(d.GetDlgItemText(50), "shown");
        EXPECT_TRUE(qobject_cast<QRadioButton*>(d.GetDlgItem(11))->isChecked());
        EXPECT_FALSE(qobject_cast<QRadioButton*>(d.GetDlgItem(10))->isChecked());
        EXPECT_EQ(qobject_cast<QComboBox*>(d.GetDlgItem(30))->currentIndex(), 2);
        EXPECT_TRUE(qobject_cast<QCheckBox*>(d.GetDlgItem(40))->isChecked());
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

TEST(DialogFramework, DoublesAreShownInGeneralFormWithFifteenDigits) {
    const std::vector<std::pair<double, QString>> cases{
        {0.0, "0"},
        {25.8, "25.8"},
        {100000.0, "100000"},
        {-3.5, "-3.5"},
        {1e20, "1e+20"},
        {0.1 + 0.2, "0.3"},
        {123456789012345678.0, "1.23456789012346e+17"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatDialogDouble(value), text) << value;
}

struct ParseCase {
    const char* text;
    bool ok;
};

TEST(DialogFramework, IntegerFieldAcceptsOnlyWholeIntegers) {
    const ParseCase cases[] = {{"12", true},   {"  12  ", true},
                               {"-4", true},   {"+7", true},
                               {"", false},    {"12a", false},
                               {"1.5", false}, {"a", false},
                               {"- 4", false}, {"99999999999999999999", false}};
    for (const ParseCase& c : cases) {
        long long value = 0;
        EXPECT_EQ(ParseDialogInteger(c.text, value), c.ok) << c.text;
    }
}

TEST(DialogFramework, NumberFieldAcceptsOnlyDecimalNumbers) {
    const ParseCase cases[] = {{"25", true},     {" 25.5 ", true}, {".5", true},   {"5.", true},
                               {"1e3", true},    {"-0.25", true},  {"", false},    {"abc", false},
                               {"1,5", false},   {"inf", false},   {"nan", false}, {"0x10", false},
                               {"1e999", false}, {"25 N", false}};
    for (const ParseCase& c : cases) {
        double value = 0;
        EXPECT_EQ(ParseDialogDouble(c.text, value), c.ok) << c.text;
    }
}

struct ExchangeCase {
    const char* name;
    const char* number;
    const char* value;
    const char* text;
    const char* message;
    int focus;
};

TEST(DialogFramework, FirstRefusedFieldWinsInExchangeOrder) {
    const ExchangeCase cases[] = {
        {"all good", "5", "20", "abcde", nullptr, 0},
        {"not an integer", "x", "5", "toolong", "Please enter an integer.", 20},
        {"integer out of range", "101", "5", "toolong",
         "Please enter an integer between 0 and 100.", 20},
        {"integer too large for the member", "70000", "20", "a", "Please enter an integer.", 20},
        {"not a number", "100", "ten", "toolong", "Please enter a number.", 21},
        {"number below range", "0", "9.99", "toolong", "Please enter a number between 10 and 45.",
         21},
        {"number above range", "0", "45.01", "a", "Please enter a number between 10 and 45.", 21},
        {"text too long", "0", "45", "abcdef", "Please enter no more than 5 characters.", 22},
    };
    for (const ExchangeCase& c : cases) {
        DialogDriver driver;
        SetAppTitle("Galeplot");
        CTestDlg dlg;
        driver.Then([&](CDialog& d) {
            d.SetDlgItemText(20, c.number);
            d.SetDlgItemText(21, c.value);
            d.SetDlgItemText(22, c.text);
            d.PressButton(1);
            if (!c.message) {
                EXPECT_TRUE(d.IsEnded()) << c.name;
                EXPECT_TRUE(driver.boxes.empty()) << c.name;
                return;
            }
            EXPECT_FALSE(d.IsEnded()) << c.name;
            ASSERT_EQ(driver.boxes.size(), 1u) << c.name;
            EXPECT_EQ(driver.LastBoxText(), c.message) << c.name;
            EXPECT_EQ(driver.LastBoxCaption(), "Galeplot") << c.name;
            EXPECT_EQ(driver.boxes.back().style, MB_OK | MB_ICONEXCLAMATION) << c.name;
            EXPECT_EQ(d.FocusedId(), c.focus) << c.name;
            EXPECT_EQ(Edit(d, c.focus)->selectedText(), Edit(d, c.focus)->text()) << c.name;
            d.PressButton(2);
        });
        const int result = dlg.DoModal();
        EXPECT_EQ(result, c.message ? IDCANCEL : IDOK) << c.name;
        if (!c.message) {
            EXPECT_EQ(dlg.m_number, 5);
            EXPECT_EQ(dlg.m_value, 20.0);
            EXPECT_EQ(dlg.m_text, "abcde");
        }
    }
}

TEST(DialogFramework, SavingReadsRadioListAndCheckBox) {
    DialogDriver driver;
    CTestDlg dlg;
    driver.Then([](CDialog& d) {
        d.SetDlgItemText(21, "30");
        d.PressButton(10);
        qobject_cast<QComboBox*>(d.GetDlgItem(30))->setCurrentIndex(0);
        d.PressButton(40);
        d.PressButton(1);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_choice, 0);
    EXPECT_EQ(dlg.m_colour, 0);
    EXPECT_EQ(dlg.m_tick, 0);
    EXPECT_EQ(dlg.m_label, "shown");
}

TEST(DialogFramework, OutOfRangeValuesShowNothingSelected) {
    DialogDriver driver;
    CTestDlg dlg;
    dlg.m_choice = -1;
    dlg.m_colour = 7;
    dlg.m_tick = 7;
    driver.Then([](CDialog& d) {
        EXPECT_FALSE(qobject_cast<QRadioButton*>(d.GetDlgItem(10))->isChecked());
        EXPECT_FALSE(qobject_cast<QRadioButton*>(d.GetDlgItem(11))->isChecked());
        EXPECT_EQ(qobject_cast<QComboBox*>(d.GetDlgItem(30))->currentIndex(), -1);
        EXPECT_FALSE(qobject_cast<QCheckBox*>(d.GetDlgItem(40))->isChecked());
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

TEST(DialogFramework, KeysAndButtonsEndTheDialog) {
    struct KeyCase {
        const char* name;
        std::function<void(CDialog&)> act;
        int result;
    };
    const KeyCase cases[] = {
        {"Escape", [](CDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](CDialog& d) { d.close(); }, IDCANCEL},
        {"Enter on an edit box",
         [](CDialog& d) {
             d.SetDlgItemText(21, "20");
             QTest::keyClick(d.GetDlgItem(20), Qt::Key_Return);
         },
         IDOK},
        {"Cancel button", [](CDialog& d) { d.PressButton(2); }, IDCANCEL},
    };
    for (const KeyCase& c : cases) {
        DialogDriver driver;
        CTestDlg dlg;
        driver.Then(c.act);
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
    }
}

TEST(DialogFramework, OwnButtonsReachOnCommandAndDisabledOnesDoNothing) {
    DialogDriver driver;
    CTestDlg dlg;
    driver.Then([&](CDialog& d) {
        EXPECT_TRUE(d.PressButton(60));
        EXPECT_EQ(dlg.m_otherPresses, 1);
        dlg.m_other.EnableWindow(false);
        EXPECT_FALSE(dlg.m_other.IsWindowEnabled());
        EXPECT_FALSE(d.PressButton(60));
        EXPECT_EQ(dlg.m_otherPresses, 1);
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

} // namespace

namespace {

// Follows the focus chain from the first tab stop, collecting control ids.
std::vector<int> TabChain(CDialog& d, int count) {
    std::vector<int> ids;
    QWidget* w = d.focusWidget();
    for (int i = 0; i < count && w; ++i) {
        for (const DlgItemTemplate& item : d.Template().items)
            if (item.id != IDC_STATIC && d.GetDlgItem(item.id) == w)
                ids.push_back(item.id);
        do {
            w = w->nextInFocusChain();
        } while (w->focusPolicy() != Qt::StrongFocus);
    }
    return ids;
}

TEST(DialogTemplates, TabOrderOfEveryTemplateFollowsItsTable) {
    for (const DlgTemplate* t : {&g_stormInfoTemplate, &g_confirmDeleteTemplate,
                                 &g_cityInfoTemplate, &g_checkListTemplate}) {
        std::vector<int> expected;
        for (const DlgItemTemplate& item : t->items)
            if (item.flags & DIF_TABSTOP)
                expected.push_back(item.id);
        DialogDriver driver;
        CDialog dlg(*t);
        driver.Then([&](CDialog& d) {
            EXPECT_EQ(TabChain(d, static_cast<int>(expected.size())), expected) << t->id;
            // Nothing reaches past the dialog's edges.
            for (const DlgItemTemplate& item : t->items) {
                if (QWidget* w = d.GetDlgItem(item.id)) {
                    EXPECT_TRUE(d.rect().contains(w->geometry())) << t->id << " " << item.id;
                }
            }
            d.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
    }
}

TEST(DialogTemplates, EveryButtonShowsItsWholeText) {
    for (const DlgTemplate* t : {&g_stormInfoTemplate, &g_confirmDeleteTemplate,
                                 &g_cityInfoTemplate, &g_checkListTemplate}) {
        DialogDriver driver;
        CDialog dlg(*t);
        driver.Then([&](CDialog& d) {
            for (const DlgItemTemplate& item : t->items) {
                auto* button = qobject_cast<QAbstractButton*>(d.GetDlgItem(item.id));
                if (!button)
                    continue;
                // A push button's hint has a minimum width of the style's own;
                // what matters is the text between its edges.
                const int needed = qobject_cast<QPushButton*>(button)
                                       ? button->fontMetrics().horizontalAdvance(button->text()) + 4
                                       : button->sizeHint().width();
                EXPECT_GE(button->width(), needed) << t->id << " " << item.id << " " << item.text;
            }
            d.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
    }
}

TEST(DialogTemplates, EveryCheckBoxShowsItsWholeSquareOnItsRow) {
    for (const DlgTemplate* t : {&g_stormInfoTemplate, &g_confirmDeleteTemplate,
                                 &g_cityInfoTemplate, &g_checkListTemplate}) {
        DialogDriver driver;
        CDialog dlg(*t);
        driver.Then([&](CDialog& d) {
            for (const DlgItemTemplate& item : t->items) {
                if (item.kind != K::AutoCheckBox && item.kind != K::AutoRadioButton)
                    continue;
                auto* box = qobject_cast<QAbstractButton*>(d.GetDlgItem(item.id));
                ASSERT_NE(box, nullptr);
                const std::string what = std::to_string(t->id) + " " + item.text;
                QStyleOptionButton option;
                option.initFrom(box);
                option.rect = box->rect();
                const QRect square = box->style()->subElementRect(
                    item.kind == K::AutoCheckBox ? QStyle::SE_CheckBoxIndicator
                                                 : QStyle::SE_RadioButtonIndicator,
                    &option, box);
                EXPECT_TRUE(box->rect().contains(square)) << what;
                const QRect laidOut = d.MapDialogRect(item.x, item.y, item.cx, item.cy);
                EXPECT_LE(std::abs(box->geometry().center().y() - laidOut.center().y()), 1)
                    << what << " stays on its row";
                // It grows into no control that its template rectangle kept clear of.
                for (const DlgItemTemplate& other : t->items) {
                    if (&other == &item || other.kind == K::GroupBox)
                        continue;
                    const QRect r = d.MapDialogRect(other.x, other.y, other.cx, other.cy);
                    if (!r.intersects(laidOut)) {
                        EXPECT_FALSE(r.intersects(box->geometry())) << what << " / " << other.text;
                    }
                }
            }
            d.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
    }
}

} // namespace
