#pragma once

class QWidget;

// Control identifiers on Qt widgets, so that a window can be found by its id
// among the descendants of a frame, as the program's code expects.
void SetDlgCtrlID(QWidget* widget, unsigned id);
unsigned GetDlgCtrlID(const QWidget* widget); // 0 when none was set
// The first descendant of root (root excluded) with the id, or null.
QWidget* FindDescendantById(const QWidget* root, unsigned id);
