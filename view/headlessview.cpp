#include "view/headlessview.h"

#include "platform/cdc.h"

#include <QPainter>

CHeadlessView::CHeadlessView(QSize clientSize) {
    SetClientSize(clientSize);
}

void CHeadlessView::SetClientSize(QSize size) {
    // A new client size is a new canvas, as a resized window gets.
    m_clientSize = size;
    m_canvas = QImage(qRound(size.width() * m_ratio), qRound(size.height() * m_ratio),
                      QImage::Format_RGB32);
    m_canvas.fill(Qt::white);
}

void CHeadlessView::SetDeviceRatio(double ratio) {
    m_ratio = ratio > 0 ? ratio : 1.0;
    SetClientSize(m_clientSize);
}

void CHeadlessView::Paint() {
    PaintCanvas(m_canvas);
}

void CHeadlessView::PrintPage(QPainter& painter) {
    CDC dc(&painter, true);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CHeadlessView::ShowPaintedNow() {
    if (onStepShown)
        onStepShown();
}

bool CHeadlessView::SetStatusPanes(const StatusPaneTexts& panes) {
    for (std::size_t i = 0; i < panes.size(); ++i)
        if (panes[i])
            m_panes[i] = panes[i];
    return true;
}

bool CHeadlessView::StopRequested(CInputHold&) {
    return onStopPoll && onStopPoll();
}

void CHeadlessView::AnimationDelay(int milliseconds) {
    // No window to keep still: the pace is left to whoever watches.
    if (onDelay)
        onDelay(milliseconds);
}
