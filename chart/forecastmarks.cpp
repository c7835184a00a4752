#include "chart/forecastmarks.h"

#include "chart/palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>

namespace chart {

void DrawForecastMark(QPainter& painter, QPointF at, double radius, char letter,
                      const QFont& font) {
    const bool low = letter == 'L';
    const QColor dot = low ? QColor(255, 255, 255) : kTrackOutline;
    const QColor ink = low ? kTrackOutline : QColor(255, 255, 255);
    // A light rim keeps the dark dot clear of the dark sea, a dark one the white dot of the cone.
    painter.setPen(QPen(low ? kTrackOutline : QColor(255, 255, 255), std::max(1.0, radius * 0.18)));
    painter.setBrush(dot);
    painter.drawEllipse(at, radius, radius);
    const QString text(QChar::fromLatin1(letter));
    const QFontMetricsF metrics(font, painter.device());
    const QRectF box = metrics.tightBoundingRect(text);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QPointF(at.x() - box.center().x(), at.y() - box.center().y()), text);
}

void DrawPresentMark(QPainter& painter, QPointF at, double radius, const QColor& colour) {
    // Two arms leaving the disc on opposite sides and curling the same way round.
    QPainterPath arms;
    const double r = radius;
    arms.moveTo(at + QPointF(0, -r * 0.6));
    arms.cubicTo(at + QPointF(r * 0.9, -r * 1.1), at + QPointF(r * 1.6, -r * 0.6),
                 at + QPointF(r * 1.9, r * 0.2));
    arms.moveTo(at + QPointF(0, r * 0.6));
    arms.cubicTo(at + QPointF(-r * 0.9, r * 1.1), at + QPointF(-r * 1.6, r * 0.6),
                 at + QPointF(-r * 1.9, -r * 0.2));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kTrackOutline, r * 0.75, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arms);
    painter.setPen(QPen(colour, r * 0.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arms);
    painter.setPen(QPen(kTrackOutline, std::max(1.0, r * 0.15)));
    painter.setBrush(colour);
    painter.drawEllipse(at, r * 0.75, r * 0.75);
    painter.setBrush(kTrackOutline);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(at, r * 0.22, r * 0.22);
}

} // namespace chart
