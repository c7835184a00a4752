#include "platform/filedialog.h"

#include "platform/modalrun.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>

namespace {

FileDialogHandler& Handler() {
    static FileDialogHandler handler;
    return handler;
}

// The old system's name for every file. On Linux "*.*" would hide names
// without a dot (an advisory file called "advisory"), so under this label the
// dialog lists every file.
const QString kAllFilesFilter = QStringLiteral("All Files (*.*)");

QString RunRealDialog(const FileDialogRequest& request) {
    QFileDialog dialog(request.owner, request.caption);
    SetUpFileDialog(dialog, request);
    UseDialogDecorations(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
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
    // The dialog has applied the chosen filter's patterns by the time it
    // announces the choice.
    auto matchEveryFile = [&dialog](const QString& filter) {
        if (filter != kAllFilesFilter)
            return;
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            model->setNameFilters({});
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, matchEveryFile);
    matchEveryFile(dialog.selectedNameFilter());
}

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
