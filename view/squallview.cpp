#include "view/squallview.h"

#include "model/citytable.h"
#include "model/coordinfo.h"
#include "platform/cdc.h"
#include "platform/inputhold.h"
#include "view/paintflags.h"
#include "view/projection.h"

#include <QPainter>

namespace {

constexpr int kMapWidth = 1024;
constexpr int kMapHeight = 768;
constexpr int kAnimationPaceMs = 300;

constexpr const char* kMapCaption = "ERROR: Can Not Draw USA Bit Map!";
constexpr const char* kMapPrintText =
    "ERROR: Could not draw USA Map, (ON PRINTING)\nyou might not have enough memory to run this "
    "program\ncorrectly.  Please contact Brackwater\nbe sure you know how much extended memory "
    "you have";
constexpr const char* kMapScreenText =
    "ERROR: Could not draw USA Map, If you do not see USA map\nyou might not have enough memory "
    "to run This Program\ncorrectly.  Please contact Brackwater\nbe sure you know how much "
    "extended memory you have";

} // namespace

CSquallView::CSquallView() {
    // The city file is read once, when the view is made; a missing or bad
    // file leaves the table as the reader leaves it.
    ReadCityFile();
}

CSquallView::~CSquallView() {
    for (CPicture& picture : m_pictures)
        picture.Release();
}

void CSquallView::SetPicture(int slot, const CPicture& picture) {
    const auto index = static_cast<std::size_t>(slot);
    m_pictures[index] = picture;
    const auto w = static_cast<std::int16_t>(picture.Width());
    const auto h = static_cast<std::int16_t>(picture.Height());
    m_pictureSize[index] = {w, h, w, h};
}

void CSquallView::LoadPictures() {
    if (m_bFirstUpdate != 1)
        return;
    m_bFirstUpdate = 0;
    // A picture that cannot be loaded stays empty; drawing it later fails
    // and says so.
    for (int slot = 0; slot < kPictureCount; ++slot) {
        CPicture picture;
        picture.Load(QString::fromLatin1(PicturePath(slot)));
        SetPicture(slot, picture);
    }
}

void CSquallView::OnInitialUpdate() {
    UpdateScrollSizes();
    LoadPictures();
    CScrollView::OnInitialUpdate();
}

void CSquallView::OnPrepareDC(CDC* pDC, CPrintInfo* /*pInfo*/) {
    if (pDC->IsPrinting()) {
        // 0.01 inch per unit, y up, from the top left of the printable area.
        g_printing = 1;
        pDC->SetMapMode(MM_LOENGLISH);
        return;
    }
    g_printing = 0;
    pDC->SetMapMode(MM_TEXT);
    const QPoint scroll = ScrollPosition();
    pDC->SetViewportOrg(-scroll.x(), -scroll.y());
    UpdateScrollSizes();
    if (g_shrinkAndGrow == 1) {
        const QSize client = ClientSize();
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(kMapWidth, kMapHeight);
        pDC->SetViewportExt(client.width(), client.height());
        pDC->SetViewportOrg(0, 0);
    } else {
        pDC->SetMapMode(MM_TEXT);
    }
}

void CSquallView::PaintCanvas(QImage& canvas) {
    // Anything that touched the canvas since the last paint leaves the
    // grid's record of it unknown.
    if (canvas.cacheKey() != m_canvasKey)
        m_gridLayer.Forget();
    {
        // The program draws in units of the client area; the canvas has
        // the device's pixels, so lines of width 1 and text come out at the
        // screen's own resolution.
        QPainter painter(&canvas);
        const double ratio = DeviceRatio();
        if (ratio != 1.0)
            painter.scale(ratio, ratio);
        CDC dc(&painter, false);
        // What this paint draws over is what the grid must mend later.
        CDamageMap* const damage = m_gridLayer.Damage();
        damage->LimitTo(dc.DeviceSize());
        dc.SetDrawingObserver(damage);
        OnPrepareDC(&dc);
        OnDraw(&dc);
    }
    m_canvasKey = canvas.cacheKey();
}

void CSquallView::UpdateScrollSizes() {
    ApplyScrollSizes(g_shrinkAndGrow != 1);
}

int CSquallView::LongitudeToX(double lonWest) {
    return projection::LongitudeToX(lonWest, g_printing == 1);
}

int CSquallView::LatitudeToY(double latNorth) {
    return projection::LatitudeToY(latNorth, g_printing == 1);
}

