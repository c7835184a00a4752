#include "platform/scrollview.h"

#include <QEvent>
#include <QScrollBar>

CScrollView::CScrollView() {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    UpdateBars();
}

void CScrollView::SetScrollSizes(int mapMode, QSize total, QSize page, QSize line) {
    m_nMapMode = mapMode;
    m_totalSize = total;
    m_pageSize = page.isEmpty() ? QSize(total.width() / 10, total.height() / 10) : page;
    m_lineSize = line.isEmpty() ? QSize(m_pageSize.width() / 10, m_pageSize.height() / 10) : line;
    UpdateBars();
}

QPoint CScrollView::GetDeviceScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CScrollView::ScrollToPosition(QPoint position) {
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

bool CScrollView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize)
        UpdateBars();
    return CView::viewportEvent(event);
}

void CScrollView::UpdateBars() {
    // The ranges follow the viewport, which itself shrinks when a bar appears;
    // Qt settles that when the ranges change.
    const QSize client = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, qMax(0, m_totalSize.width() - client.width()));
    v->setRange(0, qMax(0, m_totalSize.height() - client.height()));
    h->setPageStep(qMax(1, m_pageSize.width()));
    v->setPageStep(qMax(1, m_pageSize.height()));
    h->setSingleStep(qMax(1, m_lineSize.width()));
    v->setSingleStep(qMax(1, m_lineSize.height()));
}
