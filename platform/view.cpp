#include "platform/view.h"

#include "platform/document.h"
#include "platform/framewnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace {

unsigned MouseFlags(const QMouseEvent* event) {
    unsigned flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

} // namespace

CView::CView() {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The canvas covers every pixel, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CView::~CView() = default;

CFrameWnd* CView::GetParentFrame() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<CFrameWnd*>(w))
            return frame;
    return nullptr;
}

void CView::Invalidate(bool) {
    if (m_paintPending)
        return;
    m_paintPending = true;
    QTimer::singleShot(0, this, [this] { RunPendingPaint(); });
}

void CView::UpdateWindow() {
    RunPendingPaint();
}

void CView::ShowCanvasNow() {
    viewport()->repaint();
}

QRect CView::GetClientRect() const {
    return QRect(QPoint(0, 0), viewport()->size());
}

double CView::DevicePixelRatio() const {
    return viewport()->devicePixelRatioF();
}

QSize CView::CanvasSizeWanted() const {
    // Whole device pixels for the client area, as the screen has them.
    const QSize client = viewport()->size();
    const double ratio = DevicePixelRatio();
    return QSize(qRound(client.width() * ratio), qRound(client.height() * ratio));
}

void CView::OnInitialUpdate() {
    Invalidate();
}

void CView::OnUpdate(CView*, long) {
    Invalidate();
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnLButtonDown(unsigned, QPoint) {}
void CView::OnRButtonDown(unsigned, QPoint) {}
void CView::OnLButtonDblClk(unsigned, QPoint) {}
void CView::OnMouseMove(unsigned, QPoint) {}

bool CView::OnCmdMsg(unsigned id, CCmdUI* ui) {
    if (DispatchOwnMap(id, ui))
        return true;
    return m_pDocument && m_pDocument->OnCmdMsg(id, ui);
}

void CView::PaintCanvas(QImage&) {
    OnPrepareDC(nullptr);
    OnDraw(nullptr);
}

void CView::RunPendingPaint() {
    if (!m_paintPending || m_painting)
        return;
    m_paintPending = false;
    EnsureCanvasSize();
    if (m_canvas.isNull())
        return;
    ++m_paintCount;
    m_painting = true;
    PaintCanvas(m_canvas);
    m_painting = false;
    viewport()->update();
    // A request made while the paint ran (a resize, say) is served now.
    if (m_paintPending)
        QTimer::singleShot(0, this, [this] { RunPendingPaint(); });
}

void CView::EnsureCanvasSize() {
    if (m_painting)
        return; // the paint draws on this canvas; the next paint gets the new size
    const QSize size = CanvasSizeWanted();
    if (size.isEmpty() || (m_canvas.size() == size && m_canvasRatio == DevicePixelRatio()))
        return;
    // A new canvas starts white; the paint that follows a resize draws it all.
    m_canvas = QImage(size, QImage::Format_RGB32);
    m_canvas.fill(Qt::white);
    m_canvasRatio = DevicePixelRatio();
}

void CView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
}

bool CView::viewportEvent(QEvent* event) {
    // On another screen the window may have denser pixels: all anew.
    if (event->type() == QEvent::Resize || event->type() == QEvent::ScreenChangeInternal) {
        EnsureCanvasSize();
        Invalidate();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CView::paintEvent(QPaintEvent*) {
    if (!m_canvas.isNull() && m_canvasRatio != DevicePixelRatio()) {
        // Moved to a screen of another density before any event said so.
        EnsureCanvasSize();
        Invalidate();
    }
    QPainter painter(viewport());
    if (m_canvas.isNull())
        painter.fillRect(viewport()->rect(), Qt::white);
    else if (m_canvasRatio == 1.0)
        painter.drawImage(0, 0, m_canvas);
    else
        // Pixel for pixel onto the screen's device pixels.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_canvas.size()) / m_canvasRatio), m_canvas);
}

void CView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(MouseFlags(event), p);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(MouseFlags(event), p);
}

void CView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(MouseFlags(event), event->position().toPoint());
}

void CView::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(MouseFlags(event), event->position().toPoint());
}

void CView::scrollContentsBy(int, int) {
    // The picture moves with the scroll position: paint it all again.
    Invalidate();
}
