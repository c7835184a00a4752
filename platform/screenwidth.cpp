#include "platform/screenwidth.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

ScreenWidthSource& Source() {
    static ScreenWidthSource source;
    return source;
}

} // namespace

int AvailableScreenWidth(const QWidget* widget) {
    if (Source())
        return Source()(widget);
    QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 0;
}

ScreenWidthSource SetScreenWidthSource(ScreenWidthSource source) {
    ScreenWidthSource old = std::move(Source());
    Source() = std::move(source);
    return old;
}
