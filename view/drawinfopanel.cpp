#include "io/charset.h"
#include "model/coordinfo.h"
#include "platform/cdc.h"
#include "view/infopanel.h"
#include "view/paintflags.h"
#include "view/squallview.h"

void CSquallView::DrawInfoPanel(CDC* pDC) {
    if (g_printing == 0 || !g_currentRecord)
        return;
    // The panel takes the device's own font and colours: the label font and
    // colours of the grid step are put back before this runs.
    const auto lines = ComposeInfoPanel(*g_currentRecord, StormTitle());
    const int x = LongitudeToX(105.0);
    for (int k = 0; k < kInfoPanelLines; ++k)
        pDC->TextOut(x, LatitudeToY(-(5 + 2 * k)),
                     Cp1252ToUtf8(lines[static_cast<std::size_t>(k)]));
}
