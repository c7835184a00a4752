#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

namespace chart {

// One place a label may take, and what taking it costs beyond what it covers.
struct LabelCandidate {
    QRectF rect;
    double penalty = 0;
};

// Places labels on a map one after another so that none overlaps a label placed
// before it, an area kept free or a line kept clear, and none leaves the bounds.
// Of the candidates that fit, the one that covers the fewest marked points
// (a label should rather not hide a fix) at the least penalty wins.
class CLabelPlacer {
public:
    explicit CLabelPlacer(const QRectF& bounds);

    void KeepFree(const QRectF& rect);
    void KeepClear(const std::vector<QPointF>& line);
    // A point a label should rather not cover.
    void MarkPoint(QPointF point);

    // The rectangle taken, or none when no candidate fits.
    std::optional<QRectF> Place(const std::vector<LabelCandidate>& candidates);

    // Weight of one covered point against a unit of penalty.
    static constexpr double kCoveredPointCost = 3;

private:
    bool Fits(const QRectF& rect) const;
    int CoveredPoints(const QRectF& rect) const;

    QRectF m_bounds;
    std::vector<QRectF> m_taken;
    std::vector<std::vector<QPointF>> m_lines;
    // The marked points in square cells, so that counting them costs little.
    double m_cell = 32;
    int m_columns = 1, m_rows = 1;
    std::vector<std::vector<QPointF>> m_cells;
};

} // namespace chart
