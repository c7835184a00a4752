#include "view/displayswitches.h"

std::int16_t g_showGrid = 1;
std::int16_t g_showLabelsAndCities = 1;
std::int16_t g_drawPath = 1;
