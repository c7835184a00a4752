#include "model/coordinfo.h"
#include "platform/cdc.h"
#include "view/paintflags.h"
#include "view/squallview.h"

namespace {

constexpr int kFlagLeft = 55;
constexpr int kFlagTop = 58;
constexpr int kSymbolHalf = 45;
constexpr int kErasedSquare = 100;
constexpr double kPaperScale = 0.8;

constexpr const char* kFlagCaption = "ERROR: Can Not Draw Flag Bit Map!";
constexpr const char* kFlagText =
    "ERROR: Could not draw Flag, If you do not see Flag\nyou might not have enough memory to run "
    "this program\ncorrectly.  Please contact Brackwater\nbe sure you know how much extended "
    "memory you have";
constexpr const char* kSymbolCaption = "ERROR: Can Not Draw Symbol!";
constexpr const char* kSymbolText =
    "ERROR: Could not draw symbol!\nyou might not have enough memory to run this "
    "program\ncorrectly.  Please contact Brackwater\nbe sure you know how much extended memory "
    "you have.";
constexpr const char* kSymbolPrintText =
    "ERROR: Could not draw symbol! On PRINTING\nyou might not have enough memory to run this "
    "program\ncorrectly.  Please contact Brackwater\nbe sure you know how much extended memory "
    "you have.";
constexpr const char* kEraseCaption = "ERROR: Can Not Delete Symbol!";
constexpr const char* kEraseText =
    "ERROR: Could not delete symbol!\nyou might not have enough memory to run this "
    "program\ncorrectly.  Please contact Brackwater\nbe sure you know how much extended memory "
    "you have.";

} // namespace

void CSquallView::DrawStormSymbol(CDC* pDC) {
    CoordInfo* const record = g_currentRecord;
    if (!record)
        return;
    UpdateStatusBar();

    const PictureSlot flag = FlagForWindSpeed(record->windSpeed);
    if (!(g_animateRequested == 1 && flag == g_lastFlag)) {
        // The flag is not projected: it sits at a fixed place on the picture,
        // which on paper is the scaled place of the screen's.
        const auto& size = m_pictureSize[flag];
        bool drawn = false;
        if (g_printing == 1) {
            drawn = pDC->StretchBlt(static_cast<int>(kFlagLeft * kPaperScale),
                                    -static_cast<int>(kFlagTop * kPaperScale),
                                    static_cast<int>(size.displayWidth * kPaperScale),
                                    static_cast<int>(-(size.displayHeight * kPaperScale)),
                                    m_pictures[flag], 0, 0, size.sourceWidth, size.sourceHeight,
                                    SRCCOPY);
        } else {
            drawn = pDC->StretchBlt(kFlagLeft, kFlagTop, size.displayWidth, size.displayHeight,
                                    m_pictures[flag], 0, 0, size.sourceWidth, size.sourceHeight,
                                    SRCCOPY);
        }
        if (!drawn)
            ReportDrawingError(kFlagCaption, kFlagText);
        // All of them, not only those over the flag: city colours follow
        // the storm from step to step of an animation.
        DrawGridAndCities(pDC);
        g_lastFlag = flag;
    }

    if (g_printing == 1) {
        const auto& size = m_pictureSize[kSymbolFrame1];
        const int x = LongitudeToX(record->longitude) - 36;
        const int y = LatitudeToY(record->latitude) + 36;
        const int width = static_cast<int>(size.displayWidth * kPaperScale);
        const int height = static_cast<int>(-(size.displayHeight * kPaperScale));
        if (!pDC->StretchBlt(x, y, width, height, m_pictures[kSymbolFrame1], 0, 0, size.sourceWidth,
                             size.sourceHeight, MERGEPAINT))
            ReportDrawingError(kSymbolCaption, kSymbolPrintText);
        return;
    }

    EraseStormSymbol(pDC);
    g_lastSymbolRecord = record;
    const int x = LongitudeToX(record->longitude) - kSymbolHalf;
    const int y = LatitudeToY(record->latitude) - kSymbolHalf;
    m_symbolPos = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};

    const bool rotates =
        m_bRotateStorm == 1 && g_animateRequested == 1 && record->next && !m_bSymbolAtRest;
    int frame = kSymbolFrame1;
    if (rotates && g_rotationFrame >= 2 && g_rotationFrame <= 4)
        frame = g_rotationFrame;
    const auto& size = m_pictureSize[static_cast<std::size_t>(frame)];
    const bool drawn = pDC->StretchBlt(x, y, size.displayWidth, size.displayHeight,
                                       m_pictures[static_cast<std::size_t>(frame)], 0, 0,
                                       size.sourceWidth, size.sourceHeight, MERGEPAINT);
    if (rotates && g_rotationFrame < 4)
        ++g_rotationFrame;
    else
        g_rotationFrame = 1;
    if (!drawn)
        ReportDrawingError(kSymbolCaption, kSymbolText);
}

void CSquallView::EraseStormSymbol(CDC* pDC) {
    const CoordInfo* const record = g_lastSymbolRecord;
    if (!record)
        return;
    const int x = LongitudeToX(record->longitude) - kSymbolHalf;
    const int y = LatitudeToY(record->latitude) - kSymbolHalf;
    m_symbolPos = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    if (!pDC->BitBlt(x, y, kErasedSquare, kErasedSquare, m_pictures[kMapSlot], x, y, SRCCOPY))
        ReportDrawingError(kEraseCaption, kEraseText);
    DrawGridAndCities(pDC);
}
