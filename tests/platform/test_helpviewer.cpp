#include "platform/frameworkids.h"
#include "platform/helpviewer.h"
#include "res/helptopics.h"
#include "res/resource.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <set>

TEST(HelpTopics, EveryTopicShipsAndHasItsOwnFile) {
    std::set<std::string> files;
    std::set<unsigned> contexts;
    for (const HelpTopicDef& t : g_helpTopics) {
        EXPECT_TRUE(QFile::exists(QString(":/help/") + t.file)) << t.file;
        // The four recent-file items are one command to the user.
        const bool laterRecentFile = t.context > HID_BASE_COMMAND + ID_FILE_MRU_FILE1 &&
                                     t.context <= HID_BASE_COMMAND + ID_FILE_MRU_FILE4;
        if (!laterRecentFile) {
            EXPECT_TRUE(files.insert(t.file).second) << "two topics share " << t.file;
        }
        EXPECT_TRUE(contexts.insert(t.context).second) << t.context;
    }
    EXPECT_TRUE(QFile::exists(QString(":/help/") + kHelpIndexFile));
    EXPECT_TRUE(QFile::exists(QString(":/help/") + kHelpUsingFile));
}

TEST(HelpTopics, TheCheckListPageDescribesTheShoppingListAndItsButtons) {
    QFile page(":/help/info_checklist.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    for (const char* word : {"35 supplies", "foods", "<b>OK</b>", "<b>Cancel</b>", "<b>Reset</b>",
                             "check.lst", "Ctrl+K"})
        EXPECT_TRUE(text.contains(word)) << word;
    for (const char* other : {"shutters", "papers", "the car", "the boat"})
        EXPECT_FALSE(text.contains(other)) << other << " is not on the list";
}

TEST(HelpTopics, EachCommandHasATopic) {
    const unsigned commands[] = {
        ID_FILE_NEW,           ID_FILE_OPEN,          ID_FILE_SAVE,        ID_FILE_SAVE_AS,
        ID_FILE_PRINT,         ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, ID_FILE_MRU_FILE1,
        ID_APP_EXIT,           ID_VIEW_TOOLBAR,       ID_VIEW_STATUS_BAR,  ID_INFO_STORM,
        ID_INFO_CITY,          ID_INFO_CHECKLIST,     ID_MOTION_FIRST,     ID_MOTION_PREV,
        ID_MOTION_NEXT,        ID_MOTION_LAST,        ID_MOTION_ANIMATION, ID_PREF_GRID,
        ID_PREF_LABELS_CITIES, ID_PREF_SHRINK_GROW,   ID_PREF_DRAW_PATH,   ID_PREF_ROTATE_STORM,
        ID_HELP_INDEX,         ID_HELP_USING,         ID_APP_ABOUT,        ID_CONTEXT_HELP};
    SetHelpTopics(&g_helpTopics, kHelpIndexFile, kHelpUsingFile);
    const QString index = HelpFileFor({HelpCommand::Index, 0});
    for (unsigned id : commands)
        EXPECT_NE(HelpFileFor({HelpCommand::Context, HID_BASE_COMMAND + id}), index) << id;
    const QString recent =
        HelpFileFor({HelpCommand::Context, HID_BASE_COMMAND + ID_FILE_MRU_FILE1});
    for (unsigned id : {ID_FILE_MRU_FILE2, ID_FILE_MRU_FILE3, ID_FILE_MRU_FILE4})
        EXPECT_EQ(HelpFileFor({HelpCommand::Context, HID_BASE_COMMAND + id}), recent) << id;
}

TEST(HelpTopics, TheDialogsHelpNumbersReachTheirTopics) {
    SetHelpTopics(&g_helpTopics, kHelpIndexFile, kHelpUsingFile);
    EXPECT_EQ(HelpFileFor({HelpCommand::Context, 98308}), ":/help/info_storm.html");
    EXPECT_EQ(HelpFileFor({HelpCommand::Context, 98321}), ":/help/info_city.html");
    EXPECT_EQ(HelpFileFor({HelpCommand::Context, 98322}), ":/help/info_checklist.html");
    EXPECT_EQ(HelpFileFor({HelpCommand::Context, 12345}), ":/help/index.html")
        << "a number with no topic opens the contents";
    EXPECT_EQ(HelpFileFor({HelpCommand::HelpOnHelp, 0}), ":/help/usinghelp.html");
}

TEST(HelpViewer, TheSeamTakesRequestsAndTheRealViewerShowsTheTopic) {
    SetHelpTopics(&g_helpTopics, kHelpIndexFile, kHelpUsingFile);
    std::vector<HelpRequest> seen;
    SetHelpHandler([&](const HelpRequest& r) { seen.push_back(r); });
    WinHelp(98308);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].context, 98308u);
    EXPECT_EQ(HelpViewerWindow(), nullptr) << "the seam opened no window";

    SetHelpHandler({});
    WinHelp(HID_BASE_COMMAND + ID_PREF_GRID);
    QWidget* window = HelpViewerWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().path(), "/help/pref_grid.html");
    EXPECT_TRUE(browser->toPlainText().contains("latitude and longitude"));
    EXPECT_EQ(window->windowTitle(), "Galeplot Help - Grid");
    window->close();
}

TEST(HelpViewer, EscapeClosesTheWindow) {
    SetHelpTopics(&g_helpTopics, kHelpIndexFile, kHelpUsingFile);
    SetHelpHandler({});
    WinHelp(HID_BASE_COMMAND + ID_PREF_GRID);
    QWidget* window = HelpViewerWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST(HelpViewer, OverAnOpenDialogTheViewerTakesInputItself) {
    SetHelpTopics(&g_helpTopics, kHelpIndexFile, kHelpUsingFile);
    SetHelpHandler({});
    QDialog dialog;
    dialog.open(); // modal, as the storm dialog is while its Help button is pressed
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    WinHelp(98308);
    QWidget* window = HelpViewerWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), window) << "the viewer is above the dialog";
    window->close();
    dialog.close();
    WinHelp(98308);
    EXPECT_EQ(window->windowModality(), Qt::NonModal) << "without a dialog it is a plain window";
    window->close();
}
