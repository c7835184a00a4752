#include "platform/windowmanager.h"

#include <QGuiApplication>

#ifdef GALEPLOT_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

#ifdef GALEPLOT_HAVE_X11
// The window a window property names, or 0.
Window WindowProperty(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window result = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        result = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    return result;
}

bool X11WindowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window root = DefaultRootWindow(display);
    const Window child = WindowProperty(display, root, check);
    // A manager that has gone leaves its property behind; a live one names
    // its check window on the check window too.
    return child != 0 && WindowProperty(display, child, check) == child;
}
#endif

} // namespace

bool WindowManagerRuns() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
#ifdef GALEPLOT_HAVE_X11
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (Display* display = x11->display())
            return X11WindowManagerRuns(display);
#endif
    return platform != QLatin1String("xcb");
}
