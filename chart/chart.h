#pragma once

#include "chart/chartcontent.h"
#include "chart/geodata.h"
#include "chart/mapframe.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

namespace chart {

// A storm-track map laid out from its content: the region (asked or fitted), the
// frame on the picture, the detail of the coastline, the titles. Paint draws it
// on any painter in logical pixels: an image, a PDF or an SVG.
class CChart {
public:
    explicit CChart(ChartContent content);

    const ChartContent& Content() const { return m_content; }
    const CMapFrame& Frame() const { return m_frame; }
    GeoDetail Detail() const { return m_detail; }
    const std::string& Title() const { return m_title; }
    const std::string& Subtitle() const { return m_subtitle; }
    // The tracks' points as drawn: longitudes made continuous and moved
    // by whole turns next to the map's centre.
    const std::vector<std::vector<QPointF>>& TrackPositions() const { return m_positions; }

    void Paint(QPainter& painter) const;

    // The world file of the PNG drawn at the content's scale.
    std::string WorldFileText() const;

private:
    // The painting order, written down once.
    // The closed rings of a layer in view, as picture points.
    QPainterPath RingsPath(QPainter& painter, GeoLayerKind kind, double tolerance) const;
    void DrawLand(QPainter& painter) const;
    void DrawLines(QPainter& painter, GeoLayerKind kind, const QColor& colour, double width) const;
    void DrawGraticule(QPainter& painter, bool labels) const;
    void DrawAreas(QPainter& painter) const;
    std::vector<QPolygonF> CirclePolygons(const ChartCircle& circle) const;
    QRectF PlaceLabelBox(const QPaintDevice* device, const ChartCircle& circle) const;
    void DrawCircleFills(QPainter& painter) const;
    void DrawCircleMarks(QPainter& painter) const;
    void DrawTracks(QPainter& painter) const;
    void DrawForecast(QPainter& painter, const QRectF& legend) const;
    void DrawCities(QPainter& painter) const;

    // Labels: storm names placed where they hide nothing, then dates where they fit.
    struct LaidLabel {
        std::string text;
        QRectF box;
        QPointF anchor; // the fix it names
        bool leader = false;
        bool name = true;
    };
    struct LabelLayout {
        std::vector<LaidLabel> labels;
        int namesLeftOut = 0;
    };
    bool NamesShown() const;
    bool DatesShown() const;
    std::vector<std::size_t> NamingOrder() const;
    std::string NameLabel(const BestTrackStorm& storm) const;
    LabelLayout LayOutLabels(const QPaintDevice* device, const QRectF& legend) const;
    void DrawTrackLabels(QPainter& painter, const LabelLayout& layout) const;

    struct LegendRow {
        QString text;
        std::function<void(QPainter&, QPointF)> swatch;
    };
    std::vector<LegendRow> LegendRows(int namesLeftOut) const;
    QRectF LegendBox(const QPaintDevice* device, const std::vector<LegendRow>& rows) const;
    void DrawLegend(QPainter& painter, const std::vector<LegendRow>& rows, const QRectF& box) const;
    void DrawTitleAndFooter(QPainter& painter) const;

    ChartContent m_content;
    QRectF m_titleRect;
    QRectF m_footerRect;
    CMapFrame m_frame;
    GeoDetail m_detail = GeoDetail::Fine;
    double m_font = 15; // the base text size in pixels
    std::vector<std::vector<QPointF>> m_positions;
    std::string m_title;
    std::string m_subtitle;
};

// The graticule's step for a region: 1, 2, 5, 10 or 20 degrees.
int GraticuleStep(const GeoRegion& region);

// "80°W", "25°N", "0°", "180°".
std::string LongitudeLabel(double longitude);
std::string LatitudeLabel(double latitude);

// True for the stages that are not a tropical cyclone: subtropical (SD, SS),
// extratropical (EX, ET) and disturbances (LO, WV, DB, DS).
bool IsNonTropical(const std::string& status);

} // namespace chart
