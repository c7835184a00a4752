#include "platform/contexthelp.h"
#include "res/resource.h"
#include "tests/support/appfixture.h"
#include "view/displayswitches.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using HelpTest = AppTest;

namespace {

QToolButton* Button(CMainFrame* frame, unsigned id) {
    auto* bar = qobject_cast<QToolBar*>(frame->GetDescendantWindow(AFX_IDW_TOOLBAR));
    for (QAction* a : bar->actions())
        if (a->data().toUInt() == id)
            return qobject_cast<QToolButton*>(bar->widgetForAction(a));
    return nullptr;
}

bool HelpCursor() {
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WhatsThisCursor;
}

} // namespace

TEST_F(HelpTest, HelpMenuAndKeysOpenTheirPages) {
    struct Case {
        unsigned id;
        HelpCommand command;
        unsigned context;
    };
    const Case cases[] = {
        {ID_HELP_INDEX, HelpCommand::Index, 0},
        {ID_HELP_USING, HelpCommand::HelpOnHelp, 0},
        {ID_DEFAULT_HELP, HelpCommand::Index, 0},
        {ID_HELP, HelpCommand::Context, HID_BASE_RESOURCE + IDR_MAINFRAME},
    };
    for (const Case& c : cases) {
        m_help.clear();
        EXPECT_TRUE(Command(c.id)) << std::hex << c.id;
        ASSERT_EQ(m_help.size(), 1u);
        EXPECT_EQ(m_help[0].command, c.command);
        if (c.command == HelpCommand::Context) {
            EXPECT_EQ(m_help[0].context, c.context);
        }
    }
    EXPECT_EQ(HelpFileFor({HelpCommand::Context, HID_BASE_RESOURCE + IDR_MAINFRAME}),
              ":/help/galeplot.html");
}

TEST_F(HelpTest, ContextHelpModeShowsTheChosenCommandsPageInsteadOfRunningIt) {
    EXPECT_TRUE(Command(ID_CONTEXT_HELP));
    EXPECT_TRUE(Frame()->ContextHelp().IsActive());
    EXPECT_TRUE(HelpCursor());
    ASSERT_EQ(g_showGrid, 1);
    Command(ID_PREF_GRID); // as from its menu item
    EXPECT_EQ(g_showGrid, 1) << "the command was not carried out";
    ASSERT_EQ(m_help.size(), 1u);
    EXPECT_EQ(m_help[0].context, HID_BASE_COMMAND + ID_PREF_GRID);
    EXPECT_FALSE(Frame()->ContextHelp().IsActive());
    EXPECT_FALSE(HelpCursor());
    Command(ID_PREF_GRID);
    EXPECT_EQ(g_showGrid, 0) << "out of the mode the command runs again";
}

TEST_F(HelpTest, ContextHelpButtonThenAToolbarButton) {
    Frame()->showNormal();
    Frame()->resize(900, 600);
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    QToolButton* help = Button(Frame(), ID_CONTEXT_HELP);
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(Frame()->ContextHelp().IsActive());
    QToolButton* open = Button(Frame(), ID_FILE_OPEN);
    QTest::mouseClick(open, Qt::LeftButton);
    Settle();
    ASSERT_EQ(m_help.size(), 1u);
    EXPECT_EQ(m_help[0].context, HID_BASE_COMMAND + ID_FILE_OPEN);
    EXPECT_TRUE(m_fileDialogs.empty()) << "Open itself did not run";
    EXPECT_FALSE(Frame()->ContextHelp().IsActive());
}

TEST_F(HelpTest, EscapeLeavesContextHelpMode) {
    Frame()->show();
    Command(ID_CONTEXT_HELP);
    QTest::keyClick(Frame(), Qt::Key_Escape);
    EXPECT_FALSE(Frame()->ContextHelp().IsActive());
    EXPECT_FALSE(HelpCursor());
    EXPECT_TRUE(m_help.empty());
}

TEST_F(HelpTest, F1OnAHighlightedMenuItemOpensThatCommandsPage) {
    Frame()->show();
    QAction* grid = Frame()->MenuActions(ID_PREF_GRID).front();
    auto* menu = qobject_cast<QMenu*>(grid->parent());
    menu->popup(Frame()->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(grid);
    QTest::keyClick(menu, Qt::Key_F1);
    Settle();
    ASSERT_EQ(m_help.size(), 1u);
    EXPECT_EQ(m_help[0].context, HID_BASE_COMMAND + ID_PREF_GRID);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(g_showGrid, 1);
}

TEST_F(HelpTest, InContextHelpModeAClickOnAMenuItemOpensItsPage) {
    Frame()->show();
    QAction* save = Frame()->MenuActions(ID_FILE_SAVE).front(); // disabled: still has a page
    auto* menu = qobject_cast<QMenu*>(save->parent());
    Command(ID_CONTEXT_HELP);
    menu->popup(Frame()->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_FALSE(save->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(save).center());
    Settle();
    ASSERT_EQ(m_help.size(), 1u);
    EXPECT_EQ(m_help[0].context, HID_BASE_COMMAND + ID_FILE_SAVE);
    EXPECT_FALSE(Frame()->ContextHelp().IsActive());
    EXPECT_FALSE(menu->isVisible());
}
