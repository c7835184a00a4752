#include "res/toolbartable.h"

#include "res/resource.h"

const std::array<unsigned, kToolbarEntries> g_toolbarButtons = {
    ID_SEPARATOR,         ID_FILE_NEW,           ID_FILE_OPEN,        ID_FILE_SAVE,
    ID_SEPARATOR,         ID_SEPARATOR,          ID_INFO_STORM,       ID_INFO_CITY,
    ID_INFO_CHECKLIST,    ID_SEPARATOR,          ID_SEPARATOR,        ID_MOTION_FIRST,
    ID_MOTION_PREV,       ID_MOTION_NEXT,        ID_MOTION_LAST,      ID_SEPARATOR,
    ID_SEPARATOR,         ID_MOTION_ANIMATION,   ID_SEPARATOR,        ID_SEPARATOR,
    ID_PREF_GRID,         ID_PREF_LABELS_CITIES, ID_PREF_SHRINK_GROW, ID_PREF_DRAW_PATH,
    ID_PREF_ROTATE_STORM, ID_SEPARATOR,          ID_SEPARATOR,        ID_FILE_PRINT_PREVIEW,
    ID_FILE_PRINT,        ID_APP_ABOUT,          ID_CONTEXT_HELP,
};

const std::array<const char*, kToolbarEntries> g_toolbarNames = {
    nullptr,
    "New",
    "Open",
    "Save",
    nullptr,
    nullptr,
    "Storm Information Box",
    "City Information Box",
    "Check List Box",
    nullptr,
    nullptr,
    "First Coordinate",
    "Prev Coordinate",
    "Next Coordinate",
    "Last Coordinate",
    nullptr,
    nullptr,
    "Animation",
    nullptr,
    nullptr,
    "Grid",
    "Labels & Cities",
    "Shrink & Grow",
    "Draw Path",
    "Rotate Storm",
    nullptr,
    nullptr,
    "Print Preview",
    "Print",
    "About",
    "Context help",
};
