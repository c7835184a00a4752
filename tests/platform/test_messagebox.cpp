#include "platform/messagebox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Shown {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

// Shows the real box, reads what it shows, and presses its default button.
Shown ShowRealBox(const QString& text, unsigned style, int* answer) {
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
            shown.text = label->text();
            shown.format = label->textFormat();
        }
        box->done(QMessageBox::Ok);
    });
    *answer = ShowMessageBox(nullptr, text, "Caption", style);
    return shown;
}

} // namespace

TEST(MessageBox, TextIsShownAsPlainTextWithItsLineBreaks) {
    SetMessageBoxHandler({});
    // A file name that looks like markup is still shown as typed.
    for (const char* text : {"Save Changes to <b>storm</b>.glw?",
                             "The File Is Not A Valid Galeplot File.\nThis is could be due"}) {
        int answer = 0;
        const Shown shown = ShowRealBox(text, MB_OK | MB_ICONSTOP, &answer);
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.format, Qt::PlainText) << text;
        EXPECT_EQ(answer, IDOK);
    }
}
