#include "chart/chart.h"

#include "chart/forecastmarks.h"
#include "chart/labelplacer.h"
#include "chart/palette.h"
#include "chart/simplify.h"
#include "tracks/geo.h"
#include "tracks/season.h"
#include "tracks/stormstage.h"
#include "tracks/units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <set>

namespace chart {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

double BaseFont(const ChartContent& content) {
    return std::clamp(std::round(std::min(content.width, content.height * 4 / 3) / 80.0), 9.0,
                      40.0);
}

QRectF MapRectFor(const ChartContent& content) {
    const double f = BaseFont(content);
    const double top = std::round(f * 3.4);
    const double bottom = std::round(f * 1.7);
    return QRectF(0, top, content.width, std::max(content.height - top - bottom, 1.0));
}

double MaxLatitude(Projection projection) {
    return projection == Projection::Mercator ? kMercatorMaxLatitude : 90.0;
}

// The pole a circle on the ground goes round (90 or -90), or 0 for none.
double EnclosedPole(const ChartCircle& circle) {
    const double delta = circle.radiusMiles / kEarthRadiusMiles;
    if ((90 - circle.latitude) * kRadians < delta)
        return 90;
    if ((90 + circle.latitude) * kRadians < delta)
        return -90;
    return 0;
}

// The ring of a circle on the ground, by the great-circle destination formula. A
// circle around a pole goes once round the earth: its ring runs over 360 degrees of
// longitude and is closed along the pole, so that its inside is the polar cap.
std::vector<QPointF> CircleRing(const ChartCircle& circle, int steps = 120) {
    std::vector<QPointF> ring;
    const double pole = EnclosedPole(circle);
    double previous = circle.longitude;
    for (int i = 0; i < steps + (pole != 0 ? 1 : 0); ++i) {
        const GeoPosition point = DestinationPoint({circle.latitude, circle.longitude},
                                                   360.0 * i / steps, circle.radiusMiles);
        // Keep the ring continuous across 180 degrees.
        const double lon = NearestLongitude(point.longitude, previous);
        ring.emplace_back(lon, point.latitude);
        previous = lon;
    }
    if (pole != 0) {
        const double start = ring.front().x();
        ring.emplace_back(ring.back().x(), pole);
        ring.emplace_back(start, pole);
    }
    return ring;
}

// A storm's fixes as (longitude, latitude).
std::vector<QPointF> FixPoints(const BestTrackStorm& storm) {
    std::vector<QPointF> points;
    points.reserve(storm.fixes.size());
    for (const BestTrackFix& fix : storm.fixes)
        points.emplace_back(fix.longitude, fix.latitude);
    return points;
}

std::vector<QPointF> Unwrapped(const std::vector<QPointF>& points) {
    std::vector<QPointF> out;
    out.reserve(points.size());
    for (const QPointF& p : points) {
        const double lon = out.empty() ? p.x() : NearestLongitude(p.x(), out.back().x());
        out.emplace_back(lon, p.y());
    }
    return out;
}

// Moves a continuous line by whole turns so that its middle lies nearest the centre.
void MoveNextTo(std::vector<QPointF>* points, double centre) {
    if (points->empty())
        return;
    double sum = 0;
    for (const QPointF& p : *points)
        sum += p.x();
    const double mean = sum / static_cast<double>(points->size());
    const double shift = NearestLongitude(mean, centre) - mean;
    for (QPointF& p : *points)
        p.rx() += shift;
}

CMapFrame FitFrame(const ChartContent& content) {
    const QRectF mapRect = MapRectFor(content);
    if (content.region)
        return CMapFrame(content.projection, *content.region, mapRect);
    std::vector<QPointF> points;
    for (const ChartStorm& storm : content.storms) {
        const std::vector<QPointF> line = Unwrapped(FixPoints(storm.storm));
        points.insert(points.end(), line.begin(), line.end());
    }
    for (const ChartArea& area : content.areas)
        points.insert(points.end(), area.ring.begin(), area.ring.end());
    for (const ChartForecastPoint& p : content.forecast.points)
        points.emplace_back(p.longitude, p.latitude);
    for (const ChartCircle& circle : content.circles) {
        const std::vector<QPointF> ring = CircleRing(circle, 16);
        points.insert(points.end(), ring.begin(), ring.end());
    }
    return CMapFrame(content.projection, FitRegion(points, MaxLatitude(content.projection) - 1),
                     mapRect);
}

QFont Font(double pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// Map lines thinner than a pixel: drawn by the rasterizer's thin-line path
// instead of being outlined as shapes, which costs many times more.
QPen HairPen(const QColor& colour, double width) {
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    return pen;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The radius of a forecast position's mark for the base text size.
double ForecastMarkRadius(double font) {
    return std::max(5.0, font * 0.55);
}

// Polygon clipping against a rectangle (Sutherland-Hodgman): the filled shape
// stays the same inside, and points far outside cost the rasterizer nothing.
void ClipPolygon(std::vector<QPointF>* polygon, const QRectF& rect) {
    std::vector<QPointF> out;
    const auto clipEdge = [&](auto inside, auto cross) {
        out.clear();
        const std::size_t n = polygon->size();
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF& a = (*polygon)[i];
            const QPointF& b = (*polygon)[(i + 1) % n];
            const bool ina = inside(a), inb = inside(b);
            if (ina && inb) {
                out.push_back(b);
            } else if (ina) {
                out.push_back(cross(a, b));
            } else if (inb) {
                out.push_back(cross(a, b));
                out.push_back(b);
            }
        }
        polygon->swap(out);
    };
    const double l = rect.left(), r = rect.right(), t = rect.top(), b = rect.bottom();
    const auto atX = [](const QPointF& a, const QPointF& c, double x) {
        return QPointF(x, a.y() + (c.y() - a.y()) * (x - a.x()) / (c.x() - a.x()));
    };
    const auto atY = [](const QPointF& a, const QPointF& c, double y) {
        return QPointF(a.x() + (c.x() - a.x()) * (y - a.y()) / (c.y() - a.y()), y);
    };
    clipEdge([&](const QPointF& p) { return p.x() >= l; },
             [&](const QPointF& a, const QPointF& c) { return atX(a, c, l); });
    if (!polygon->empty())
        clipEdge([&](const QPointF& p) { return p.x() <= r; },
                 [&](const QPointF& a, const QPointF& c) { return atX(a, c, r); });
    if (!polygon->empty())
        clipEdge([&](const QPointF& p) { return p.y() >= t; },
                 [&](const QPointF& a, const QPointF& c) { return atY(a, c, t); });
    if (!polygon->empty())
        clipEdge([&](const QPointF& p) { return p.y() <= b; },
                 [&](const QPointF& a, const QPointF& c) { return atY(a, c, b); });
}

// The lon/lat box the map shows, a little larger, for picking the parts to draw.
QRectF ViewBox(const CMapFrame& frame) {
    const GeoRegion& r = frame.Region();
    const double pad = 0.5;
    return QRectF(QPointF(r.west - pad, r.south - pad), QPointF(r.east + pad, r.north + pad));
}

// The smallest step between two points of the map data worth drawing, in
// degrees: a third of a device pixel where the map's scale is largest.
double MinimumStep(const CMapFrame& frame, double scale) {
    const GeoRegion& r = frame.Region();
    const double degreesPerPixel = frame.GetProjection() == Projection::Mercator
                                       ? frame.UnitsPerPixel() / (kMercatorRadiusMetres * kRadians)
                                       : frame.UnitsPerPixel();
    const double widest = std::min(std::max(std::abs(r.south), std::abs(r.north)), 80.0);
    const double shrink =
        frame.GetProjection() == Projection::Mercator ? std::cos(widest * kRadians) : 1.0;
    return 0.33 / std::max(scale, 0.25) * degreesPerPixel * shrink;
}

// A PDF or an SVG: drawn in vectors at the content's size, one logical pixel a device pixel.
bool IsVectorPage(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr &&
           (engine->type() == QPaintEngine::Pdf || engine->type() == QPaintEngine::SVG);
}

// Half a pixel of a vector page at its size: about a sixth of a millimetre.
constexpr double kVectorTolerance = 0.5;

// The map's lines are drawn to the output's resolution and no finer: points within a
// fifth of a device pixel of the line through their neighbours change no pixel of a
// picture, and of a vector page nothing a reader sees at its size.
double SimplifyTolerance(const QPainter& painter) {
    if (IsVectorPage(painter))
        return kVectorTolerance;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    return 0.2 / std::max(ratio, 0.25);
}

// On a vector page the points are written to an eighth of a pixel, which no reader
// sees and which packs the page's numbers several times smaller.
void SnapForPage(const QPainter& painter, std::vector<QPointF>* points) {
    if (!IsVectorPage(painter))
        return;
    for (QPointF& p : *points)
        p = QPointF(std::round(p.x() * 8) / 8, std::round(p.y() * 8) / 8);
}

void ProjectPoints(const CMapFrame& frame, const std::vector<QPointF>& points, double shift,
                   std::vector<QPointF>* out) {
    out->clear();
    out->reserve(points.size());
    for (const QPointF& p : points)
        out->push_back(frame.ToPixelUnwrapped(p.x() + shift, p.y()));
}

bool IsTropicalStatus(const std::string& status) {
    return !IsNonTropical(status);
}

enum class Marker { Dot, Circle, Square, Triangle };

Marker MarkerFor(const std::string& status) {
    switch (StageOfStatus(status)) {
    case StormStage::Extratropical:
        return Marker::Circle;
    case StormStage::Subtropical:
        return Marker::Square;
    case StormStage::Disturbance:
        return Marker::Triangle;
    case StormStage::Tropical:
    case StormStage::Other:
        break;
    }
    return Marker::Dot;
}

void DrawMarker(QPainter& painter, Marker marker, QPointF at, double r, const QColor& colour) {
    if (marker == Marker::Dot) {
        painter.setPen(QPen(kTrackOutline, 1.0));
        painter.setBrush(colour);
        painter.drawEllipse(at, r, r);
        return;
    }
    // Hollow: a ring of the colour on a dark rim, the map showing through.
    for (int pass = 0; pass < 2; ++pass) {
        painter.setPen(pass == 0 ? QPen(kTrackOutline, r * 0.9) : QPen(colour, r * 0.45));
        painter.setBrush(Qt::NoBrush);
        const double s = r * 0.85;
        if (marker == Marker::Circle) {
            painter.drawEllipse(at, s, s);
        } else if (marker == Marker::Square) {
            painter.drawRect(QRectF(at.x() - s, at.y() - s, 2 * s, 2 * s));
        } else {
            const QPolygonF triangle({QPointF(at.x(), at.y() - s * 1.2),
                                      QPointF(at.x() + s * 1.1, at.y() + s * 0.8),
                                      QPointF(at.x() - s * 1.1, at.y() + s * 0.8)});
            painter.drawPolygon(triangle);
        }
    }
}

void DrawLandfall(QPainter& painter, QPointF at, double r, const QColor& colour) {
    const double s = r * 1.45;
    const QPolygonF diamond({QPointF(at.x(), at.y() - s), QPointF(at.x() + s, at.y()),
                             QPointF(at.x(), at.y() + s), QPointF(at.x() - s, at.y())});
    painter.setPen(QPen(QColor(255, 255, 255), 1.4));
    painter.setBrush(colour);
    painter.drawPolygon(diamond);
    painter.setPen(QPen(kTrackOutline, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(diamond);
}

// The box of a label: the text's advance and height with a little room around.
QSizeF LabelBoxSize(const QFontMetricsF& metrics, const QString& text) {
    const double h = metrics.height();
    const double pad = std::max(1.5, h * 0.15);
    return {metrics.horizontalAdvance(text) + 2 * pad, h + pad};
}

// Where the box of a label lies when its anchor is aligned as asked.
QRectF LabelBox(const QFontMetricsF& metrics, const QString& text, QPointF anchor,
                Qt::Alignment align) {
    const QSizeF size = LabelBoxSize(metrics, text);
    const double w = metrics.horizontalAdvance(text);
    const double h = metrics.height();
    double x = anchor.x(), y = anchor.y();
    if (align & Qt::AlignHCenter)
        x -= w / 2;
    else if (align & Qt::AlignRight)
        x -= w;
    if (align & Qt::AlignVCenter)
        y -= h / 2;
    else if (align & Qt::AlignBottom)
        y -= h;
    const double pad = (size.width() - w) / 2;
    return {QPointF(x - pad, y - pad * 0.5), size};
}

// The text of a label in its box, so that it reads on land and sea alike; the
// text stays text in a PDF or SVG. Storm names get square boxes, the rest round ones.
void DrawLabelInBox(QPainter& painter, const QFont& font, const QString& text, const QRectF& box,
                    const QColor& ink, const QColor& fill, bool square) {
    const QFontMetricsF metrics(font, painter.device());
    const double pad = (box.width() - metrics.horizontalAdvance(text)) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    if (square)
        painter.drawRect(box);
    else
        painter.drawRoundedRect(box, pad, pad);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QPointF(box.left() + pad, box.top() + pad * 0.5 + metrics.ascent()), text);
}

void DrawBoxedText(QPainter& painter, const QFont& font, const QString& text, QPointF anchor,
                   Qt::Alignment align, const QColor& ink = QColor(255, 255, 255),
                   const QColor& box = QColor(10, 14, 20, 170)) {
    const QFontMetricsF metrics(font, painter.device());
    DrawLabelInBox(painter, font, text, LabelBox(metrics, text, anchor, align), ink, box, false);
}

const QColor kNameBox(255, 255, 255, 215);
const QColor kDateBox(10, 14, 20, 170);

// A storm's winds are shown in the unit of its source: a best track's knots,
// a storm file's own miles per hour.
WindUnit UnitOf(const ChartStorm& s) {
    return s.records.empty() ? WindUnit::Knots : WindUnit::Mph;
}

// The wind fix i shows in its storm's unit; -1 for none.
int ShownWind(const ChartStorm& s, std::size_t i) {
    if (s.records.empty())
        return s.storm.fixes[i].windKnots;
    return s.records[i].windMph > 0 ? s.records[i].windMph : -1;
}

bool IsTimed(const ChartStorm& s, std::size_t i) {
    return s.records.empty() || s.records[i].timed;
}

// The category whose colour fix i is drawn in, by its wind alone.
StormCategory ColourCategory(const ChartStorm& s, std::size_t i) {
    return CategoryOf(ShownWind(s, i), UnitOf(s));
}

int PeakWind(const ChartStorm& s) {
    int peak = -1;
    for (std::size_t i = 0; i < s.storm.fixes.size(); ++i)
        peak = std::max(peak, ShownWind(s, i));
    return peak;
}

int LowestPressure(const ChartStorm& s) {
    int lowest = -1;
    for (const BestTrackFix& fix : s.storm.fixes)
        if (fix.pressureMb > 0 && (lowest < 0 || fix.pressureMb < lowest))
            lowest = fix.pressureMb;
    return lowest;
}

StormCategory PeakCategory(const ChartStorm& s) {
    StormCategory peak = StormCategory::Unknown;
    for (std::size_t i = 0; i < s.storm.fixes.size(); ++i)
        if (IsTropicalStatus(s.storm.fixes[i].status))
            peak = std::max(peak, ColourCategory(s, i));
    return peak;
}

std::string TrackName(const BestTrackStorm& storm) {
    if (!storm.name.empty() && storm.name != "UNNAMED")
        return storm.name;
    if (!storm.id.empty())
        return storm.id;
    return "Unnamed";
}

std::string WindText(int wind, WindUnit unit) {
    if (unit == WindUnit::Knots)
        return std::to_string(wind) + " kt (" + std::to_string(KnotsToMph(wind)) + " mph)";
    return std::to_string(wind) + " mph (" + std::to_string(WindFromMph(wind, WindUnit::Knots)) +
           " kt)";
}

// "24 Aug", with its year "24 Aug 1992"; empty for a fix with no time.
std::string DateText(const ChartStorm& s, std::size_t i, bool withYear) {
    if (!IsTimed(s, i))
        return {};
    const CivilTime clock = CivilOf(s.storm.fixes[i].time);
    std::string text = std::to_string(clock.day) + " " + kMonths[clock.month - 1];
    if (withYear)
        text += " " + std::to_string(clock.year);
    return text;
}

std::string BasinName(const std::string& id) {
    const std::string basin = id.substr(0, std::min<std::size_t>(2, id.size()));
    if (basin == "AL")
        return "Atlantic";
    if (basin == "EP")
        return "eastern Pacific";
    if (basin == "CP")
        return "central Pacific";
    return {};
}

const char* const kDot = " \u00b7 ";

void MakeTitles(const ChartContent& content, std::string* title, std::string* subtitle) {
    std::vector<const ChartStorm*> storms;
    for (const ChartStorm& s : content.storms)
        storms.push_back(&s);
    if (storms.empty()) {
        *title = "Storm tracks";
        return;
    }
    if (content.season != 0) {
        const std::string basin = BasinName(storms.front()->storm.id);
        *title = std::to_string(content.season) + (basin.empty() ? "" : " " + basin) +
                 " hurricane season";
        // Counted as the season summary counts them.
        SeasonSummary season;
        const ChartStorm* strongest = storms.front();
        for (const ChartStorm* s : storms) {
            AddSeasonStorm(s->storm, &season);
            if (PeakWind(*s) > PeakWind(*strongest))
                strongest = s;
        }
        const auto count = [](std::size_t n, const char* one, const char* many) {
            return std::to_string(n) + " " + (n == 1 ? one : many);
        };
        const auto named = static_cast<std::size_t>(season.namedStorms);
        *subtitle = count(named, "storm", "storms");
        if (named != storms.size())
            *subtitle += " (" + count(storms.size(), "cyclone", "cyclones") + ")";
        *subtitle += ", " +
                     count(static_cast<std::size_t>(season.hurricanes), "hurricane", "hurricanes") +
                     ", " + std::to_string(season.majorHurricanes) + " major";
        if (PeakWind(*strongest) >= 0)
            *subtitle += kDot + std::string("strongest ") + TrackName(strongest->storm) + ", " +
                         WindText(PeakWind(*strongest), UnitOf(*strongest));
        return;
    }
    if (storms.size() == 1) {
        const ChartStorm& s = *storms.front();
        const BestTrackStorm& t = s.storm;
        const StormCategory c = PeakCategory(s);
        const char* kind = c >= StormCategory::Category1            ? "Hurricane "
                           : c == StormCategory::TropicalStorm      ? "Tropical Storm "
                           : c == StormCategory::TropicalDepression ? "Tropical Depression "
                                                                    : "";
        *title = kind + TrackName(t) + (t.year > 0 ? " " + std::to_string(t.year) : "");
        std::vector<std::string> parts;
        if (!t.id.empty() && t.id != TrackName(t))
            parts.push_back(t.id);
        if (PeakWind(s) >= 0)
            parts.push_back("peak wind " + WindText(PeakWind(s), UnitOf(s)));
        if (LowestPressure(s) > 0)
            parts.push_back("lowest pressure " + std::to_string(LowestPressure(s)) + " mb");
        const std::size_t last = t.fixes.size() - 1;
        if (!t.fixes.empty() && IsTimed(s, 0) && IsTimed(s, last))
            parts.push_back(DateText(s, 0, false) + " \u2013 " + DateText(s, last, true));
        for (std::size_t i = 0; i < parts.size(); ++i)
            *subtitle += (i ? kDot : "") + parts[i];
        return;
    }
    const std::size_t shown = std::min<std::size_t>(storms.size(), 4);
    for (std::size_t i = 0; i < shown; ++i) {
        const ChartStorm& s = *storms[i];
        const BestTrackStorm& t = s.storm;
        *title += (i ? ", " : "") + TrackName(t) + (t.year > 0 ? " " + std::to_string(t.year) : "");
        if (PeakWind(s) >= 0)
            *subtitle += (i ? kDot : "") + TrackName(t) + " " + WindText(PeakWind(s), UnitOf(s));
    }
    if (storms.size() > shown)
        *title += " and " + std::to_string(storms.size() - shown) + " more";
}

} // namespace

bool IsNonTropical(const std::string& status) {
    const StormStage stage = StageOfStatus(status);
    return stage == StormStage::Subtropical || stage == StormStage::Extratropical ||
           stage == StormStage::Disturbance;
}

int GraticuleStep(const GeoRegion& region) {
    const double extent = std::max(region.Width(), region.Height());
    for (int step : {1, 2, 5, 10}) {
        if (extent / step <= 10)
            return step;
    }
    return 20;
}

std::string LongitudeLabel(double longitude) {
    const long lon = std::lround(NearestLongitude(longitude, 0));
    if (lon == 0)
        return "0\u00b0";
    if (lon == -180 || lon == 180)
        return "180\u00b0";
    return std::to_string(std::labs(lon)) + (lon < 0 ? "\u00b0W" : "\u00b0E");
}

std::string LatitudeLabel(double latitude) {
    const long lat = std::lround(latitude);
    if (lat == 0)
        return "0\u00b0";
    return std::to_string(std::labs(lat)) + (lat < 0 ? "\u00b0S" : "\u00b0N");
}

CChart::CChart(ChartContent content)
    : m_content(std::move(content)), m_frame(FitFrame(m_content)), m_font(BaseFont(m_content)) {
    const QRectF map = m_frame.MapRect();
    m_titleRect = QRectF(0, 0, m_content.width, map.top());
    m_footerRect = QRectF(0, map.bottom(), m_content.width, m_content.height - map.bottom());
    // The coarser data where a pixel of the picture holds more than its detail.
    const double km = m_frame.KilometresPerPixel() / std::max(m_content.scale, 0.01);
    m_detail = km < 7 ? GeoDetail::Fine : km < 25 ? GeoDetail::Medium : GeoDetail::Coarse;
    for (const ChartStorm& s : m_content.storms) {
        std::vector<QPointF> line = Unwrapped(FixPoints(s.storm));
        MoveNextTo(&line, m_frame.CentreLongitude());
        m_positions.push_back(std::move(line));
    }
    m_title = m_content.title;
    m_subtitle = m_content.subtitle;
    if (m_title.empty()) {
        std::string subtitle;
        MakeTitles(m_content, &m_title, &subtitle);
        if (m_subtitle.empty())
            m_subtitle = subtitle;
    }
}

std::string CChart::WorldFileText() const {
    return CMapFrame::WorldFileText(m_frame.WorldFile(m_content.scale));
}

void CChart::Paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.save();
    painter.setClipRect(m_frame.MapRect());
    painter.save();
    painter.setClipRect(m_frame.EarthRect());
    painter.fillRect(m_frame.EarthRect(), kSeaColour);
    DrawLand(painter);
    DrawLines(painter, GeoLayerKind::StateLines, kStateColour, 0.6);
    DrawLines(painter, GeoLayerKind::CountryBorders, kBorderColour, 0.8);
    DrawGraticule(painter, false);
    DrawAreas(painter);
    DrawCircleFills(painter);
    DrawCities(painter);
    DrawTracks(painter);
    DrawCircleMarks(painter);
    painter.restore();
    // Past the earth's 360 degrees the map is paper, also where a back end does not clip.
    const QRectF map = m_frame.MapRect(), earth = m_frame.EarthRect();
    if (earth.left() > map.left())
        painter.fillRect(
            QRectF(QPointF(map.left(), map.top()), QPointF(earth.left(), map.bottom())), kPaper);
    if (earth.right() < map.right())
        painter.fillRect(
            QRectF(QPointF(earth.right(), map.top()), QPointF(map.right(), map.bottom())), kPaper);
    // The labels keep clear of the legend; the legend says how many names found no room.
    std::vector<LegendRow> rows = LegendRows(0);
    QRectF legend = LegendBox(painter.device(), rows);
    LabelLayout layout = LayOutLabels(painter.device(), legend);
    if (layout.namesLeftOut > 0) {
        rows = LegendRows(layout.namesLeftOut);
        legend = LegendBox(painter.device(), rows);
        layout = LayOutLabels(painter.device(), legend);
        rows = LegendRows(layout.namesLeftOut);
    }
    DrawTrackLabels(painter, layout);
    DrawForecast(painter, legend);
    DrawGraticule(painter, true);
    DrawLegend(painter, rows, legend);
    painter.restore();
    // Not every back end clips (Qt's SVG writer does not): the title and the
    // footer are laid over whatever of the map ran past its edges.
    painter.fillRect(m_titleRect, kPaper);
    painter.fillRect(m_footerRect, kPaper);
    painter.setPen(QPen(kInk, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_frame.MapRect().adjusted(0.5, 0.5, -0.5, -0.5));
    DrawTitleAndFooter(painter);
    painter.restore();
}

QPainterPath CChart::RingsPath(QPainter& painter, GeoLayerKind kind, double tolerance) const {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const GeoLayer* layer = CompiledGeoLayer(kind, m_detail);
    if (layer == nullptr)
        return path;
    const QRectF view = ViewBox(m_frame);
    const double minStep = MinimumStep(m_frame, m_content.scale);
    std::vector<QPointF> points, ring;
    for (const GeoPart& part : layer->parts) {
        bool decoded = false;
        for (double shift : {-360.0, 0.0, 360.0}) {
            const QRectF bounds = part.bounds.translated(shift, 0);
            if (!bounds.intersects(view))
                continue;
            if (!decoded && !DecodeGeoPart(*layer, part, minStep, &points))
                break;
            decoded = true;
            // Cylindrical projections keep a box of degrees a box of pixels: clip
            // before projecting, so that the far side of a continent costs nothing.
            ring = points;
            if (!view.contains(bounds)) {
                ClipPolygon(&ring, view.translated(-shift, 0));
                if (ring.size() < 3)
                    continue;
            }
            ProjectPoints(m_frame, std::vector<QPointF>(ring), shift, &ring);
            SimplifyLine(&ring, tolerance, true);
            SnapForPage(painter, &ring);
            if (ring.size() < 3)
                continue;
            path.addPolygon(QPolygonF(QList<QPointF>(ring.begin(), ring.end())));
            path.closeSubpath();
        }
    }
    return path;
}

void CChart::DrawLand(QPainter& painter) const {
    // Lakes are water on the land, with a shore of their own.
    const std::pair<GeoLayerKind, QColor> layers[] = {{GeoLayerKind::Land, kLandColour},
                                                      {GeoLayerKind::Lakes, kSeaColour}};
    const double tolerance = SimplifyTolerance(painter);
    for (const auto& [kind, colour] : layers) {
        const QPainterPath path = RingsPath(painter, kind, tolerance);
        if (IsVectorPage(painter)) {
            // One path filled and outlined: a page holds each coastline once.
            painter.setPen(HairPen(kCoastColour, 0.9));
            painter.setBrush(colour);
            painter.drawPath(path);
            continue;
        }
        // The fill needs no smoothing of its own: the smooth coastline drawn over its
        // edge hides the steps, at a fraction of the cost.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillPath(path, colour);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.strokePath(path, HairPen(kCoastColour, 0.9));
    }
}

void CChart::DrawLines(QPainter& painter, GeoLayerKind kind, const QColor& colour,
                       double width) const {
    const GeoLayer* layer = CompiledGeoLayer(kind, m_detail);
    if (layer == nullptr)
        return;
    const QRectF view = ViewBox(m_frame);
    const double minStep = MinimumStep(m_frame, m_content.scale);
    const double tolerance = SimplifyTolerance(painter);
    QPainterPath path;
    std::vector<QPointF> points, line;
    for (const GeoPart& part : layer->parts) {
        bool decoded = false;
        for (double shift : {-360.0, 0.0, 360.0}) {
            if (!part.bounds.translated(shift, 0).intersects(view))
                continue;
            if (!decoded && !DecodeGeoPart(*layer, part, minStep, &points))
                break;
            decoded = true;
            ProjectPoints(m_frame, points, shift, &line);
            SimplifyLine(&line, tolerance, false);
            SnapForPage(painter, &line);
            path.moveTo(line.front());
            for (std::size_t i = 1; i < line.size(); ++i)
                path.lineTo(line[i]);
        }
    }
    painter.strokePath(path, HairPen(colour, width));
}

void CChart::DrawGraticule(QPainter& painter, bool labels) const {
    const GeoRegion& r = m_frame.Region();
    const QRectF map = m_frame.EarthRect();
    const int step = GraticuleStep(r);
    const QFont font = Font(m_font * 0.8);
    const double inset = m_font * 0.45;
    if (!labels)
        painter.setPen(QPen(kGraticuleColour, 1.0));
    for (double lon = std::ceil(r.west / step) * step; lon <= r.east; lon += step) {
        const double x = m_frame.ToPixelUnwrapped(lon, 0).x();
        if (x < map.left() + 1 || x > map.right() - 1)
            continue;
        if (!labels) {
            painter.drawLine(QPointF(x, map.top()), QPointF(x, map.bottom()));
        } else if (x > map.left() + m_font * 3 && x < map.right() - m_font * 2) {
            DrawBoxedText(painter, font, Q(LongitudeLabel(lon)), QPointF(x, map.bottom() - inset),
                          Qt::AlignHCenter | Qt::AlignBottom);
        }
    }
    for (double lat = std::ceil(r.south / step) * step; lat <= r.north; lat += step) {
        const double y = m_frame.ToPixelUnwrapped(r.west, lat).y();
        if (y < map.top() + 1 || y > map.bottom() - 1)
            continue;
        if (!labels) {
            painter.drawLine(QPointF(map.left(), y), QPointF(map.right(), y));
        } else if (y > map.top() + m_font && y < map.bottom() - m_font * 2.5) {
            DrawBoxedText(painter, font, Q(LatitudeLabel(lat)), QPointF(map.left() + inset, y),
                          Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
}

void CChart::DrawAreas(QPainter& painter) const {
    for (const ChartArea& area : m_content.areas) {
        std::vector<QPointF> ring = Unwrapped(area.ring);
        MoveNextTo(&ring, m_frame.CentreLongitude());
        QPolygonF polygon;
        for (const QPointF& p : ring)
            polygon << m_frame.ToPixelUnwrapped(p.x(), p.y());
        painter.setPen(QPen(area.outline, 1.5));
        painter.setBrush(area.fill);
        painter.drawPolygon(polygon);
    }
}

// The rings of a circle as drawn: one, or for a cap round a pole three a turn apart
// (its neighbours fill the rest of a map of more than 360 degrees). The last two
// points of a cap's ring run along the pole and are no part of the circle.
std::vector<QPolygonF> CChart::CirclePolygons(const ChartCircle& circle) const {
    std::vector<QPointF> ring = CircleRing(circle);
    MoveNextTo(&ring, m_frame.CentreLongitude());
    const bool polar = EnclosedPole(circle) != 0;
    std::vector<QPolygonF> polygons;
    for (double shift : polar ? std::vector<double>{-360, 0, 360} : std::vector<double>{0}) {
        QPolygonF polygon;
        for (const QPointF& p : ring)
            polygon << m_frame.ToPixelUnwrapped(p.x() + shift, p.y());
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

void CChart::DrawCircleFills(QPainter& painter) const {
    for (const ChartCircle& circle : m_content.circles) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(circle.fill);
        for (const QPolygonF& polygon : CirclePolygons(circle))
            painter.drawPolygon(polygon);
    }
}

QRectF CChart::PlaceLabelBox(const QPaintDevice* device, const ChartCircle& circle) const {
    const QFont font = Font(m_font * 0.8);
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(device));
    const QPointF centre = m_frame.ToPixel(circle.longitude, circle.latitude);
    return LabelBox(metrics, Q(circle.label), centre + QPointF(m_font * 0.5, 0),
                    Qt::AlignLeft | Qt::AlignVCenter);
}

// Above the tracks, each line on a dark halo, so that many storms never hide them.
void CChart::DrawCircleMarks(QPainter& painter) const {
    const QColor halo(10, 14, 20, 170);
    for (const ChartCircle& circle : m_content.circles) {
        const bool polar = EnclosedPole(circle) != 0;
        for (const QPolygonF& polygon : CirclePolygons(circle)) {
            const int points = static_cast<int>(polygon.size()) - (polar ? 2 : 0);
            for (const QPen& pen : {QPen(halo, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin),
                                    QPen(circle.outline, 1.5, Qt::DashLine)}) {
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                if (polar)
                    painter.drawPolyline(polygon.constData(), points);
                else
                    painter.drawPolygon(polygon);
            }
        }
        const QPointF centre = m_frame.ToPixel(circle.longitude, circle.latitude);
        painter.setPen(QPen(halo, 3.0));
        painter.setBrush(circle.outline);
        painter.drawEllipse(centre, m_font * 0.26, m_font * 0.26);
        painter.setPen(QPen(kTrackOutline, 1.0));
        painter.drawEllipse(centre, m_font * 0.22, m_font * 0.22);
        if (!circle.label.empty())
            DrawLabelInBox(painter, Font(m_font * 0.8), Q(circle.label),
                           PlaceLabelBox(painter.device(), circle), QColor(255, 255, 255), halo,
                           false);
    }
}

void CChart::DrawCities(QPainter& painter) const {
    const QFont font = Font(m_font * 0.75);
    for (const ChartCity& city : m_content.cities) {
        const QPointF at = m_frame.ToPixel(city.longitude, city.latitude);
        if (!m_frame.MapRect().contains(at))
            continue;
        painter.setPen(QPen(kTrackOutline, 1.0));
        painter.setBrush(QColor(255, 255, 255));
        const QRectF square(at.x() - m_font * 0.2, at.y() - m_font * 0.2, m_font * 0.4,
                            m_font * 0.4);
        painter.drawRect(square);
        DrawBoxedText(painter, font, Q(city.name), at + QPointF(m_font * 0.45, 0),
                      Qt::AlignLeft | Qt::AlignVCenter, QColor(255, 255, 255),
                      QColor(10, 14, 20, 120));
    }
}

void CChart::DrawTracks(QPainter& painter) const {
    const double width = std::max(2.0, m_font * 0.2);
    const double radius = std::max(2.5, m_font * 0.3);
    for (std::size_t t = 0; t < m_content.storms.size(); ++t) {
        const ChartStorm& s = m_content.storms[t];
        const std::vector<BestTrackFix>& fixes = s.storm.fixes;
        const std::vector<QPointF>& positions = m_positions[t];
        std::vector<QPointF> px;
        px.reserve(positions.size());
        for (const QPointF& p : positions)
            px.push_back(m_frame.ToPixelUnwrapped(p.x(), p.y()));
        const auto colourOf = [&](std::size_t i) { return CategoryColour(ColourCategory(s, i)); };
        // A dark rim under the whole line keeps the light colours apart from the map.
        if (px.size() > 1) {
            painter.setPen(
                QPen(kTrackOutline, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(px.data(), static_cast<int>(px.size()));
        }
        for (std::size_t i = 0; i + 1 < px.size(); ++i) {
            const bool dashed = IsNonTropical(fixes[i].status);
            QPen pen(colourOf(i), width, dashed ? Qt::DashLine : Qt::SolidLine,
                     dashed ? Qt::FlatCap : Qt::RoundCap);
            if (dashed)
                pen.setDashPattern({2.0, 1.5});
            painter.setPen(pen);
            painter.drawLine(px[i], px[i + 1]);
        }
        for (std::size_t i = 0; i < px.size(); ++i) {
            if (fixes[i].landfall)
                DrawLandfall(painter, px[i], radius, colourOf(i));
            else
                DrawMarker(painter, MarkerFor(fixes[i].status), px[i], radius, colourOf(i));
        }
    }
}

bool CChart::NamesShown() const {
    switch (m_content.labels) {
    case LabelMode::None:
        return false;
    case LabelMode::Names:
    case LabelMode::All:
        return true;
    case LabelMode::Auto:
        break;
    }
    return m_content.nameTracks || m_content.storms.size() > 1;
}

bool CChart::DatesShown() const {
    switch (m_content.labels) {
    case LabelMode::None:
    case LabelMode::Names:
        return false;
    case LabelMode::All:
        return true;
    case LabelMode::Auto:
        break;
    }
    return m_content.storms.size() <= 3;
}

// The order in which storms get their names: the one nearest a circle's place first,
// then the strongest, so that a full map leaves out the weakest.
std::vector<std::size_t> CChart::NamingOrder() const {
    std::vector<std::size_t> order(m_content.storms.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::vector<double> nearest(order.size(), std::numeric_limits<double>::infinity());
    for (const ChartCircle& circle : m_content.circles)
        for (std::size_t t = 0; t < order.size(); ++t)
            for (const BestTrackFix& fix : m_content.storms[t].storm.fixes)
                nearest[t] =
                    std::min(nearest[t], GreatCircleMiles(fix.latitude, fix.longitude,
                                                          circle.latitude, circle.longitude));
    const auto closest = std::min_element(nearest.begin(), nearest.end());
    const std::size_t first = closest != nearest.end() && std::isfinite(*closest)
                                  ? static_cast<std::size_t>(closest - nearest.begin())
                                  : order.size();
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if ((a == first) != (b == first))
            return a == first;
        return PeakWind(m_content.storms[a]) > PeakWind(m_content.storms[b]);
    });
    return order;
}

std::string CChart::NameLabel(const BestTrackStorm& track) const {
    std::set<int> years;
    for (const ChartStorm& s : m_content.storms)
        if (s.storm.year > 0)
            years.insert(s.storm.year);
    // In a map of several years a name alone is not the storm.
    return TrackName(track) +
           (years.size() > 1 && track.year > 0 ? " " + std::to_string(track.year) : "");
}

CChart::LabelLayout CChart::LayOutLabels(const QPaintDevice* device, const QRectF& legend) const {
    LabelLayout layout;
    auto* paintDevice = const_cast<QPaintDevice*>(device);
    const QRectF map = m_frame.MapRect();
    // Clear of the graticule's labels at the left and bottom edges.
    CLabelPlacer placer(map.adjusted(m_font * 3.0, m_font * 0.3, -m_font * 0.3, -m_font * 1.8));
    if (!legend.isEmpty())
        placer.KeepFree(legend.adjusted(-2, -2, 2, 2));
    for (const ChartCircle& circle : m_content.circles) {
        const QPointF centre = m_frame.ToPixel(circle.longitude, circle.latitude);
        placer.KeepFree(
            QRectF(centre - QPointF(m_font * 0.5, m_font * 0.5), QSizeF(m_font, m_font)));
        if (!circle.label.empty())
            placer.KeepFree(PlaceLabelBox(device, circle).adjusted(-2, -2, 2, 2));
        for (const QPolygonF& polygon : CirclePolygons(circle)) {
            std::vector<QPointF> line(polygon.begin(), polygon.end());
            if (EnclosedPole(circle) != 0)
                line.resize(line.size() - 2);
            else if (!line.empty())
                line.push_back(line.front());
            placer.KeepClear(line);
        }
    }
    std::vector<std::vector<QPointF>> pixels(m_positions.size());
    for (std::size_t t = 0; t < m_positions.size(); ++t)
        for (const QPointF& p : m_positions[t]) {
            pixels[t].push_back(m_frame.ToPixelUnwrapped(p.x(), p.y()));
            placer.MarkPoint(pixels[t].back());
        }
    const double radius = std::max(2.5, m_font * 0.3);
    if (NamesShown()) {
        const QFont bold = Font(m_font * 0.85, true);
        const QFontMetricsF metrics(bold, paintDevice);
        for (std::size_t t : NamingOrder()) {
            if (pixels[t].empty())
                continue;
            const std::string text = NameLabel(m_content.storms[t].storm);
            const QSizeF size = LabelBoxSize(metrics, Q(text));
            std::vector<LabelCandidate> candidates;
            // Beside a fix of the track, the first ones preferred; farther out with a leader.
            const struct {
                double dx, dy, penalty;
            } sides[] = {{0, -1, 0},   {0.7, -0.7, 0.2}, {-0.7, -0.7, 0.2}, {1, 0, 0.3},
                         {-1, 0, 0.3}, {0, 1, 0.5},      {0.7, 0.7, 0.6},   {-0.7, 0.7, 0.6}};
            const double reaches[] = {radius + m_font * 0.3, m_font * 2.2, m_font * 4.0};
            for (std::size_t i = 0; i < pixels[t].size(); ++i) {
                const QPointF at = pixels[t][i];
                for (std::size_t r = 0; r < std::size(reaches); ++r) {
                    for (const auto& side : sides) {
                        const QPointF edge = at + QPointF(side.dx, side.dy) * reaches[r];
                        // The box's side or corner nearest the fix lies on the edge point.
                        const double x = side.dx > 0.1    ? edge.x()
                                         : side.dx < -0.1 ? edge.x() - size.width()
                                                          : edge.x() - size.width() / 2;
                        const double y = side.dy > 0.1    ? edge.y()
                                         : side.dy < -0.1 ? edge.y() - size.height()
                                                          : edge.y() - size.height() / 2;
                        candidates.push_back({QRectF(QPointF(x, y), size),
                                              side.penalty + 0.08 * static_cast<double>(i) +
                                                  4.0 * static_cast<double>(r)});
                    }
                }
            }
            if (const std::optional<QRectF> box = placer.Place(candidates)) {
                const QPointF centre = box->center();
                const QPointF* anchor = &pixels[t].front();
                double best = std::numeric_limits<double>::infinity();
                for (const QPointF& p : pixels[t]) {
                    const double d = std::hypot(p.x() - centre.x(), p.y() - centre.y());
                    if (d < best) {
                        best = d;
                        anchor = &p;
                    }
                }
                const double gap = std::max(box->left() - anchor->x(), anchor->x() - box->right());
                const double gapY = std::max(box->top() - anchor->y(), anchor->y() - box->bottom());
                const bool leader = std::max(gap, gapY) > radius + m_font * 0.6;
                layout.labels.push_back({text, *box, *anchor, leader, true});
            } else {
                ++layout.namesLeftOut;
            }
        }
    }
    const QFont small = Font(m_font * 0.72);
    const QFontMetricsF smallMetrics(small, paintDevice);
    for (std::size_t t = 0; t < m_content.storms.size() && DatesShown(); ++t) {
        const ChartStorm& s = m_content.storms[t];
        const std::vector<QPointF>& px = pixels[t];
        for (std::size_t i = 0; i < px.size(); ++i) {
            const CivilTime clock = CivilOf(s.storm.fixes[i].time);
            if (!IsTimed(s, i) || clock.hour != 0 || clock.minute != 0)
                continue;
            // Beside the track, to the left of its motion, else to its right.
            const QPointF a = px[i > 0 ? i - 1 : i];
            const QPointF b = px[i + 1 < px.size() ? i + 1 : i];
            QPointF normal(b.y() - a.y(), -(b.x() - a.x()));
            const double len = std::hypot(normal.x(), normal.y());
            normal = len > 0 ? normal / len : QPointF(0, -1);
            const QString text = Q(DateText(s, i, false));
            std::vector<LabelCandidate> candidates;
            for (double side : {1.0, -1.0}) {
                const QPointF n = normal * side;
                const QPointF at = px[i] + n * (m_font * 0.9);
                const Qt::Alignment align = (n.x() > 0.3    ? Qt::AlignLeft
                                             : n.x() < -0.3 ? Qt::AlignRight
                                                            : Qt::AlignHCenter) |
                                            (n.y() > 0.3    ? Qt::AlignTop
                                             : n.y() < -0.3 ? Qt::AlignBottom
                                                            : Qt::AlignVCenter);
                candidates.push_back(
                    {LabelBox(smallMetrics, text, at, align), side > 0 ? 0.0 : 1.0});
            }
            if (const std::optional<QRectF> box = placer.Place(candidates))
                layout.labels.push_back({text.toStdString(), *box, px[i], false, false});
        }
    }
    return layout;
}

void CChart::DrawTrackLabels(QPainter& painter, const LabelLayout& layout) const {
    const QFont small = Font(m_font * 0.72);
    const QFont bold = Font(m_font * 0.85, true);
    for (const LaidLabel& label : layout.labels) {
        if (label.leader) {
            const QRectF& box = label.box;
            const QPointF to(std::clamp(label.anchor.x(), box.left(), box.right()),
                             std::clamp(label.anchor.y(), box.top(), box.bottom()));
            painter.setPen(QPen(QColor(10, 14, 20, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(label.anchor, to);
            painter.setPen(QPen(kNameBox, 1.0, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(label.anchor, to);
        }
        if (label.name)
            DrawLabelInBox(painter, bold, Q(label.text), label.box, kInk, kNameBox, true);
        else
            DrawLabelInBox(painter, small, Q(label.text), label.box, QColor(255, 255, 255),
                           kDateBox, false);
    }
}

void CChart::DrawForecast(QPainter& painter, const QRectF& legend) const {
    const ChartForecast& forecast = m_content.forecast;
    if (forecast.points.empty())
        return;
    const double radius = ForecastMarkRadius(m_font);
    const QFont letters = Font(radius * 1.25, true);
    const QFont small = Font(m_font * 0.72);
    std::vector<QPointF> px;
    for (const ChartForecastPoint& point : forecast.points)
        px.push_back(m_frame.ToPixelUnwrapped(
            NearestLongitude(point.longitude, m_frame.CentreLongitude()), point.latitude));
    // The unit step along the track at a point, and the side of it a label goes.
    const auto along = [&](std::size_t i) {
        const QPointF a = px[i > 0 ? i - 1 : i];
        const QPointF b = px[i + 1 < px.size() ? i + 1 : i];
        const QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        return len > 0 ? d / len : QPointF(0, -1);
    };
    const auto alignFor = [](QPointF n) {
        return (n.x() > 0.3    ? Qt::AlignLeft
                : n.x() < -0.3 ? Qt::AlignRight
                               : Qt::AlignHCenter) |
               (n.y() > 0.3    ? Qt::AlignTop
                : n.y() < -0.3 ? Qt::AlignBottom
                               : Qt::AlignVCenter);
    };
    // The forecast track: dashed light on a dark rim, as the tracks are drawn.
    const double width = std::max(2.0, m_font * 0.2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kTrackOutline, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(px.data(), static_cast<int>(px.size()));
    QPen dashes(QColor(235, 235, 235), width, Qt::DashLine, Qt::FlatCap);
    dashes.setDashPattern({2.0, 1.5});
    painter.setPen(dashes);
    painter.drawPolyline(px.data(), static_cast<int>(px.size()));
    for (std::size_t i = px.size(); i-- > 0;) {
        const ChartForecastPoint& point = forecast.points[i];
        if (point.present)
            DrawPresentMark(painter, px[i], radius * 1.2,
                            CategoryColour(CategoryOf(point.windKnots, WindUnit::Knots)));
        else
            DrawForecastMark(painter, px[i], radius, point.letter, letters);
    }
    // The labels keep off the marks, the track, the legend and each other: of
    // eight places round a mark at two distances, the nearest that fits, first
    // the side away from the label before (so that close points alternate).
    CLabelPlacer placer(m_frame.MapRect());
    placer.KeepFree(legend);
    placer.KeepClear(px);
    for (std::size_t i = 0; i < px.size(); ++i) {
        const double r = radius * (forecast.points[i].present ? 1.8 : 1.0);
        placer.KeepFree(QRectF(px[i] - QPointF(r, r), QSizeF(2 * r, 2 * r)));
    }
    const QFontMetricsF metrics(small, painter.device());
    const auto place = [&](const QString& text, QPointF at, QPointF first, double gap) {
        std::vector<LabelCandidate> candidates;
        for (int ring = 0; ring < 2; ++ring) {
            for (int k = 0; k < 8; ++k) {
                // 0 the first side, 4 the other, the rest in between.
                static constexpr int kOrder[8] = {0, 4, 1, 7, 3, 5, 2, 6};
                const double turn = kOrder[k] * std::numbers::pi / 4;
                const QPointF dir(first.x() * std::cos(turn) - first.y() * std::sin(turn),
                                  first.x() * std::sin(turn) + first.y() * std::cos(turn));
                const QPointF anchor = at + dir * (gap * (1 + ring));
                candidates.push_back(
                    {LabelBox(metrics, text, anchor, alignFor(dir)), k + 8.0 * ring});
            }
        }
        const std::optional<QRectF> rect = placer.Place(candidates);
        return rect ? *rect : candidates.front().rect;
    };
    double side = 1.0;
    for (std::size_t i = 0; i < px.size(); ++i) {
        const QPointF d = along(i);
        const double gap = radius * (forecast.points[i].present ? 2.4 : 1.4);
        const QString text = Q(forecast.points[i].time);
        const QRectF rect = place(text, px[i], side * QPointF(d.y(), -d.x()), gap);
        // The next label starts on the other side of the track from this one.
        const QPointF normal(d.y(), -d.x());
        const QPointF off = rect.center() - px[i];
        side = (off.x() * normal.x() + off.y() * normal.y()) > 0 ? -1.0 : 1.0;
        // A label pushed out to the far ring points back at its mark.
        const QPointF nearest(std::clamp(px[i].x(), rect.left(), rect.right()),
                              std::clamp(px[i].y(), rect.top(), rect.bottom()));
        const QPointF toLabel = nearest - px[i];
        const double reach = std::hypot(toLabel.x(), toLabel.y());
        if (reach > gap * 1.5) {
            painter.setPen(QPen(QColor(235, 235, 235, 200), 1.0));
            painter.drawLine(px[i] + toLabel * (radius / reach), nearest);
        }
        DrawLabelInBox(painter, small, text, rect, QColor(255, 255, 255), kDateBox, false);
    }
    if (!forecast.dissipation.empty()) {
        // Where the next forecast would have been: ahead of the last one.
        const QPointF d = px.size() > 1 ? along(px.size() - 1) : QPointF(0, -1);
        const QString text = Q(forecast.dissipation);
        DrawLabelInBox(painter, small, text, place(text, px.back(), d, radius * 1.6),
                       QColor(255, 255, 255), QColor(120, 20, 20, 200), false);
    }
}

std::vector<CChart::LegendRow> CChart::LegendRows(int namesLeftOut) const {
    using Row = LegendRow;
    std::vector<Row> rows;
    const double radius = std::max(2.5, m_font * 0.3);
    bool knots = false, mph = false, unknown = false, landfall = false;
    std::set<std::string> stages;
    for (const ChartStorm& s : m_content.storms) {
        (UnitOf(s) == WindUnit::Knots ? knots : mph) = true;
        for (std::size_t i = 0; i < s.storm.fixes.size(); ++i) {
            const BestTrackFix& fix = s.storm.fixes[i];
            unknown |= ShownWind(s, i) < 0;
            landfall |= fix.landfall;
            if (IsNonTropical(fix.status))
                stages.insert(fix.status);
        }
    }
    if (knots || mph) {
        for (int c = static_cast<int>(StormCategory::Category5);
             c >= static_cast<int>(StormCategory::TropicalDepression); --c) {
            const auto category = static_cast<StormCategory>(c);
            std::string range;
            if (knots)
                range = CategoryRange(category, WindUnit::Knots);
            if (mph)
                range += (range.empty() ? "" : ", ") + CategoryRange(category, WindUnit::Mph);
            rows.push_back({Q(std::string(CategoryName(category)) + " (" + range + ")"),
                            [=](QPainter& p, QPointF at) {
                                DrawMarker(p, Marker::Dot, at, radius, CategoryColour(category));
                            }});
        }
        if (unknown)
            rows.push_back({QStringLiteral("Wind not given"), [=](QPainter& p, QPointF at) {
                                DrawMarker(p, Marker::Dot, at, radius,
                                           CategoryColour(StormCategory::Unknown));
                            }});
    }
    const struct {
        StormStage stage;
        const char* name;
        Marker marker;
    } groups[] = {{StormStage::Extratropical, "Extratropical", Marker::Circle},
                  {StormStage::Subtropical, "Subtropical", Marker::Square},
                  {StormStage::Disturbance, "Low, wave or disturbance", Marker::Triangle}};
    for (const auto& group : groups) {
        std::string present;
        for (const std::string& code : stages)
            if (StageOfStatus(code) == group.stage)
                present += (present.empty() ? "" : ", ") + code;
        if (present.empty())
            continue;
        const Marker marker = group.marker;
        rows.push_back({Q(std::string(group.name) + " (" + present + "), dashed"),
                        [=](QPainter& p, QPointF at) {
                            DrawMarker(p, marker, at, radius, QColor(220, 220, 220));
                        }});
    }
    if (landfall)
        rows.push_back({QStringLiteral("Landfall"), [=](QPainter& p, QPointF at) {
                            DrawLandfall(p, at, radius, QColor(220, 220, 220));
                        }});
    if (!m_content.forecast.points.empty()) {
        const double mark = ForecastMarkRadius(m_font);
        const QFont letters = Font(mark * 1.25, true);
        const ChartForecastPoint& present = m_content.forecast.points.front();
        const QColor colour = CategoryColour(CategoryOf(present.windKnots, WindUnit::Knots));
        rows.push_back({QStringLiteral("Present position"), [=](QPainter& p, QPointF at) {
                            DrawPresentMark(p, at, mark * 0.55, colour);
                        }});
        const struct {
            char letter;
            const char* text;
        } kinds[] = {{'D', "Depression (< 34 kt)"},
                     {'S', "Tropical storm (34-63 kt)"},
                     {'H', "Hurricane (64-95 kt)"},
                     {'M', "Major hurricane (>= 96 kt)"},
                     {'L', "Post-tropical or remnant low"}};
        for (const auto& kind : kinds) {
            const bool shown = std::any_of(
                m_content.forecast.points.begin() + 1, m_content.forecast.points.end(),
                [&](const ChartForecastPoint& point) { return point.letter == kind.letter; });
            if (!shown)
                continue;
            const char letter = kind.letter;
            rows.push_back({Q(std::string("Forecast: ") + kind.text), [=](QPainter& p, QPointF at) {
                                DrawForecastMark(p, at, mark * 0.8, letter, letters);
                            }});
        }
    }
    for (const ChartArea& area : m_content.areas) {
        if (area.legendLabel.empty())
            continue;
        rows.push_back({Q(area.legendLabel), [=](QPainter& p, QPointF at) {
                            p.setPen(QPen(area.outline, 1.2));
                            p.setBrush(area.fill.alpha() ? area.fill : QColor(160, 160, 160));
                            p.drawRect(QRectF(at.x() - radius * 1.6, at.y() - radius, radius * 3.2,
                                              radius * 2));
                        }});
    }
    for (const ChartCircle& circle : m_content.circles) {
        if (circle.legendLabel.empty())
            continue;
        rows.push_back({Q(circle.legendLabel), [=](QPainter& p, QPointF at) {
                            p.setPen(QPen(circle.outline, 1.5, Qt::DashLine));
                            p.setBrush(Qt::NoBrush);
                            p.drawEllipse(at, radius * 1.3, radius * 1.3);
                        }});
    }
    if (!m_content.cities.empty())
        rows.push_back({QStringLiteral("City"), [=](QPainter& p, QPointF at) {
                            p.setPen(QPen(kTrackOutline, 1.0));
                            p.setBrush(QColor(255, 255, 255));
                            p.drawRect(QRectF(at.x() - radius * 0.7, at.y() - radius * 0.7,
                                              radius * 1.4, radius * 1.4));
                        }});
    if (namesLeftOut > 0)
        rows.push_back({QString::number(namesLeftOut) +
                            (namesLeftOut == 1 ? QStringLiteral(" name left out for room")
                                               : QStringLiteral(" names left out for room")),
                        [](QPainter&, QPointF) {}});
    return rows;
}

QRectF CChart::LegendBox(const QPaintDevice* device, const std::vector<LegendRow>& rows) const {
    if (rows.empty())
        return {};
    using Row = LegendRow;
    const double radius = std::max(2.5, m_font * 0.3);
    const QFont font = Font(m_font * 0.8);
    const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(device));
    double textWidth = 0;
    for (const Row& row : rows)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(row.text));
    const double rowHeight = std::max(metrics.height(), radius * 2.6) * 1.1;
    const double pad = m_font * 0.55;
    const double swatch = m_font * 1.6;
    const QSizeF size(pad * 2 + swatch + textWidth, pad * 2 + rowHeight * rows.size());
    const QRectF map =
        m_frame.MapRect().adjusted(m_font * 0.6, m_font * 0.6, -m_font * 0.6, -m_font * 2.2);
    // The corner that hides the fewest fixes.
    const std::array<QPointF, 4> corners = {
        QPointF(map.right() - size.width(), map.top()), map.topLeft() + QPointF(m_font * 2.5, 0),
        QPointF(map.right() - size.width(), map.bottom() - size.height()),
        QPointF(map.left() + m_font * 2.5, map.bottom() - size.height())};
    QRectF best;
    int fewest = -1;
    for (const QPointF& corner : corners) {
        const QRectF box(corner, size);
        int hidden = 0;
        for (const auto& line : m_positions)
            for (const QPointF& p : line)
                hidden += box.contains(m_frame.ToPixelUnwrapped(p.x(), p.y()));
        if (fewest < 0 || hidden < fewest) {
            fewest = hidden;
            best = box;
        }
    }
    return best;
}

void CChart::DrawLegend(QPainter& painter, const std::vector<LegendRow>& rows,
                        const QRectF& best) const {
    if (rows.empty())
        return;
    const double radius = std::max(2.5, m_font * 0.3);
    const QFont font = Font(m_font * 0.8);
    const QFontMetricsF metrics(font, painter.device());
    const double rowHeight = std::max(metrics.height(), radius * 2.6) * 1.1;
    const double pad = m_font * 0.55;
    const double swatch = m_font * 1.6;
    painter.setPen(QPen(kInk, 0.8));
    painter.setBrush(QColor(255, 255, 255, 228));
    painter.drawRoundedRect(best, pad * 0.5, pad * 0.5);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double y = best.top() + pad + rowHeight * (i + 0.5);
        painter.save();
        rows[i].swatch(painter, QPointF(best.left() + pad + swatch / 2, y));
        painter.restore();
        painter.setFont(font);
        painter.setPen(kInk);
        painter.drawText(
            QPointF(best.left() + pad + swatch, y - metrics.height() / 2 + metrics.ascent()),
            rows[i].text);
    }
}

void CChart::DrawTitleAndFooter(QPainter& painter) const {
    const double pad = m_font * 0.7;
    const QFont titleFont = Font(m_font * 1.45, true);
    const QFont subtitleFont = Font(m_font * 0.95);
    const QFontMetricsF titleMetrics(titleFont, painter.device());
    const QFontMetricsF subtitleMetrics(subtitleFont, painter.device());
    painter.setPen(kInk);
    painter.setFont(titleFont);
    const double titleBase = m_titleRect.top() + pad * 0.6 + titleMetrics.ascent();
    painter.drawText(QPointF(pad, titleBase), Q(m_title));
    painter.setFont(subtitleFont);
    painter.setPen(QColor(70, 76, 86));
    painter.drawText(
        QPointF(pad, titleBase + titleMetrics.descent() + subtitleMetrics.ascent() + m_font * 0.15),
        Q(m_subtitle));

    const QFont footerFont = Font(m_font * 0.78);
    const QFontMetricsF footerMetrics(footerFont, painter.device());
    const double base =
        m_footerRect.center().y() - footerMetrics.height() / 2 + footerMetrics.ascent();
    const QString right = QStringLiteral("Map: Natural Earth %1, %2 \u00b7 galeplot-tool")
                              .arg(QString::fromLatin1(GeoDetailName(m_detail)),
                                   QString::fromLatin1(ProjectionName(m_content.projection)));
    const double rightWidth = footerMetrics.horizontalAdvance(right);
    // A long list of sources is cut short before the map's credit; the times' zone stays.
    // A storm file's clock is whatever its author kept; best tracks and forecasts keep UTC.
    const bool utc = std::all_of(m_content.storms.begin(), m_content.storms.end(),
                                 [](const ChartStorm& s) { return s.records.empty(); });
    const QString times = utc ? QStringLiteral("Times UTC.") : QString();
    QString left = times;
    if (!m_content.source.empty()) {
        const QString around = QStringLiteral("Data: .") + (times.isEmpty() ? "" : " " + times);
        const double room = m_content.width - 2 * pad - rightWidth - m_font -
                            footerMetrics.horizontalAdvance(around);
        left = "Data: " +
               footerMetrics.elidedText(Q(m_content.source), Qt::ElideRight, std::max(0.0, room)) +
               "." + (times.isEmpty() ? "" : " " + times);
    }
    painter.setFont(footerFont);
    painter.setPen(QColor(70, 76, 86));
    painter.drawText(QPointF(pad, base), left);
    painter.drawText(QPointF(m_content.width - pad - rightWidth, base), right);
}

} // namespace chart
