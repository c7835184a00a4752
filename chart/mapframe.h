#pragma once

#include "chart/georegion.h"
#include "chart/projection.h"

#include <QPointF>
#include <QRectF>
#include <array>
#include <string>

namespace chart {

// Where a region of the earth lies on the picture: a projection, the region
// widened to the shape of the map's rectangle (centred on the asked region, so
// that all of it shows), and one scale for both axes.
class CMapFrame {
public:
    CMapFrame(Projection projection, const GeoRegion& region, const QRectF& mapRect);

    Projection GetProjection() const { return m_projection; }
    // The region the map shows, after widening.
    const GeoRegion& Region() const { return m_region; }
    const QRectF& MapRect() const { return m_rect; }
    // The part of the map rectangle that shows the earth: all of it, but for a map of
    // the whole way round, which is never widened past 360 degrees of longitude.
    const QRectF& EarthRect() const { return m_earthRect; }
    double CentreLongitude() const { return (m_region.west + m_region.east) / 2; }

    // Picture point (logical pixels) of a position; the longitude is taken
    // within 180 degrees of the map's centre.
    QPointF ToPixel(double longitude, double latitude) const;
    // The same without that choice: for tracks already made continuous.
    QPointF ToPixelUnwrapped(double longitude, double latitude) const;
    // Projected coordinates to picture point and back.
    QPointF ProjectedToPixel(QPointF projected) const;
    QPointF PixelToProjected(QPointF pixel) const;
    // (longitude, latitude) of a picture point.
    QPointF FromPixel(QPointF pixel) const;

    // Projected units per logical pixel.
    double UnitsPerPixel() const { return m_unitsPerPixel; }
    // Ground distance of one logical pixel at the map's centre, in kilometres.
    double KilometresPerPixel() const;

    // The six lines of a world file for a picture drawn at scale device pixels
    // per logical pixel: pixel size in x, two rotations, pixel size in y
    // (negative), then the projected coordinates of the centre of the top-left pixel.
    std::array<double, 6> WorldFile(double scale) const;
    static std::string WorldFileText(const std::array<double, 6>& lines);

private:
    Projection m_projection;
    GeoRegion m_region;
    QRectF m_rect;
    QRectF m_earthRect;
    QPointF m_topLeft; // projected coordinates of the map rectangle's top-left corner
    double m_unitsPerPixel = 1;
};

} // namespace chart
