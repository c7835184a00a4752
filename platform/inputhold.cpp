#include "platform/inputhold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

bool IsHeldInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

CInputHold::CInputHold() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        m_active = true;
    }
}

CInputHold::~CInputHold() {
    if (!m_active)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    // What waited is handled now, in its order.
    for (auto& [receiver, event] : m_held)
        if (receiver)
            QCoreApplication::postEvent(receiver, event.release());
}

bool CInputHold::EscapePressed() {
    if (m_active)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_escape;
}

bool CInputHold::eventFilter(QObject* watched, QEvent* event) {
    if (!IsHeldInput(event->type()))
        return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_escape = true;
        return true;
    }
    if (event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    m_held.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    return true;
}
