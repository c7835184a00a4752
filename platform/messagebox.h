#pragma once

#include "platform/frameworkids.h"

#include <QString>
#include <functional>

class QWidget;

// Button sets and icons of a message box, numbered as the program's callers
// expect them; the answers (IDOK, IDYES, ...) are in platform/frameworkids.h.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
};

struct MessageBoxRequest {
    QWidget* owner; // null: the box has no owner window
    QString caption;
    QString text;
    unsigned style; // buttons | icon
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Shows a modal message box and returns the button pressed (IDOK, IDYES, ...).
int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style);

// A message box captioned with the application title, owned by the active
// dialog or window.
int AfxMessageBox(const QString& text, unsigned style = MB_OK | MB_ICONEXCLAMATION);

// The title that captions AfxMessageBox; set once by the application.
void SetAppTitle(const QString& title);
QString AppTitle();

// Tests install a handler that records the request and returns a scripted
// answer; passing an empty handler restores the real box. Returns the old one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
