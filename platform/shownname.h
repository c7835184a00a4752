#pragma once

#include <QString>

// A file name as the window shows it (caption, recent-file menu, messages).
// Characters that steer the direction of text (U+202E RIGHT-TO-LEFT OVERRIDE
// and its kin) or that are controls would let a name show as another, e.g.
// "storm\u202Ewlg.exe" as "stormexe.glw"; each is shown as "<U+XXXX>" instead.
QString ShownName(const QString& name);
