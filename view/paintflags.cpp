#include "view/paintflags.h"

std::int16_t g_printing = 0;
std::int16_t g_shrinkAndGrow = 1;
std::int16_t g_skipNextPaint = 0;
std::int16_t g_skipMapOnce = 0;
std::int16_t g_animateRequested = 0;
std::int16_t g_dialogOpen = 0;
CoordInfo* g_lastSymbolRecord = nullptr;
int g_lastFlag = -1;
std::int16_t g_rotationFrame = 1;

void ResetPaintFlags() {
    g_printing = 0;
    g_shrinkAndGrow = 1;
    g_skipNextPaint = 0;
    g_skipMapOnce = 0;
    g_animateRequested = 0;
    g_dialogOpen = 0;
    g_lastSymbolRecord = nullptr;
    g_lastFlag = -1;
    g_rotationFrame = 1;
}
