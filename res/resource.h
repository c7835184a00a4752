#pragma once

#include "platform/frameworkids.h"
#include "res/commandids.h"

// Identifiers of the program's resources; its command ids and the status
// bar's control id are in res/commandids.h.
inline constexpr unsigned IDR_MAINFRAME =
    2; // menu, accelerators, toolbar picture, icon, document string
inline constexpr unsigned IDD_ABOUTBOX = 100; // the about box template
inline constexpr unsigned IDI_ABOUT = 106;    // the about box's icon
