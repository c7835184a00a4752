#include "platform/contexthelp.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// The command id of an action made by the frame from the resource tables.
unsigned ActionId(const QAction* action) {
    return action ? action->data().toUInt() : 0;
}

} // namespace

CContextHelpMode::CContextHelpMode(std::function<void(unsigned)> helpForCommand,
                                   std::function<void()> helpForWindow)
    : m_helpForCommand(std::move(helpForCommand)), m_helpForWindow(std::move(helpForWindow)) {}

CContextHelpMode::~CContextHelpMode() {
    Leave();
}

void CContextHelpMode::Enter() {
    if (m_active)
        return;
    m_active = true;
    QApplication::setOverrideCursor(QCursor(Qt::WhatsThisCursor));
    qApp->installEventFilter(this);
}

void CContextHelpMode::Leave() {
    if (!m_active)
        return;
    m_active = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool CContextHelpMode::TakeCommand(unsigned id) {
    if (!m_active)
        return false;
    Leave();
    m_helpForCommand(id);
    return true;
}

bool CContextHelpMode::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            !QApplication::activePopupWidget()) {
            Leave();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (qobject_cast<QMenuBar*>(widget))
            return false; // opening a menu is how one reaches its items
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            QAction* action = menu->actionAt(mouse->position().toPoint());
            if (!action || action->isSeparator() || action->menu())
                return false;
            if (event->type() == QEvent::MouseButtonRelease) {
                // Disabled items have a topic too; the menu would not trigger them.
                const unsigned id = ActionId(action);
                QWidget* popup = QApplication::activePopupWidget();
                while (popup) {
                    popup->close();
                    popup = QApplication::activePopupWidget();
                }
                Leave();
                if (id)
                    m_helpForCommand(id);
            }
            return true;
        }
        // Toolbar buttons, disabled ones included: find what lies under the
        // cursor, since a disabled button gets no mouse events of its own.
        QWidget* under = QApplication::widgetAt(mouse->globalPosition().toPoint());
        if (!under)
            under = widget;
        if (event->type() != QEvent::MouseButtonPress)
            return true;
        Leave();
        if (auto* button = qobject_cast<QToolButton*>(under);
            button && ActionId(button->defaultAction()))
            m_helpForCommand(ActionId(button->defaultAction()));
        else
            m_helpForWindow();
        return true;
    }
    default:
        return false;
    }
}
