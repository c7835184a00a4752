#include "res/helptopics.h"

#include "res/resource.h"

// One topic per command, reached by HID_BASE_COMMAND plus the command id; the
// main window's topic by HID_BASE_RESOURCE plus its resource id.
const std::vector<HelpTopicDef> g_helpTopics = {
    {HID_BASE_COMMAND + ID_FILE_NEW, "file_new.html", "New storm"},
    {HID_BASE_COMMAND + ID_FILE_OPEN, "file_open.html", "Open a storm"},
    {HID_BASE_COMMAND + ID_FILE_SAVE, "file_save.html", "Save the storm"},
    {HID_BASE_COMMAND + ID_FILE_SAVE_AS, "file_saveas.html", "Save the storm under a new name"},
    {HID_BASE_COMMAND + ID_FILE_PRINT, "file_print.html", "Print the map"},
    {HID_BASE_COMMAND + ID_FILE_PRINT_PREVIEW, "file_printpreview.html", "Print preview"},
    {HID_BASE_COMMAND + ID_FILE_PRINT_SETUP, "file_printsetup.html", "Print setup"},
    {HID_BASE_COMMAND + ID_FILE_MRU_FILE1, "file_recent.html", "Recent files"},
    {HID_BASE_COMMAND + ID_FILE_MRU_FILE2, "file_recent.html", "Recent files"},
    {HID_BASE_COMMAND + ID_FILE_MRU_FILE3, "file_recent.html", "Recent files"},
    {HID_BASE_COMMAND + ID_FILE_MRU_FILE4, "file_recent.html", "Recent files"},
    {HID_BASE_COMMAND + ID_APP_EXIT, "app_exit.html", "Exit"},
    {HID_BASE_COMMAND + ID_VIEW_TOOLBAR, "view_toolbar.html", "Toolbar"},
    {HID_BASE_COMMAND + ID_VIEW_STATUS_BAR, "view_statusbar.html", "Status bar"},
    {HID_BASE_COMMAND + ID_INFO_STORM, "info_storm.html", "Storm Information Box"},
    {HID_BASE_COMMAND + ID_INFO_CITY, "info_city.html", "City Information Box"},
    {HID_BASE_COMMAND + ID_INFO_CHECKLIST, "info_checklist.html", "Check List Box"},
    {HID_BASE_COMMAND + ID_MOTION_FIRST, "motion_first.html", "First Coordinate"},
    {HID_BASE_COMMAND + ID_MOTION_PREV, "motion_prev.html", "Previous Coordinate"},
    {HID_BASE_COMMAND + ID_MOTION_NEXT, "motion_next.html", "Next Coordinate"},
    {HID_BASE_COMMAND + ID_MOTION_LAST, "motion_last.html", "Last Coordinate"},
    {HID_BASE_COMMAND + ID_MOTION_ANIMATION, "motion_animation.html", "Animation"},
    {HID_BASE_COMMAND + ID_PREF_GRID, "pref_grid.html", "Grid"},
    {HID_BASE_COMMAND + ID_PREF_LABELS_CITIES, "pref_labels.html", "Labels & Cities"},
    {HID_BASE_COMMAND + ID_PREF_SHRINK_GROW, "pref_shrinkgrow.html", "Shrink & Grow"},
    {HID_BASE_COMMAND + ID_PREF_DRAW_PATH, "pref_drawpath.html", "Draw Path"},
    {HID_BASE_COMMAND + ID_PREF_ROTATE_STORM, "pref_rotate.html", "Rotate Storm"},
    {HID_BASE_COMMAND + ID_HELP_INDEX, "help_index.html", "Help Index"},
    {HID_BASE_COMMAND + ID_HELP_USING, "help_using.html", "Using Help"},
    {HID_BASE_COMMAND + ID_APP_ABOUT, "app_about.html", "About Galeplot"},
    {HID_BASE_COMMAND + ID_CONTEXT_HELP, "context_help.html", "Help on a command"},
    {HID_BASE_RESOURCE + IDR_MAINFRAME, "galeplot.html", "The Galeplot window"},
};
