#include "platform/scrollview.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fills the canvas while m_fill is set, draws nothing otherwise.
class CTestView : public CScrollView {
public:
    void OnDraw(CDC*) override {}
    void PaintCanvas(QImage& canvas) override {
        ++m_paints;
        m_lastCanvasSize = canvas.size();
        if (m_fill.isValid()) {
            QPainter p(&canvas);
            p.fillRect(canvas.rect(), m_fill);
        }
    }
    int m_paints = 0;
    QSize m_lastCanvasSize;
    QColor m_fill;
};

void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(View, InvalidationsBeforeTheEventLoopRunsGiveOnePaint) {
    CTestView view;
    view.resize(200, 150);
    view.show();
    Settle();
    const int before = view.m_paints;
    view.Invalidate();
    view.Invalidate();
    view.Invalidate(true);
    EXPECT_EQ(view.m_paints, before) << "painting waits for the event loop";
    Settle();
    EXPECT_EQ(view.m_paints, before + 1);
}

TEST(View, WhatAPaintLeavesUndrawnKeepsItsPixels) {
    CTestView view;
    view.resize(120, 90);
    view.show();
    view.m_fill = Qt::red;
    view.Invalidate();
    Settle();
    view.m_fill = QColor();
    view.Invalidate();
    Settle();
    EXPECT_EQ(view.Canvas().pixelColor(60, 45), QColor(Qt::red));
    // Qt's own repaint only copies the canvas and runs no program paint.
    const int paints = view.m_paints;
    view.viewport()->repaint();
    EXPECT_EQ(view.m_paints, paints);
    EXPECT_EQ(view.viewport()->grab().toImage().pixelColor(10, 10), QColor(Qt::red));
}

TEST(View, ResizeMakesANewCanvasAndPaintsItAll) {
    CTestView view;
    view.resize(100, 80);
    view.show();
    Settle();
    const int before = view.m_paints;
    view.resize(300, 200);
    Settle();
    EXPECT_GT(view.m_paints, before);
    EXPECT_EQ(view.m_lastCanvasSize, view.viewport()->size());
    EXPECT_EQ(view.Canvas().size(), view.viewport()->size());
}

TEST(View, UpdateWindowPaintsAtOnce) {
    CTestView view;
    view.resize(100, 80);
    view.show();
    Settle();
    const int before = view.m_paints;
    view.Invalidate();
    view.UpdateWindow();
    EXPECT_EQ(view.m_paints, before + 1);
    Settle();
    EXPECT_EQ(view.m_paints, before + 1) << "the pending request was used up";
}

TEST(ScrollView, ScrollBarsExactlyWhileTheContentDoesNotFit) {
    CTestView view;
    view.resize(400, 300);
    view.show();
    view.SetScrollSizes(MM_TEXT, {1024, 768});
    Settle();
    EXPECT_TRUE(view.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(view.verticalScrollBar()->isVisible());
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 1024 - view.viewport()->width());
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 768 - view.viewport()->height());
    EXPECT_EQ(view.GetPageSize(), QSize(102, 76));
    EXPECT_EQ(view.GetLineSize(), QSize(10, 7));

    view.ScrollToPosition({100, 50});
    EXPECT_EQ(view.GetDeviceScrollPosition(), QPoint(100, 50));

    view.SetScrollSizes(MM_TEXT, {0, 0});
    Settle();
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    EXPECT_EQ(view.viewport()->size(), QSize(400, 300));
}

TEST(ScrollView, ScrollingRepaints) {
    CTestView view;
    view.resize(400, 300);
    view.show();
    view.SetScrollSizes(MM_TEXT, {1024, 768});
    Settle();
    const int before = view.m_paints;
    view.horizontalScrollBar()->setValue(40);
    Settle();
    EXPECT_GT(view.m_paints, before);
}
