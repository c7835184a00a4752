#pragma once

#include "platform/scrollview.h"

#include <QImage>

// Stands in for the map view: shows the map picture stretched to the window,
// or a plain sea-blue background when there is none.
class CPlaceholderView : public CScrollView {
    Q_OBJECT
public:
    CPlaceholderView();
    void OnDraw(CDC* dc) override;

protected:
    void PaintCanvas(QImage& canvas) override;

private:
    QImage m_map;
};
