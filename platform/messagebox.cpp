#include "platform/messagebox.h"

#include "platform/framewnd.h"
#include "platform/modalrun.h"
#include "platform/winapp.h"

#include <QApplication>
#include <QMessageBox>

namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

QString& Title() {
    static QString title;
    return title;
}

int RunRealBox(const MessageBoxRequest& request) {
    QMessageBox box(request.owner);
    box.setWindowTitle(request.caption);
    // The texts are plain, with line breaks; a file name that looks like
    // markup must show as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    switch (request.style & 0xF0) {
    case MB_ICONSTOP:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    QMessageBox::StandardButtons buttons;
    switch (request.style & 0x0F) {
    case MB_OKCANCEL:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MB_YESNOCANCEL:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case MB_YESNO:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    default:
        buttons = QMessageBox::Ok;
        break;
    }
    box.setStandardButtons(buttons);
    UseDialogDecorations(box);
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

} // namespace

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style) {
    const MessageBoxRequest request{owner, caption, text, style};
    if (Handler())
        return Handler()(request);
    return RunRealBox(request);
}

int AfxMessageBox(const QString& text, unsigned style) {
    // Owned by the window the user is working in: an open dialog, else the
    // main window, so the box stays in front of it.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    if (!owner)
        if (CWinApp* app = AfxGetApp())
            owner = app->m_pMainWnd;
    return ShowMessageBox(owner, text, AppTitle(), style);
}

void SetAppTitle(const QString& title) {
    Title() = title;
}

QString AppTitle() {
    return Title().isEmpty() ? QCoreApplication::applicationName() : Title();
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}
