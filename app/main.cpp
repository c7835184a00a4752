#include "app/commandline.h"
#include "app/squallapp.h"

#include <QApplication>
#include <cstdio>

// The one application object, made before the program's entry runs.
CSquallApp theApp;

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerInformationOptions(argc, argv, stdout))
        return *status;
    // Qt sees the program's name alone: the program takes no arguments, so
    // Qt's own options (-reverse, -qwindowtitle, -qwindowgeometry ...) must
    // not change the window either. Qt keeps these for its whole life.
    static char name[] = "galeplot";
    static int qtArgc = 1;
    static char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : name, nullptr};
    QApplication qt(qtArgc, qtArgv);
    QApplication::setApplicationName("galeplot");
    // Lets the desktop match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName("org.galeplot.Galeplot");
    return AfxWinMain();
}
