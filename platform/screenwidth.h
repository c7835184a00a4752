#pragma once

#include <functional>

class QWidget;

// The width a window may take on the screen that widget is on, in the units
// of widget geometry: the screen's available geometry, without panels and
// docks; 0 when there is no screen.
int AvailableScreenWidth(const QWidget* widget);

// Tests stand in for screens of other sizes; an empty source restores the
// real screen. Returns the old source.
using ScreenWidthSource = std::function<int(const QWidget*)>;
ScreenWidthSource SetScreenWidthSource(ScreenWidthSource source);
