#pragma once

#include <array>

// The toolbar (resource 2): 31 entries, a gap is ID_SEPARATOR. Each button
// takes the next 16x15 image of the strip ":/pictures/toolbar.png".
inline constexpr int kToolbarEntries = 31;
extern const std::array<unsigned, kToolbarEntries> g_toolbarButtons;
// The buttons' names (null for a gap), shown as tool tips.
extern const std::array<const char*, kToolbarEntries> g_toolbarNames;
