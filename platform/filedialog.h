#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;
class QWidget;

// A request for a file name: the open or the save dialog.
struct FileDialogRequest {
    QWidget* owner = nullptr;
    bool open = true; // false: the save dialog, which may name a new file
    QString caption;
    QStringList filters; // "Galeplot(*.glw)", "All Files (*.*)"
    QString defaultExt;  // ".glw", appended when a typed name has no extension
    QString initialPath; // the proposed file name or folder
};

// Returns the chosen path, or an empty string when the user cancelled.
using FileDialogHandler = std::function<QString(const FileDialogRequest&)>;

QString RunFileDialog(const FileDialogRequest& request);

// Dresses Qt's dialog for a request (the real dialog's set-up, for tests):
// "All Files (*.*)" lists every file, with a dot in its name or without.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// Tests install a handler returning a scripted path; an empty handler restores
// the real dialog. Returns the old handler.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
