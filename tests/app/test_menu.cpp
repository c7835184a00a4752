#include "res/resource.h"
#include "tests/support/appfixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

struct Item {
    const char* text; // null: a separator
    unsigned id;
};

struct Popup {
    const char* text;
    std::vector<Item> items;
};

// The main menu as the user sees it before any file was opened.
const std::vector<Popup> kExpected = {
    {"&File",
     {{"&New\tCtrl+N", ID_FILE_NEW},
      {"&Open...\tCtrl+O", ID_FILE_OPEN},
      {"&Save\tCtrl+S", ID_FILE_SAVE},
      {"Save &As...", ID_FILE_SAVE_AS},
      {nullptr, 0},
      {"&Print...\tCtrl+P", ID_FILE_PRINT},
      {"Print Pre&view", ID_FILE_PRINT_PREVIEW},
      {"P&rint Setup...", ID_FILE_PRINT_SETUP},
      {nullptr, 0},
      {"Recent File", ID_FILE_MRU_FILE1},
      {nullptr, 0},
      {"E&xit", ID_APP_EXIT}}},
    {"&View", {{"&Toolbar", ID_VIEW_TOOLBAR}, {"&Status Bar", ID_VIEW_STATUS_BAR}}},
    {"&Information",
     {{"Storm &Information Box\t     Ctrl+I", 32772},
      {"Ci&ty Information Box\t     Ctrl+T", 32785},
      {"Chec&k List Box\t     Ctrl+K", 32786}}},
    {"&Motion",
     {{"&First Coordinate\t     Down Arrow", 32782},
      {"&Prev Corrdinate\t     Left Arrow", 32781},
      {"&Next Corrdinate\t     Right Arrow", 32780},
      {"&Last Corrdinate\t     Up Arrow", 32779},
      {nullptr, 0},
      {"&Animation\t     Ctrl+A", 32774}}},
    {"&Preferences",
     {{"&Grid\tCtrl+G", 32773},
      {"&Labels && Cities\tCtrl+L", 32777},
      {"S&hrink && Grow\tCtrl+H", 32778},
      {"&Draw Path\tCtrl+D", 32783},
      {"&Rotate Storm\tCtrl+R", 32784}}},
    {"&Help",
     {{"&Index", 0xE142}, {"&Using Help", 0xE143}, {nullptr, 0}, {"&About Galeplot..", 0xE140}}},
};

} // namespace

using MenuTest = AppTest;

TEST_F(MenuTest, TheMenuTreeHasTheStoredTextsIdsAndSeparators) {
    const QList<QAction*> popups = Frame()->menuBar()->actions();
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(kExpected.size()));
    for (std::size_t p = 0; p < kExpected.size(); ++p) {
        SCOPED_TRACE(kExpected[p].text);
        EXPECT_EQ(popups[p]->text(), kExpected[p].text);
        QMenu* menu = popups[p]->menu();
        ASSERT_NE(menu, nullptr);
        std::vector<QAction*> shown;
        for (QAction* a : menu->actions())
            if (a->isVisible())
                shown.push_back(a);
        ASSERT_EQ(shown.size(), kExpected[p].items.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Item& want = kExpected[p].items[i];
            if (!want.text) {
                EXPECT_TRUE(shown[i]->isSeparator()) << "item " << i;
                continue;
            }
            EXPECT_EQ(shown[i]->text(), want.text);
            EXPECT_EQ(shown[i]->data().toUInt(), want.id) << want.text;
            EXPECT_TRUE(shown[i]->shortcut().isEmpty())
                << "the key text is the stored text after the tab, not a second shortcut";
        }
    }
}

TEST_F(MenuTest, RecentFileIsGrayedUntilThereIsAFile) {
    EXPECT_FALSE(MenuEnabled(ID_FILE_MRU_FILE1));
}

TEST_F(MenuTest, UpdateRulesAtStartUpWithAnEmptyStorm) {
    struct Rule {
        unsigned id;
        bool enabled;
    };
    // With an empty track the motion commands are off; the rest are on.
    const Rule rules[] = {
        {ID_MOTION_FIRST, false},      {ID_MOTION_PREV, false},      {ID_MOTION_NEXT, false},
        {ID_MOTION_LAST, false},       {ID_MOTION_ANIMATION, false}, {ID_INFO_STORM, true},
        {ID_INFO_CITY, true},          {ID_INFO_CHECKLIST, true},    {ID_PREF_SHRINK_GROW, true},
        {ID_PREF_ROTATE_STORM, true},  {ID_FILE_PRINT, true},        {ID_FILE_PRINT_PREVIEW, true},
        {ID_FILE_NEW, true},           {ID_FILE_OPEN, true},         {ID_FILE_SAVE, false},
        {ID_FILE_SAVE_AS, false},      {ID_FILE_PRINT_SETUP, true},  {ID_APP_EXIT, true},
        {ID_VIEW_TOOLBAR, true},       {ID_VIEW_STATUS_BAR, true},   {ID_PREF_GRID, true},
        {ID_PREF_LABELS_CITIES, true}, {ID_PREF_DRAW_PATH, true},    {ID_HELP_INDEX, true},
        {ID_HELP_USING, true},         {ID_APP_ABOUT, true},
    };
    for (const Rule& r : rules)
        EXPECT_EQ(MenuEnabled(r.id), r.enabled) << std::hex << r.id;
    for (unsigned id : {ID_PREF_GRID, ID_PREF_LABELS_CITIES, ID_PREF_SHRINK_GROW, ID_PREF_DRAW_PATH,
                        ID_PREF_ROTATE_STORM})
        EXPECT_TRUE(MenuChecked(id)) << id;
    EXPECT_TRUE(MenuChecked(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(MenuChecked(ID_VIEW_STATUS_BAR));
}

TEST_F(MenuTest, ADisabledMenuItemIsNeverCarriedOut) {
    ASSERT_FALSE(MenuEnabled(ID_FILE_SAVE));
    Frame()->MenuActions(ID_FILE_SAVE).front()->trigger();
    Settle();
    EXPECT_TRUE(m_fileDialogs.empty()) << "Save of an unmodified storm asks for no file";
}

TEST_F(MenuTest, AButtonLeftEnabledSinceTheLastIdleUpdateStillRunsNothing) {
    QAction* save = nullptr;
    CToolBar& bar = Frame()->ToolBar();
    for (int i = 0; i < bar.GetCount(); ++i)
        if (bar.GetItemID(i) == ID_FILE_SAVE)
            save = bar.GetItemAction(i);
    ASSERT_NE(save, nullptr);
    ASSERT_FALSE(save->isEnabled());
    save->setEnabled(true); // as if the storm had just stopped being modified
    save->trigger();
    Settle();
    EXPECT_TRUE(m_fileDialogs.empty()) << "the command's own state decides";
    EXPECT_FALSE(save->isEnabled()) << "and the button shows it again";
}
