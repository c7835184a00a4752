#pragma once

#include "platform/restypes.h"

#include <vector>

// The main menu (resource 2), popups left to right, items top to bottom.
extern const std::vector<MenuPopupDef> g_mainMenu;
