#pragma once

// Whether a window manager looks after the program's windows on the display
// in use. On X11 it is the one named by the root window's
// _NET_SUPPORTING_WM_CHECK; other window systems always place windows
// themselves, and a headless platform has none.
bool WindowManagerRuns();
