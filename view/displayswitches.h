#pragma once

#include <cstdint>

// Display switches toggled by the main frame's Preferences commands; each is
// on when 1, all start at 1 and none is saved.
extern std::int16_t g_showGrid;
extern std::int16_t g_showLabelsAndCities;
extern std::int16_t g_drawPath;
