#pragma once

class QAbstractButton;

// A button of a dialog reached through a member, once data exchange attached it.
class CButton {
public:
    void Attach(QAbstractButton* button) { m_button = button; }
    QAbstractButton* Widget() const { return m_button; }
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;

private:
    QAbstractButton* m_button = nullptr;
};