void CSquallView::OnDraw(CDC* pDC) {
    CoordInfo* const remembered = g_currentRecord;
    if (g_skipNextPaint) {
        g_skipNextPaint = 0;
        // This paint only applies the new scroll sizes; the picture in its new
        // mode follows at once, also when no scroll bar comes or goes.
        RequestRepaint();
        return;
    }
    const bool showBackup = g_dialogOpen != 0;
    if (showBackup)
        g_currentRecord = g_backupRecord;

    const bool keepMap = g_skipMapOnce != 0 && MapStillOnCanvas(pDC);
    g_skipMapOnce = 0;
    if (!keepMap)
        DrawMap(pDC);

    if (g_animateRequested == 1) {
        AnimateTrack(pDC);
        g_animateRequested = 0;
    } else {
        DrawGridAndCities(pDC);
        DrawInfoPanel(pDC);
        DrawStormSymbol(pDC);
        UpdateStatusBar();
        DrawPath(pDC);
    }
    if (showBackup)
        g_currentRecord = remembered;
}

void CSquallView::DrawMap(CDC* pDC) {
    const auto& size = m_pictureSize[kMapSlot];
    const CPicture& map = m_pictures[kMapSlot];
    if (g_printing == 1) {
        const int width = static_cast<int>(size.displayWidth * 0.8);
        const int height = static_cast<int>(-(size.displayHeight * 0.8));
        if (!pDC->StretchBlt(0, 0, width, height, map, 0, 0, size.sourceWidth, size.sourceHeight,
                             SRCCOPY))
            ReportDrawingError(kMapCaption, kMapPrintText);
    } else {
        if (!pDC->StretchBlt(0, 0, size.displayWidth, size.displayHeight, map, 0, 0,
                             size.sourceWidth, size.sourceHeight, SRCCOPY))
            ReportDrawingError(kMapCaption, kMapScreenText);
        if (g_shrinkAndGrow != 1)
            ClearBesidePicture(pDC);
        m_bMapOnCanvas = true;
        m_mapTransform = pDC->MappingTransform();
        m_mapCanvasSize = pDC->DeviceSize();
    }
    DrawGridAndCities(pDC);
    // The fresh picture carries no symbol, so there is nothing to erase.
    g_lastSymbolRecord = nullptr;
}

bool CSquallView::MapStillOnCanvas(const CDC* pDC) const {
    // Paper starts blank for every page; only the screen keeps its pixels.
    if (g_printing == 1)
        return true;
    // A step after Shrink & Grow, a scroll or a resize would otherwise draw
    // over a picture of another scale or over a fresh, empty canvas.
    return m_bMapOnCanvas && pDC->MappingTransform() == m_mapTransform &&
           pDC->DeviceSize() == m_mapCanvasSize;
}

void CSquallView::ClearBesidePicture(CDC* pDC) {
    // Shown 1:1 in a window bigger than the picture, the rest of the window
    // would keep pieces of an earlier, stretched picture.
    const QPoint scroll = ScrollPosition();
    const QSize client = ClientSize();
    const int right = scroll.x() + client.width();
    const int bottom = scroll.y() + client.height();
    constexpr COLORREF background = RGB(255, 255, 255);
    if (right > kMapWidth)
        pDC->FillSolidRect(kMapWidth, scroll.y(), right - kMapWidth, client.height(), background);
    if (bottom > kMapHeight)
        pDC->FillSolidRect(scroll.x(), kMapHeight, client.width(), bottom - kMapHeight, background);
}

void CSquallView::UpdateStatusBar() {
    SetStatusPanes(ComposeStatusPanes(g_currentRecord));
}

void CSquallView::AnimateTrack(CDC* pDC) {
    if (!g_currentRecord)
        return;
    SetBusyCursor(true);
    if (g_currentRecord->head)
        g_currentRecord = g_currentRecord->head;
    CInputHold hold;
    while (g_currentRecord->next) {
        DrawStormSymbol(pDC);
        DrawPath(pDC);
        ShowPaintedNow();
        AnimationDelay(kAnimationPaceMs);
        // Escape ends a long pass at the record on screen.
        if (StopRequested(hold))
            break;
        g_currentRecord = g_currentRecord->next;
    }
    // The pass comes to rest on the frame a full paint draws, also when it was
    // stopped at a report with a successor.
    m_bSymbolAtRest = true;
    DrawStormSymbol(pDC);
    m_bSymbolAtRest = false;
    DrawPath(pDC);
    ShowPaintedNow();
    SetBusyCursor(false);
}

void CSquallView::AnimationDelay(int milliseconds) {
    m_util.Delay(milliseconds);
}
