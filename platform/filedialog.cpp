#include "platform/filedialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

FileDialogHandler& Handler() {
    static FileDialogHandler handler;
    return handler;
}

QString RunRealDialog(const FileDialogRequest& request) {
    QFileDialog dialog(request.owner, request.caption);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    QString suffix = request.defaultExt;
    if (suffix.startsWith('.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!request.initialPath.isEmpty()) {
        const QFileInfo info(request.initialPath);
        if (info.isDir()) {
            dialog.setDirectory(request.initialPath);
        } else {
            if (!info.path().isEmpty() && QFileInfo(info.path()).isDir())
                dialog.setDirectory(info.path());
            dialog.selectFile(info.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString RunFileDialog(const FileDialogRequest& request) {
    if (Handler())
        return Handler()(request);
    return RunRealDialog(request);
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    FileDialogHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}
