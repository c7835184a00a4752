#include "app/squallapp.h"

#include <QApplication>

// The one application object, made before the program's entry runs.
CSquallApp theApp;

int main(int argc, char** argv) {
    // Qt takes its own options; the program itself reads no argument.
    QApplication qt(argc, argv);
    QApplication::setApplicationName("galeplot");
    // Lets the desktop match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName("org.galeplot.Galeplot");
    return AfxWinMain();
}
