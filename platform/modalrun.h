#pragma once

#include <functional>

class QDialog;

// Every modal run of a dialog goes through here, so that tests can answer a
// dialog without a person: the handler gets the dialog, already built and
// shown offscreen if it wants, and returns its result (QDialog::Accepted...).
using ModalRunHandler = std::function<int(QDialog&)>;

int RunModal(QDialog& dialog);

// Installs a handler; an empty one restores QDialog::exec. Returns the old one.
ModalRunHandler SetModalRunHandler(ModalRunHandler handler);
