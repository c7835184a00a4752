// Part of the drawing program only: the text commands load no Qt.

#include <QMessageLogContext>
#include <QString>
#include <cstdio>

namespace {

// Qt's own warnings (such as "XDG_RUNTIME_DIR not set") speak of Qt's
// surroundings, not of the command: they never reach the terminal. The
// command's own messages say what failed; a fatal one is still shown.
void DropQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

const bool handlerInstalled = (qInstallMessageHandler(DropQtMessage), true);

} // namespace
