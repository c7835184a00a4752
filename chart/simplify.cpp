#include "chart/simplify.h"

#include <boost/geometry.hpp>

namespace chart {

namespace {
namespace bg = boost::geometry;
using Point = bg::model::d2::point_xy<double>;
using Line = bg::model::linestring<Point>;
} // namespace

void SimplifyLine(std::vector<QPointF>* points, double tolerance, bool closed) {
    if (points->size() < 3 || !(tolerance > 0))
        return;
    Line line;
    line.reserve(points->size() + 1);
    for (const QPointF& p : *points)
        line.emplace_back(p.x(), p.y());
    // A ring is simplified as the line that comes back to its start.
    if (closed)
        line.push_back(line.front());
    Line kept;
    bg::simplify(line, kept, tolerance);
    if (closed && kept.size() > 1)
        kept.pop_back();
    points->clear();
    for (const Point& p : kept)
        points->emplace_back(p.x(), p.y());
}

} // namespace chart
