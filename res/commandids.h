#pragma once

// Command identifiers of the program's own commands, as the menu,
// accelerator and toolbar tables and the command maps name them.
enum : unsigned {
    ID_INFO_STORM = 32772,
    ID_PREF_GRID = 32773,
    ID_MOTION_ANIMATION = 32774,
    ID_PREF_LABELS_CITIES = 32777,
    ID_PREF_SHRINK_GROW = 32778,
    ID_MOTION_LAST = 32779,
    ID_MOTION_NEXT = 32780,
    ID_MOTION_PREV = 32781,
    ID_MOTION_FIRST = 32782,
    ID_PREF_DRAW_PATH = 32783,
    ID_PREF_ROTATE_STORM = 32784,
    ID_INFO_CITY = 32785,
    ID_INFO_CHECKLIST = 32786,
};

// Control id of the main frame's six-pane status bar, by which the view finds it.
enum : unsigned { STATUS_BAR_ID = 101 };
