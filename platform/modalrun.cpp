#include "platform/modalrun.h"

#include <QDialog>
#include <QWidget>

namespace {
ModalRunHandler& Handler() {
    static ModalRunHandler handler;
    return handler;
}
} // namespace

void UseDialogDecorations(QWidget& dialog) {
    Qt::WindowFlags flags = dialog.windowFlags();
    flags &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
               Qt::WindowContextHelpButtonHint);
    flags |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    if (flags != dialog.windowFlags())
        dialog.setWindowFlags(flags);
}

int RunModal(QDialog& dialog) {
    UseDialogDecorations(dialog);
    if (Handler())
        return Handler()(dialog);
    return dialog.exec();
}

ModalRunHandler SetModalRunHandler(ModalRunHandler handler) {
    ModalRunHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}
