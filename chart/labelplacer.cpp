#include "chart/labelplacer.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace chart {

namespace {

bool SegmentMeetsRect(QPointF a, QPointF b, const QRectF& rect) {
    if (rect.contains(a) || rect.contains(b))
        return true;
    const QLineF segment(a, b);
    const QLineF sides[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    for (const QLineF& side : sides)
        if (segment.intersects(side, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

} // namespace

CLabelPlacer::CLabelPlacer(const QRectF& bounds) : m_bounds(bounds) {
    m_columns = std::max(1, static_cast<int>(std::ceil(bounds.width() / m_cell)));
    m_rows = std::max(1, static_cast<int>(std::ceil(bounds.height() / m_cell)));
    m_cells.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
}

void CLabelPlacer::KeepFree(const QRectF& rect) {
    m_taken.push_back(rect);
}

void CLabelPlacer::KeepClear(const std::vector<QPointF>& line) {
    m_lines.push_back(line);
}

void CLabelPlacer::MarkPoint(QPointF point) {
    if (!m_bounds.contains(point))
        return;
    const int column =
        std::min(m_columns - 1, static_cast<int>((point.x() - m_bounds.left()) / m_cell));
    const int row = std::min(m_rows - 1, static_cast<int>((point.y() - m_bounds.top()) / m_cell));
    m_cells[static_cast<std::size_t>(row * m_columns + column)].push_back(point);
}

bool CLabelPlacer::Fits(const QRectF& rect) const {
    if (!m_bounds.contains(rect))
        return false;
    for (const QRectF& taken : m_taken)
        if (taken.intersects(rect))
            return false;
    for (const std::vector<QPointF>& line : m_lines)
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            if (SegmentMeetsRect(line[i], line[i + 1], rect))
                return false;
    return true;
}

int CLabelPlacer::CoveredPoints(const QRectF& rect) const {
    const auto cellOf = [&](double v, double origin, int count) {
        return std::clamp(static_cast<int>((v - origin) / m_cell), 0, count - 1);
    };
    const int c0 = cellOf(rect.left(), m_bounds.left(), m_columns);
    const int c1 = cellOf(rect.right(), m_bounds.left(), m_columns);
    const int r0 = cellOf(rect.top(), m_bounds.top(), m_rows);
    const int r1 = cellOf(rect.bottom(), m_bounds.top(), m_rows);
    int covered = 0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (const QPointF& p : m_cells[static_cast<std::size_t>(r * m_columns + c)])
                covered += rect.contains(p) ? 1 : 0;
    return covered;
}

std::optional<QRectF> CLabelPlacer::Place(const std::vector<LabelCandidate>& candidates) {
    std::optional<QRectF> best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (const LabelCandidate& candidate : candidates) {
        if (candidate.penalty >= bestCost || !Fits(candidate.rect))
            continue;
        const double cost = candidate.penalty + kCoveredPointCost * CoveredPoints(candidate.rect);
        if (cost < bestCost) {
            bestCost = cost;
            best = candidate.rect;
        }
    }
    if (best)
        m_taken.push_back(*best);
    return best;
}

} // namespace chart
