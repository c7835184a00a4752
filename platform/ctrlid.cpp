#include "platform/ctrlid.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kIdProperty = "dlgCtrlId";
}

void SetDlgCtrlID(QWidget* widget, unsigned id) {
    widget->setProperty(kIdProperty, id);
}

unsigned GetDlgCtrlID(const QWidget* widget) {
    const QVariant v = widget->property(kIdProperty);
    return v.isValid() ? v.toUInt() : 0;
}

QWidget* FindDescendantById(const QWidget* root, unsigned id) {
    if (!root)
        return nullptr;
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (GetDlgCtrlID(w) == id)
            return w;
    return nullptr;
}
