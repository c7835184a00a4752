#include "view/damagemap.h"

#include <algorithm>
#include <cmath>

bool CDamageMap::TileRange(const QRect& r, int& x0, int& y0, int& x1, int& y1) const {
    if (r.isEmpty() || r.right() < 0 || r.bottom() < 0)
        return false;
    x0 = std::max(0, r.left()) / kTile;
    y0 = std::max(0, r.top()) / kTile;
    x1 = std::min(m_columns - 1, r.right() / kTile);
    y1 = std::min(m_rows - 1, r.bottom() / kTile);
    return x0 <= x1 && y0 <= y1;
}

void CDamageMap::Grow(const QRect& r) {
    // The map covers whatever has been drawn on; it only ever grows.
    const int columns = std::max(m_columns, (r.right() + kTile) / kTile);
    const int rows = std::max(m_rows, (r.bottom() + kTile) / kTile);
    if (columns == m_columns && rows == m_rows)
        return;
    std::vector<std::uint8_t> tiles(static_cast<std::size_t>(columns) * rows, 0);
    for (int y = 0; y < m_rows; ++y)
        for (int x = 0; x < m_columns; ++x)
            tiles[static_cast<std::size_t>(y) * columns + x] =
                m_tiles[static_cast<std::size_t>(y) * m_columns + x];
    m_tiles = std::move(tiles);
    m_columns = columns;
    m_rows = rows;
}

void CDamageMap::Mark(const QRect& deviceRect) {
    // What lies off the device was never drawn.
    const QRect r = deviceRect.intersected(m_limit);
    if (r.isEmpty())
        return;
    Grow(r);
    int x0, y0, x1, y1;
    if (!TileRange(r, x0, y0, x1, y1))
        return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            std::uint8_t& tile = m_tiles[static_cast<std::size_t>(y) * m_columns + x];
            m_marked += tile == 0;
            tile = 1;
        }
}

void CDamageMap::MarkLine(QPointF from, QPointF to) {
    // Pieces no longer than a tile, each with the pixel beside it.
    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    const int pieces = std::clamp(static_cast<int>(std::ceil(length / kTile)), 1, 4096);
    QPointF a = from;
    for (int i = 1; i <= pieces; ++i) {
        const QPointF b = from + (to - from) * (static_cast<double>(i) / pieces);
        Mark(QRectF(a, b).normalized().toAlignedRect().adjusted(-2, -2, 2, 2));
        a = b;
    }
}

bool CDamageMap::Touches(const QRect& deviceRect) const {
    int x0, y0, x1, y1;
    if (m_marked == 0 || !TileRange(deviceRect, x0, y0, x1, y1))
        return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (m_tiles[static_cast<std::size_t>(y) * m_columns + x])
                return true;
    return false;
}

void CDamageMap::Clear() {
    std::fill(m_tiles.begin(), m_tiles.end(), 0);
    m_marked = 0;
}

QRegion CDamageMap::Region() const {
    // Runs of marked tiles, row by row: sorted, banded and not abutting, as
    // a region is made of.
    std::vector<QRect> runs;
    for (int y = 0; y < m_rows; ++y) {
        int x = 0;
        while (x < m_columns) {
            if (!m_tiles[static_cast<std::size_t>(y) * m_columns + x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < m_columns && m_tiles[static_cast<std::size_t>(y) * m_columns + x])
                ++x;
            runs.emplace_back(start * kTile, y * kTile, (x - start) * kTile, kTile);
        }
    }
    QRegion region;
    if (!runs.empty())
        region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}
