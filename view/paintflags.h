#pragma once

#include <cstdint>

struct CoordInfo;

// Process-wide state that steers the view's paint. Every flag is on when 1.

// The device context being drawn belongs to a printer or print preview.
extern std::int16_t g_printing;
// Shrink & Grow: the picture is stretched to the window (1) or shown 1:1.
extern std::int16_t g_shrinkAndGrow;
// The next paint draws nothing (set by Shrink & Grow).
extern std::int16_t g_skipNextPaint;
// The next paint leaves the map picture as it is (set by navigation).
extern std::int16_t g_skipMapOnce;
// The next paint runs the animation pass; 1 while the pass runs.
extern std::int16_t g_animateRequested;
// The storm information dialog is open: paints show the backup track.
extern std::int16_t g_dialogOpen;
// Record at whose place the symbol stands on screen; null when none.
extern CoordInfo* g_lastSymbolRecord;

// Warning-flag picture drawn last (slot index), or -1 for none.
extern int g_lastFlag;
// Symbol frame (1 to 4) that the next rotating drawing uses.
extern std::int16_t g_rotationFrame;

// Puts every paint flag back to its start-up value.
void ResetPaintFlags();
