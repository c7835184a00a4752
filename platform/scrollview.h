#pragma once

#include "platform/cdc.h"
#include "platform/mapmode.h"
#include "platform/view.h"

#include <QSize>

// A view whose content may be bigger than its window: scroll bars appear when
// the total size set by SetScrollSizes does not fit, and disappear when it
// does (a total of 0x0 never scrolls).
class CScrollView : public CView {
    Q_OBJECT
public:
    CScrollView();

    // Page and line sizes default to a tenth of the total and of the page.
    void SetScrollSizes(int mapMode, QSize total, QSize page = {}, QSize line = {});

    int GetMapMode() const { return m_nMapMode; }
    QSize GetTotalSize() const { return m_totalSize; }
    QSize GetPageSize() const { return m_pageSize; }
    QSize GetLineSize() const { return m_lineSize; }
    // The device position of the client area's top-left corner in the content.
    QPoint GetDeviceScrollPosition() const;
    void ScrollToPosition(QPoint position);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void UpdateBars();

    int m_nMapMode = MM_TEXT;
    QSize m_totalSize{0, 0};
    QSize m_pageSize{0, 0};
    QSize m_lineSize{0, 0};
};
