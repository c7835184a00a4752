#include "chart/chart.h"
#include "chart/palette.h"
#include "tracks/saffirsimpson.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace chart;

TEST(ChartColours, CategoryColoursAtTheBorders) {
    struct Case {
        int wind;
        WindUnit unit;
        const char* colour;
    };
    const Case cases[] = {
        {-1, WindUnit::Knots, "#b0b0b0"},  {33, WindUnit::Knots, "#5ebaff"},
        {34, WindUnit::Knots, "#00faf4"},  {63, WindUnit::Knots, "#00faf4"},
        {64, WindUnit::Knots, "#ffffcc"},  {82, WindUnit::Knots, "#ffffcc"},
        {83, WindUnit::Knots, "#ffe775"},  {95, WindUnit::Knots, "#ffe775"},
        {96, WindUnit::Knots, "#ffc140"},  {112, WindUnit::Knots, "#ffc140"},
        {113, WindUnit::Knots, "#ff8f20"}, {136, WindUnit::Knots, "#ff8f20"},
        {137, WindUnit::Knots, "#ff6060"}, {0, WindUnit::Mph, "#b0b0b0"},
        {38, WindUnit::Mph, "#5ebaff"},    {39, WindUnit::Mph, "#00faf4"},
        {73, WindUnit::Mph, "#00faf4"},    {74, WindUnit::Mph, "#ffffcc"},
        {95, WindUnit::Mph, "#ffffcc"},    {96, WindUnit::Mph, "#ffe775"},
        {110, WindUnit::Mph, "#ffe775"},   {111, WindUnit::Mph, "#ffc140"},
        {129, WindUnit::Mph, "#ffc140"},   {130, WindUnit::Mph, "#ff8f20"},
        {156, WindUnit::Mph, "#ff8f20"},   {157, WindUnit::Mph, "#ff6060"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CategoryColour(CategoryOf(c.wind, c.unit)).name().toStdString(), c.colour)
            << c.wind << (c.unit == WindUnit::Knots ? " kt" : " mph");
    // 64 kt is a category 1 hurricane, but a storm file holds it as 74 mph rounded
    // from 73.6: one band up is right there; 83 kt (95.5 mph) is stored as 96 mph,
    // which the mph bands put in category 2, as its knots do.
    EXPECT_EQ(CategoryForMph(96), StormCategory::Category2);
    EXPECT_EQ(CategoryRange(StormCategory::Category2, WindUnit::Knots), "83\u201395 kt");
    EXPECT_EQ(CategoryRange(StormCategory::TropicalDepression, WindUnit::Mph), "< 39 mph");
}

TEST(ChartColours, TrackColoursStayClearOfLandAndSea) {
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
    };
    for (int c = static_cast<int>(StormCategory::TropicalDepression);
         c <= static_cast<int>(StormCategory::Category5); ++c) {
        const QColor colour = CategoryColour(static_cast<StormCategory>(c));
        for (const QColor& ground : {kLandColour, kSeaColour})
            EXPECT_GT(distance(colour, ground), 150) << c;
    }
}

TEST(ChartStages, EveryStageThatIsNoTropicalCycloneIsDrawnAsSuch) {
    // IBTrACS writes ET for extratropical and DS for a disturbance.
    for (const char* code : {"EX", "ET", "SD", "SS", "LO", "WV", "DB", "DS"})
        EXPECT_TRUE(chart::IsNonTropical(code)) << code;
    for (const char* code : {"TD", "TS", "HU", "MX", "NR", ""})
        EXPECT_FALSE(chart::IsNonTropical(code)) << code;
}

TEST(ChartStages, AStormFilesTrackShowsItsOwnMilesPerHour) {
    // Two advisory records: 95 mph (82.6 kt, a category 1 hurricane, which a
    // whole knot would turn into 83 kt and category 2) and a record whose
    // clock cannot be read.
    ChartStorm records;
    records.storm.name = "ANDREW";
    records.storm.year = 1992;
    for (const double longitude : {-75.0, -80.0}) {
        BestTrackFix fix;
        fix.latitude = 25;
        fix.longitude = longitude;
        fix.windKnots = 83;
        fix.time = FixTimeOf(1992, 8, 24, 0, 0);
        records.storm.fixes.push_back(fix);
    }
    records.records = {{95, true}, {95, false}};
    ChartContent content;
    content.storms.push_back(records);
    content.region = GeoRegion{-85, -70, 20, 30};
    const CChart chart(content);
    EXPECT_EQ(chart.Title(), "Hurricane ANDREW 1992");
    // No date range with an end that has no time.
    EXPECT_EQ(chart.Subtitle(), "peak wind 95 mph (83 kt)");
    QImage image(content.width, content.height, QImage::Format_ARGB32);
    QPainter painter(&image);
    chart.Paint(painter);
    painter.end();
    const QPointF middle = chart.Frame().ToPixel(-77.5, 25);
    EXPECT_EQ(image.pixelColor(middle.toPoint()).name().toStdString(),
              CategoryColour(StormCategory::Category1).name().toStdString());
}
