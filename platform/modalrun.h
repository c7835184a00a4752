#pragma once

#include <functional>

class QDialog;
class QWidget;

// Every modal run of a dialog goes through here, so that tests can answer a
// dialog without a person: the handler gets the dialog, already built and
// shown offscreen if it wants, and returns its result (QDialog::Accepted...).
using ModalRunHandler = std::function<int(QDialog&)>;

// Runs the dialog with dialog decorations only (see UseDialogDecorations).
int RunModal(QDialog& dialog);

// A caption with the system menu and a close button, no minimize or maximize
// button. Qt asks the window manager for exactly these only when told that
// the hints are the program's own choice (without it a window manager such as
// openbox gives a dialog every button).
void UseDialogDecorations(QWidget& dialog);

// Installs a handler; an empty one restores QDialog::exec. Returns the old one.
ModalRunHandler SetModalRunHandler(ModalRunHandler handler);
