#include "res/acceltable.h"

#include "res/resource.h"

// The edit and pane keys have no handler in this program: they do nothing.
const std::vector<AccelDef> g_accelerators = {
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
