#include "res/menutable.h"

#include "res/resource.h"

// Texts as stored: an ampersand marks the mnemonic, a doubled one shows one
// ampersand, and after the tab stands the key text, its spaces included.
const std::vector<MenuPopupDef> g_mainMenu = {
    {"&File",
     {
         {"&New\tCtrl+N", ID_FILE_NEW},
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
         {"E&xit", ID_APP_EXIT},
     }},
    {"&View",
     {
         {"&Toolbar", ID_VIEW_TOOLBAR},
         {"&Status Bar", ID_VIEW_STATUS_BAR},
     }},
    {"&Information",
     {
         {"Storm &Information Box\t     Ctrl+I", ID_INFO_STORM},
         {"Ci&ty Information Box\t     Ctrl+T", ID_INFO_CITY},
         {"Chec&k List Box\t     Ctrl+K", ID_INFO_CHECKLIST},
     }},
    {"&Motion",
     {
         {"&First Coordinate\t     Down Arrow", ID_MOTION_FIRST},
         {"&Prev Corrdinate\t     Left Arrow", ID_MOTION_PREV},
         {"&Next Corrdinate\t     Right Arrow", ID_MOTION_NEXT},
         {"&Last Corrdinate\t     Up Arrow", ID_MOTION_LAST},
         {nullptr, 0},
         {"&Animation\t     Ctrl+A", ID_MOTION_ANIMATION},
     }},
    {"&Preferences",
     {
         {"&Grid\tCtrl+G", ID_PREF_GRID},
         {"&Labels && Cities\tCtrl+L", ID_PREF_LABELS_CITIES},
         {"S&hrink && Grow\tCtrl+H", ID_PREF_SHRINK_GROW},
         {"&Draw Path\tCtrl+D", ID_PREF_DRAW_PATH},
         {"&Rotate Storm\tCtrl+R", ID_PREF_ROTATE_STORM},
     }},
    {"&Help",
     {
         {"&Index", ID_HELP_INDEX},
         {"&Using Help", ID_HELP_USING},
         {nullptr, 0},
         {"&About Galeplot..", ID_APP_ABOUT},
     }},
};
