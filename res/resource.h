#pragma once

#include "platform/frameworkids.h"

// Identifiers of the program's own commands, resources and controls.
inline constexpr unsigned ID_INFO_STORM = 32772;
inline constexpr unsigned ID_PREF_GRID = 32773;
inline constexpr unsigned ID_MOTION_ANIMATION = 32774;
inline constexpr unsigned ID_PREF_LABELS_CITIES = 32777;
inline constexpr unsigned ID_PREF_SHRINK_GROW = 32778;
inline constexpr unsigned ID_MOTION_LAST = 32779;
inline constexpr unsigned ID_MOTION_NEXT = 32780;
inline constexpr unsigned ID_MOTION_PREV = 32781;
inline constexpr unsigned ID_MOTION_FIRST = 32782;
inline constexpr unsigned ID_PREF_DRAW_PATH = 32783;
inline constexpr unsigned ID_PREF_ROTATE_STORM = 32784;
inline constexpr unsigned ID_INFO_CITY = 32785;
inline constexpr unsigned ID_INFO_CHECKLIST = 32786;

inline constexpr unsigned IDR_MAINFRAME =
    2; // menu, accelerators, toolbar picture, icon, document string
inline constexpr unsigned IDD_ABOUTBOX = 100;  // the about box template
inline constexpr unsigned IDI_ABOUT = 106;     // the about box's icon
inline constexpr unsigned STATUS_BAR_ID = 101; // the main frame's six-pane status bar
