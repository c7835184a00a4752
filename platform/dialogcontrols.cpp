#include "platform/dialogcontrols.h"

#include <QAbstractButton>

void CButton::EnableWindow(bool enable) {
    if (m_button)
        m_button->setEnabled(enable);
}

bool CButton::IsWindowEnabled() const {
    return m_button && m_button->isEnabled();
}
