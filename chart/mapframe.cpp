#include "chart/mapframe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace chart {

CMapFrame::CMapFrame(Projection projection, const GeoRegion& region, const QRectF& mapRect)
    : m_projection(projection), m_rect(mapRect), m_earthRect(mapRect) {
    const double maxLatitude = projection == Projection::Mercator ? kMercatorMaxLatitude : 90.0;
    const QPointF low = Project(projection, region.west, std::max(region.south, -maxLatitude));
    const QPointF high = Project(projection, region.east, std::min(region.north, maxLatitude));
    double x0 = low.x(), x1 = high.x(), y0 = low.y(), y1 = high.y();
    const double width = std::max(mapRect.width(), 1.0);
    const double height = std::max(mapRect.height(), 1.0);
    const double aspect = width / height;
    const double yMin = Project(projection, 0, -maxLatitude).y();
    const double yMax = Project(projection, 0, maxLatitude).y();
    // Past the pole there is nothing to show: slide the box back inside.
    const auto slideInside = [&] {
        if (y1 - y0 > yMax - yMin)
            return;
        if (y1 > yMax) {
            y0 -= y1 - yMax;
            y1 = yMax;
        }
        if (y0 < yMin) {
            y1 += yMin - y0;
            y0 = yMin;
        }
    };
    const auto growHeight = [&](double wanted) {
        if (wanted <= y1 - y0)
            return;
        const double grow = (wanted - (y1 - y0)) / 2;
        y0 -= grow;
        y1 += grow;
        slideInside();
    };
    // Once round the earth at most: a wider map would show places twice.
    const double turn = Project(projection, 360, 0).x() - Project(projection, 0, 0).x();
    if ((x1 - x0) / (y1 - y0) < aspect) {
        if ((y1 - y0) * aspect < turn) {
            const double grow = ((y1 - y0) * aspect - (x1 - x0)) / 2;
            x0 -= grow;
            x1 += grow;
        } else {
            const double centre = (x0 + x1) / 2;
            x0 = centre - turn / 2;
            x1 = centre + turn / 2;
            // Taller instead, as far as the poles; what is left over shows no earth.
            growHeight(std::min(turn / aspect, yMax - yMin));
        }
    } else {
        growHeight((x1 - x0) / aspect);
    }
    m_unitsPerPixel = std::max((x1 - x0) / width, (y1 - y0) / height);
    const double centreX = (x0 + x1) / 2, centreY = (y0 + y1) / 2;
    m_topLeft =
        QPointF(centreX - width / 2 * m_unitsPerPixel, centreY + height / 2 * m_unitsPerPixel);
    if ((x1 - x0) / m_unitsPerPixel < width - 1e-6) {
        m_earthRect.setLeft(ProjectedToPixel(QPointF(x0, y1)).x());
        m_earthRect.setRight(ProjectedToPixel(QPointF(x1, y1)).x());
    } else {
        x0 = m_topLeft.x();
        x1 = x0 + width * m_unitsPerPixel;
    }
    y1 = m_topLeft.y();
    y0 = y1 - height * m_unitsPerPixel;
    const QPointF sw = Unproject(projection, QPointF(x0, y0));
    const QPointF ne = Unproject(projection, QPointF(x1, y1));
    m_region = {sw.x(), ne.x(), sw.y(), ne.y()};
}

QPointF CMapFrame::ToPixel(double longitude, double latitude) const {
    return ToPixelUnwrapped(NearestLongitude(longitude, CentreLongitude()), latitude);
}

QPointF CMapFrame::ToPixelUnwrapped(double longitude, double latitude) const {
    return ProjectedToPixel(Project(m_projection, longitude, latitude));
}

QPointF CMapFrame::ProjectedToPixel(QPointF projected) const {
    return {m_rect.left() + (projected.x() - m_topLeft.x()) / m_unitsPerPixel,
            m_rect.top() + (m_topLeft.y() - projected.y()) / m_unitsPerPixel};
}

QPointF CMapFrame::PixelToProjected(QPointF pixel) const {
    return {m_topLeft.x() + (pixel.x() - m_rect.left()) * m_unitsPerPixel,
            m_topLeft.y() - (pixel.y() - m_rect.top()) * m_unitsPerPixel};
}

QPointF CMapFrame::FromPixel(QPointF pixel) const {
    return Unproject(m_projection, PixelToProjected(pixel));
}

double CMapFrame::KilometresPerPixel() const {
    const double latitude = (m_region.south + m_region.north) / 2;
    const double perDegree = 2 * std::numbers::pi * kMercatorRadiusMetres / 360.0 / 1000.0;
    const double alongEquator = m_projection == Projection::Mercator ? m_unitsPerPixel / 1000.0
                                                                     : m_unitsPerPixel * perDegree;
    return alongEquator * std::cos(latitude * std::numbers::pi / 180.0);
}

std::array<double, 6> CMapFrame::WorldFile(double scale) const {
    const double size = m_unitsPerPixel / scale;
    // The centre of device pixel (0, 0) lies half a device pixel inside the picture.
    const QPointF centre = PixelToProjected(QPointF(0.5 / scale, 0.5 / scale));
    return {size, 0.0, 0.0, -size, centre.x(), centre.y()};
}

std::string CMapFrame::WorldFileText(const std::array<double, 6>& lines) {
    std::string text;
    char buffer[64];
    for (double v : lines) {
        // Not printf: the numbers must not follow the user's locale.
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, v + 0.0, std::chars_format::general, 15);
        text.append(buffer, result.ptr);
        text += '\n';
    }
    return text;
}

} // namespace chart
