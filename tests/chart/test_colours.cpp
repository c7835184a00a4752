#include "chart/chart.h"
#include "chart/palette.h"
#include "tracks/saffirsimpson.h"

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
