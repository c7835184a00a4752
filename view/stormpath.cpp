#include "model/coordinfo.h"
#include "platform/cdc.h"
#include "view/displayswitches.h"
#include "view/paintflags.h"
#include "view/squallview.h"

void CSquallView::DrawPath(CDC* pDC) {
    const CoordInfo* const current = g_currentRecord;
    if (!current || g_drawPath != 1)
        return;
    const COLORREF colour = g_printing == 1 ? RGB(255, 255, 255) : RGB(255, 0, 0);
    CPen solid(PS_SOLID, 1, colour);
    CPen dotted(PS_DOT, 1, colour);
    CPen* const oldPen = pDC->SelectObject(&solid);

    const CoordInfo* const first = current->head ? current->head : current;
    if (first->next) {
        pDC->MoveTo(LongitudeToX(first->longitude), LatitudeToY(first->latitude));
        // Solid up to the current record, dotted after it.
        if (current == first)
            pDC->SelectObject(&dotted);
        for (const CoordInfo* r = first->next; r; r = r->next) {
            pDC->LineTo(LongitudeToX(r->longitude), LatitudeToY(r->latitude));
            if (r == current)
                pDC->SelectObject(&dotted);
        }
    }
    pDC->SelectObject(oldPen);
}
