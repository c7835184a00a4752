#include "app/placeholderview.h"

#include "app/mapview.h"

#include <QPainter>

CPlaceholderView::CPlaceholderView() : m_map(":/pictures/map.png") {
    SetScrollSizes(MM_TEXT, {0, 0});
}

void CPlaceholderView::OnDraw(CDC*) {}

void CPlaceholderView::PaintCanvas(QImage& canvas) {
    QPainter painter(&canvas);
    if (m_map.isNull())
        painter.fillRect(canvas.rect(), QColor(0, 0, 128));
    else
        painter.drawImage(canvas.rect(), m_map);
}

CView* MakeSquallView() {
    return new CPlaceholderView;
}
