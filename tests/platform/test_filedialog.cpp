#include "platform/filedialog.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The names the dialog's list shows for its folder, once it has read it.
QStringList ListedNames(QFileDialog& dialog, const QString& folder, int expected) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return {};
    const QModelIndex parent = model->index(folder);
    QStringList names;
    for (int tries = 0; tries < 200; ++tries) {
        names.clear();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            // A name that fails the filter is either left out or shown disabled.
            if (model->flags(index) & Qt::ItemIsEnabled)
                names << model->fileName(index);
        }
        if (names.size() == expected)
            break;
        QTest::qWait(10);
    }
    names.sort();
    return names;
}

} // namespace

TEST(FileDialog, AllFilesListsNamesWithoutADot) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"advisory", "andrew.glw", "notes.txt"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    FileDialogRequest request;
    request.caption = "Open";
    request.filters = {"Galeplot(*.glw)", "All Files (*.*)"};
    request.initialPath = folder.path();
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SetUpFileDialog(dialog, request);
    EXPECT_EQ(ListedNames(dialog, folder.path(), 1), QStringList{"andrew.glw"});
    // The user picks the second filter, whose text stays as it was.
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->itemText(1), "All Files (*.*)");
    types->setCurrentIndex(1);
    emit types->activated(1);
    emit types->textActivated(types->itemText(1));
    EXPECT_EQ(ListedNames(dialog, folder.path(), 3),
              (QStringList{"advisory", "andrew.glw", "notes.txt"}));
}
