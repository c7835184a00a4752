#include "io/charset.h"
#include "platform/ctrlid.h"
#include "platform/document.h"
#include "platform/framewnd.h"
#include "platform/inputhold.h"
#include "platform/messagebox.h"
#include "platform/shownname.h"
#include "platform/statusbar.h"
#include "res/commandids.h"
#include "view/squallview.h"

#include <QApplication>
#include <QCursor>

// Where the view meets its window: size, scrolling, repaint requests, the
// frame's status bar, the document's title, the cursor and message boxes.

QSize CSquallView::ClientSize() const {
    return GetClientRect().size();
}

double CSquallView::DeviceRatio() const {
    return CanvasRatio();
}

QPoint CSquallView::ScrollPosition() const {
    return GetDeviceScrollPosition();
}

void CSquallView::ApplyScrollSizes(bool scrollable) {
    // A total of 0x0 never scrolls; 1:1 the picture scrolls within the window.
    const QSize total = scrollable ? QSize(1024, 768) : QSize(0, 0);
    if (GetMapMode() != MM_TEXT || GetTotalSize() != total)
        SetScrollSizes(MM_TEXT, total);
}

void CSquallView::RequestRepaint() {
    Invalidate(false);
}

void CSquallView::ShowPaintedNow() {
    ShowCanvasNow();
}

bool CSquallView::SetStatusPanes(const StatusPaneTexts& panes) {
    CFrameWnd* frame = GetParentFrame();
    auto* bar =
        frame ? dynamic_cast<CStatusBar*>(FindDescendantById(frame, STATUS_BAR_ID)) : nullptr;
    if (!bar)
        return false;
    for (std::size_t i = 0; i < panes.size(); ++i)
        if (panes[i])
            bar->SetPaneText(static_cast<int>(i), QString::fromStdString(Cp1252ToUtf8(*panes[i])),
                             true);
    bar->UpdateWindow();
    return true;
}

std::string CSquallView::StormTitle() const {
    const CDocument* document = GetDocument();
    // Shown as the caption shows it: a character that turns the text around
    // it would let the name read as another.
    return document ? ShownName(document->GetTitle()).toLatin1().toStdString()
                    : std::string("UNTITLED");
}

void CSquallView::SetBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool CSquallView::StopRequested(CInputHold& hold) {
    return hold.EscapePressed();
}

void CSquallView::ReportDrawingError(const char* caption, const char* text) {
    ShowMessageBox(this, QString::fromLatin1(text), QString::fromLatin1(caption),
                   MB_OK | MB_ICONEXCLAMATION);
}
