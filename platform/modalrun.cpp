#include "platform/modalrun.h"

#include <QDialog>

namespace {
ModalRunHandler& Handler() {
    static ModalRunHandler handler;
    return handler;
}
} // namespace

int RunModal(QDialog& dialog) {
    if (Handler())
        return Handler()(dialog);
    return dialog.exec();
}

ModalRunHandler SetModalRunHandler(ModalRunHandler handler) {
    ModalRunHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}
