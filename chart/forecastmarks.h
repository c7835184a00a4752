#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>

class QPainter;

// The marks of an NHC forecast as its cone graphic draws them.
namespace chart {

// A forecast position: a dark dot with its letter in white (D, S, H, M), or a
// white dot with a dark L for a post-tropical cyclone or remnant low. font is
// the letter's, about the dot's diameter high.
void DrawForecastMark(QPainter& painter, QPointF at, double radius, char letter, const QFont& font);

// The present position: the tropical cyclone symbol (a disc with two curved
// arms) in the colour of its category, larger than the forecast marks.
void DrawPresentMark(QPainter& painter, QPointF at, double radius, const QColor& colour);

} // namespace chart
