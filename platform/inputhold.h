#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

class QEvent;

// Holds the user's input while a long step runs inside one paint (the
// animation pass): keys, clicks and close requests wait and are handled, in
// their order, once the hold ends, as if the step had not looked at them.
// Only Escape is taken at once: it asks the step to stop.
class CInputHold : public QObject {
public:
    CInputHold();
    ~CInputHold() override;
    CInputHold(const CInputHold&) = delete;
    CInputHold& operator=(const CInputHold&) = delete;

    // Lets the window system deliver what it has (the window may repaint),
    // holding the input; true once Escape was pressed during the hold.
    bool EscapePressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_active = false;
    bool m_escape = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};
