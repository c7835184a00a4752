#include "platform/winapp.h"

#include <QApplication>
#include <QDialog>
#include <QPalette>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The dialog colours are process-wide: each test puts the default back.
class DialogColours : public ::testing::Test {
protected:
    void TearDown() override { QApplication::setPalette(QApplication::palette(), "QDialog"); }
};

} // namespace

TEST_F(DialogColours, EnabledControlsTakeTheDialogColours) {
    CWinApp app;
    app.SetDialogBkColor();
    QDialog dialog;
    auto* button = new QPushButton("OK", &dialog);
    dialog.ensurePolished(); // the class's colours are taken when polished
    const QPalette p = button->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(p.color(group, QPalette::Window), QColor(192, 192, 192)) << group;
        EXPECT_EQ(p.color(group, QPalette::Button), QColor(192, 192, 192)) << group;
        EXPECT_EQ(p.color(group, QPalette::WindowText), QColor(0, 0, 0)) << group;
        EXPECT_EQ(p.color(group, QPalette::ButtonText), QColor(0, 0, 0)) << group;
    }
}

TEST_F(DialogColours, DisabledControlsKeepTheGreyedText) {
    CWinApp app;
    app.SetDialogBkColor();
    QDialog dialog;
    auto* button = new QPushButton("Delete", &dialog);
    button->setEnabled(false);
    dialog.ensurePolished();
    const QPalette p = button->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        EXPECT_EQ(p.color(QPalette::Disabled, role), CWinApp::DisabledTextColor()) << role;
        // Readable on the grey face: far from it, and not the enabled black either.
        const int face = qGray(p.color(QPalette::Disabled, QPalette::Window).rgb());
        EXPECT_GE(face - qGray(p.color(QPalette::Disabled, role).rgb()), 60) << role;
        EXPECT_NE(p.color(QPalette::Disabled, role), p.color(QPalette::Active, role)) << role;
    }
    // Greyed text, same face: a disabled button sits on the dialog's grey.
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Button), QColor(192, 192, 192));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Window), QColor(192, 192, 192));
}
