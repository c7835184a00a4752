// The forecast map as NHC draws it: letters, the present position, the times
// of the points and the dissipation, from the forecast advisories of the fixtures.
#include "chart/chart.h"
#include "chart/chartrender.h"
#include "chart/forecastmap.h"
#include "chart/palette.h"
#include "tracks/besttrack.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

using namespace chart;

namespace {

ForecastAdvisory Advisory(const std::string& name) {
    QFile file(QString::fromStdString(std::string(GALEPLOT_FIXTURES) + "/forecast/" + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = file.readAll();
    ForecastAdvisory advisory;
    std::string error;
    EXPECT_TRUE(ParseForecastAdvisory(std::string_view(bytes.constData(), bytes.size()), name,
                                      &advisory, &error))
        << error;
    return advisory;
}

ChartContent ForecastContent(const std::string& name) {
    ChartContent content;
    AddForecastMap(Advisory(name), name, &content);
    return content;
}

QByteArray Svg(const CChart& chart) {
    QByteArray bytes;
    std::string error;
    EXPECT_TRUE(RenderChart(chart, ChartFormat::Svg, &bytes, &error)) << error;
    return bytes;
}

// How often a text is drawn as a whole text element of the SVG.
int TextCount(const QByteArray& svg, const std::string& text) {
    return static_cast<int>(svg.count(QByteArray::fromStdString(">" + text + "</text>")));
}

TEST(ForecastMap, MarksEachPointWithItsLetterAndTime) {
    const ChartContent content = ForecastContent("ian2022-23.tcm");
    std::string letters;
    for (const ChartForecastPoint& p : content.forecast.points)
        letters += p.present ? '*' : p.letter;
    // 130, 80, 60, 60, 55, 35 kt, then two post-tropical lows.
    EXPECT_EQ(letters, "*MHSSSSLL");
    EXPECT_TRUE(content.forecast.dissipation.empty());
    const QByteArray svg = Svg(CChart(content));
    const struct {
        const char* text;
        int count; // on the map, and once in the legend for a letter
    } drawn[] = {{"M", 2},       {"H", 2},
                 {"S", 5},       {"L", 3},
                 {"09Z Wed", 1}, {"18Z Wed", 1},
                 {"06Z Thu", 1}, {"18Z Thu", 1},
                 {"06Z Fri", 1}, {"18Z Fri", 1},
                 {"06Z Sat", 1}, {"06Z Sun", 1},
                 {"06Z Mon", 1}, {"Present position", 1},
                 {"D", 0}};
    for (const auto& d : drawn)
        EXPECT_EQ(TextCount(svg, d.text), d.count) << d.text;
}

TEST(ForecastMap, ShowsWhenTheStormIsForecastToDissipate) {
    const ChartContent content = ForecastContent("madeline2022-12.tcm");
    EXPECT_EQ(content.forecast.dissipation, "dissipated by 00Z Fri");
    const QByteArray svg = Svg(CChart(content));
    EXPECT_EQ(TextCount(svg, "dissipated by 00Z Fri"), 1);
    EXPECT_EQ(TextCount(svg, "12Z Thu"), 1);
}

TEST(ForecastMap, ThePresentPositionIsDrawnInItsCategorysColour) {
    const ChartContent content = ForecastContent("ian2022-23.tcm");
    const CChart chart(content);
    QImage image(content.width, content.height, QImage::Format_ARGB32);
    QPainter painter(&image);
    chart.Paint(painter);
    painter.end();
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               40;
    };
    const ChartForecastPoint& present = content.forecast.points[0];
    const ChartForecastPoint& first = content.forecast.points[1];
    // Beside the centre of each mark (a few pixels at the default size): the
    // present position's disc in the colour of category 4, a forecast's dark dot.
    const QPointF at = chart.Frame().ToPixel(present.longitude, present.latitude);
    EXPECT_TRUE(near(image.pixelColor((at + QPointF(4, 0)).toPoint()),
                     CategoryColour(StormCategory::Category4)));
    const QPointF next = chart.Frame().ToPixel(first.longitude, first.latitude);
    EXPECT_TRUE(near(image.pixelColor((next + QPointF(6, 0)).toPoint()), kTrackOutline));
}

TEST(ForecastMap, ThePastTrackRunsToThePresentPosition) {
    ChartContent content;
    ChartStorm past;
    past.storm.id = "AL092022";
    BestTrackFix fix;
    fix.latitude = 17.5;
    fix.longitude = -79.9;
    fix.time = FixTimeOf(2022, 9, 26, 0, 0);
    fix.status = "HU";
    past.storm.fixes.push_back(fix);
    content.storms.push_back(past);
    ChartStorm other = past;
    other.storm.id = "AL072022";
    content.storms.push_back(other);
    AddForecastMap(Advisory("ian2022-23.tcm"), "ian", &content);
    ASSERT_EQ(content.storms.size(), 2u); // the forecast track is drawn with its marks
    const std::vector<BestTrackFix>& fixes = content.storms[0].storm.fixes;
    ASSERT_EQ(fixes.size(), 2u);
    EXPECT_DOUBLE_EQ(fixes[1].latitude, 25.6);
    EXPECT_DOUBLE_EQ(fixes[1].longitude, -82.9);
    EXPECT_EQ(CivilOf(fixes[1].time).hour, 9);
    EXPECT_EQ(fixes[1].status, "HU");
    EXPECT_EQ(content.storms[1].storm.fixes.size(), 1u);
}

// The dark label boxes of an SVG within a distance of a point, by the corners of their paths.
std::vector<QRectF> DarkBoxesNear(const QByteArray& svg, QPointF centre, double distance) {
    static const QRegularExpression box(
        R"re(<g fill="#0a0e14" fill-opacity="0.666667" stroke="none"[^>]*>\s*<path [^>]*d="([^"]+)")re");
    static const QRegularExpression number(R"(-?\d+(\.\d+)?)");
    std::vector<QRectF> boxes;
    for (auto it = box.globalMatch(QString::fromUtf8(svg)); it.hasNext();) {
        const QString path = it.next().captured(1);
        std::vector<double> values;
        for (auto n = number.globalMatch(path); n.hasNext();)
            values.push_back(n.next().captured(0).toDouble());
        QRectF bounds;
        for (std::size_t i = 0; i + 1 < values.size(); i += 2)
            bounds |= QRectF(values[i], values[i + 1], 0.01, 0.01);
        const QPointF d = bounds.center() - centre;
        if (std::hypot(d.x(), d.y()) < distance)
            boxes.push_back(bounds);
    }
    return boxes;
}

TEST(ForecastMap, TheTimesOfASlowStormKeepApart) {
    // A storm crawling north: twelve hours apart its positions lie a few pixels apart.
    ForecastAdvisory advisory = Advisory("ian2022-23.tcm");
    for (std::size_t i = 0; i < advisory.points.size(); ++i) {
        advisory.points[i].latitude = advisory.latitude + 0.15 * static_cast<double>(i + 1);
        advisory.points[i].longitude = advisory.longitude + (i % 2 == 0 ? 0.1 : -0.1);
    }
    ChartContent content;
    AddForecastMap(advisory, "slow", &content);
    const CChart chart(content);
    const QByteArray svg = Svg(chart);
    const QPointF centre = chart.Frame().ToPixel(advisory.longitude, advisory.latitude + 0.6);
    const std::vector<QRectF> boxes = DarkBoxesNear(svg, centre, 200);
    ASSERT_EQ(boxes.size(), 9u); // the present position and eight forecasts
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j << " overlap";
        for (const ChartForecastPoint& p : content.forecast.points)
            EXPECT_FALSE(boxes[i].contains(chart.Frame().ToPixel(p.longitude, p.latitude))) << i;
    }
}

TEST(ForecastMap, TimesAreUtcWithTheirWeekday) {
    const struct {
        const char* iso;
        long long minutes;
        const char* label;
    } cases[] = {{"2022-09-28T09:00Z", 27739260, "09Z Wed"},
                 {"2022-10-03T06:00Z", 27746280, "06Z Mon"},
                 {"2024-02-29T18:30Z", 28487190, "1830Z Thu"}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsoMinutes(c.minutes), c.iso);
        EXPECT_EQ(ForecastTimeLabel(c.minutes), c.label) << c.iso;
    }
}

} // namespace
