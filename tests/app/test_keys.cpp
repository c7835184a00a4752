#include "platform/contexthelp.h"
#include "platform/document.h"
#include "res/acceltable.h"
#include "res/resource.h"
#include "tests/support/appfixture.h"
#include "view/displayswitches.h"

#include <QKeySequence>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

using KeyTest = AppTest;

namespace {

void Press(QWidget* window, const char* key) {
    const QKeyCombination k = QKeySequence(QString::fromUtf8(key))[0];
    QTest::keyClick(window, k.key(), k.keyboardModifiers());
}

} // namespace

TEST_F(KeyTest, EachKeyReachesItsCommand) {
    Frame()->show();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    struct Expect {
        const char* key;
        unsigned id;
    };
    const Expect table[] = {
        {"Ctrl+A", ID_MOTION_ANIMATION},
        {"Ctrl+D", ID_PREF_DRAW_PATH},
        {"Ctrl+G", ID_PREF_GRID},
        {"Ctrl+H", ID_PREF_SHRINK_GROW},
        {"Ctrl+I", ID_INFO_STORM},
        {"Ctrl+K", ID_INFO_CHECKLIST},
        {"Ctrl+L", ID_PREF_LABELS_CITIES},
        {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+R", ID_PREF_ROTATE_STORM},
        {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+T", ID_INFO_CITY},
        {"Down", ID_MOTION_FIRST},
        {"Left", ID_MOTION_PREV},
        {"Right", ID_MOTION_NEXT},
        {"Up", ID_MOTION_LAST},
        {"F1", ID_HELP},
        {"Shift+F1", ID_CONTEXT_HELP},
        {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+Ins", ID_EDIT_COPY},
        {"Ctrl+X", ID_EDIT_CUT},
        {"Shift+Del", ID_EDIT_CUT},
        {"Ctrl+V", ID_EDIT_PASTE},
        {"Shift+Ins", ID_EDIT_PASTE},
        {"Ctrl+Z", ID_EDIT_UNDO},
        {"Alt+Backspace", ID_EDIT_UNDO},
        {"F6", ID_NEXT_PANE},
        {"Shift+F6", ID_PREV_PANE},
    };
    ASSERT_EQ(g_accelerators.size(), std::size(table));
    for (const Expect& e : table) {
        QSignalSpy spy(Frame(), &CFrameWnd::commandRequested);
        Press(Frame(), e.key);
        Settle();
        // Leave whatever the key started (a help mode, a toggled switch).
        Frame()->ContextHelp().Leave();
        ASSERT_GE(spy.count(), 1) << e.key;
        EXPECT_EQ(spy.first().first().toUInt(), e.id) << e.key;
    }
}

TEST_F(KeyTest, KeysWithNoHandlerDoNothing) {
    Frame()->show();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    const std::int16_t grid = g_showGrid, labels = g_showLabelsAndCities, path = g_drawPath;
    const QString title = Frame()->windowTitle();
    for (const char* key : {"Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Z", "F6", "Shift+F6",
                            "Shift+Insert", "Shift+Delete", "Ctrl+Insert", "Alt+Backspace"}) {
        Press(Frame(), key);
        Settle();
    }
    EXPECT_EQ(g_showGrid, grid);
    EXPECT_EQ(g_showLabelsAndCities, labels);
    EXPECT_EQ(g_drawPath, path);
    EXPECT_EQ(Frame()->windowTitle(), title);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(m_fileDialogs.empty());
    EXPECT_TRUE(m_help.empty());
    for (unsigned id :
         {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_NEXT_PANE, ID_PREV_PANE})
        EXPECT_FALSE(Frame()->ExecuteCommand(id)) << std::hex << id;
}

TEST_F(KeyTest, ADisabledCommandsKeyIsNotCarriedOut) {
    Frame()->show();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    Press(Frame(), "Ctrl+S"); // Save of an unmodified storm
    Settle();
    EXPECT_TRUE(m_fileDialogs.empty());
    Doc()->SetModifiedFlag(true);
    Press(Frame(), "Ctrl+S");
    Settle();
    EXPECT_EQ(m_fileDialogs.size(), 1u) << "enabled once modified: the Save As dialog opens";
}
