#pragma once

#include "platform/cmdtarget.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>

class CDC;
class CDocument;
class CFrameWnd;
struct CPrintInfo;

// Mouse-button state passed to the mouse handlers.
enum : unsigned { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8 };

// A view of the document. It keeps a persistent canvas the size of its client
// area: the program's paints draw into it and whatever a paint leaves undrawn
// keeps its old pixels, as on the screen the program was made for. Qt's own
// paint event only copies the canvas to the screen.
class CView : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* document) { m_pDocument = document; }
    CFrameWnd* GetParentFrame() const;

    // Asks for one paint; several requests before the event loop runs again
    // give one paint. The canvas is never erased first.
    void Invalidate(bool erase = false);
    // Runs a pending paint now, then shows the canvas at once.
    void UpdateWindow();
    // Shows the canvas on screen at once without painting (for a pass that
    // draws several frames into the canvas).
    void ShowCanvasNow();

    // In device pixels: the client size times the ratio, rounded.
    QImage& Canvas() { return m_canvas; }
    double CanvasRatio() const { return m_canvasRatio; }
    // The client area (the part between the scroll bars), in the window's
    // own units; the canvas holds DevicePixelRatio() device pixels for each.
    QRect GetClientRect() const;
    double DevicePixelRatio() const;

    // The framework's calls into the view.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, long hint);
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    virtual void OnDraw(CDC* dc) = 0;

    // Mouse messages, in client coordinates.
    virtual void OnLButtonDown(unsigned flags, QPoint point);
    virtual void OnRButtonDown(unsigned flags, QPoint point);
    virtual void OnLButtonDblClk(unsigned flags, QPoint point);
    virtual void OnMouseMove(unsigned flags, QPoint point);

    // Commands go to the view first, then to its document.
    bool OnCmdMsg(unsigned id, CCmdUI* ui) override;

    int PaintCount() const { return m_paintCount; }

protected:
    // One paint into the canvas. A view that draws through CDC overrides this
    // to put a device context on the canvas and call OnPrepareDC and OnDraw;
    // the default calls them with no device context.
    virtual void PaintCanvas(QImage& canvas);

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void RunPendingPaint();
    void EnsureCanvasSize();
    QSize CanvasSizeWanted() const;

    CDocument* m_pDocument = nullptr;
    QImage m_canvas;
    // Device pixels per unit of the client area when the canvas was made.
    double m_canvasRatio = 1.0;
    bool m_paintPending = false;
    // A paint is running: a long one (the animation) lets the window system
    // deliver events, which must not start another paint or swap the canvas.
    bool m_painting = false;
    int m_paintCount = 0;
};
