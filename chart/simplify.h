#pragma once

#include <QPointF>
#include <vector>

namespace chart {

// Douglas-Peucker through Boost.Geometry: leaves out every point of a line that lies
// within tolerance (in the points' own units) of the line kept through its
// neighbours. A closed ring stays closed; its first point is kept.
void SimplifyLine(std::vector<QPointF>* points, double tolerance, bool closed);

} // namespace chart
