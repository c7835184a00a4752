#include "platform/inputhold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

class KeyRecorder : public QWidget {
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

void Post(QWidget& w, int key) {
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

} // namespace

TEST(InputHold, HoldsEveryKeyButEscapeUntilItEndsThenHandsThemOnInOrder) {
    KeyRecorder widget;
    {
        CInputHold hold;
        Post(widget, Qt::Key_A);
        EXPECT_FALSE(hold.EscapePressed());
        Post(widget, Qt::Key_Escape);
        Post(widget, Qt::Key_B);
        EXPECT_TRUE(hold.EscapePressed());
        EXPECT_TRUE(widget.keys.empty()) << "nothing reaches the window during the hold";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.keys, (std::vector<int>{Qt::Key_A, Qt::Key_B}));
}

TEST(InputHold, WithoutEscapeNothingAsksToStop) {
    KeyRecorder widget;
    CInputHold hold;
    Post(widget, Qt::Key_Right);
    EXPECT_FALSE(hold.EscapePressed());
    EXPECT_FALSE(hold.EscapePressed());
}
