#pragma once

#include "platform/cdc.h"

#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <vector>

// The device pixels drawn over since some moment, kept as tiles of a fixed
// size: cheap to mark and to ask, and never smaller than what was drawn.
class CDamageMap : public CDrawingObserver {
public:
    // What a device context draws while this map observes it.
    void Drawn(const QRect& deviceRect) override { Mark(deviceRect); }
    void LineDrawn(QPointF from, QPointF to) override { MarkLine(from, to); }

    // Only pixels of a device of this size are kept.
    void LimitTo(QSize device) { m_limit = QRect(QPoint(0, 0), device); }
    void Mark(const QRect& deviceRect);
    // A one-pixel line between two device points, tile by tile along it.
    void MarkLine(QPointF from, QPointF to);
    bool Touches(const QRect& deviceRect) const;
    bool IsEmpty() const { return m_marked == 0; }
    void Clear();
    // The marked tiles as a region of device pixels.
    QRegion Region() const;

private:
    static constexpr int kTile = 16;
    bool TileRange(const QRect& r, int& x0, int& y0, int& x1, int& y1) const;
    void Grow(const QRect& r);

    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_tiles;
    std::size_t m_marked = 0;
    QRect m_limit{0, 0, 1 << 14, 1 << 14};
};
