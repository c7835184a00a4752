#include "tracks/units.h"

#include <gtest/gtest.h>

TEST(WindUnit, ConvertsKnotsAndMphAndKeepsAMissingWind) {
    struct Row {
        int wind;
        WindUnit unit;
        int fromKnots;
        int fromMph;
    };
    const Row rows[] = {
        {135, WindUnit::Knots, 135, 117}, {135, WindUnit::Mph, 155, 135},
        {135, WindUnit::Kmh, 250, 217},   {64, WindUnit::Mph, 74, 64},
        {0, WindUnit::Kmh, 0, 0},         {-1, WindUnit::Mph, -1, -1},
        {-999, WindUnit::Kmh, -1, -1608},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(WindFromKnots(row.wind, row.unit), row.fromKnots) << row.wind;
        EXPECT_EQ(WindFromMph(row.wind, row.unit), row.fromMph) << row.wind;
    }
}

TEST(WindUnit, NamesAndKeys) {
    WindUnit unit = WindUnit::Knots;
    EXPECT_TRUE(ParseWindUnit("MPH", &unit));
    EXPECT_EQ(unit, WindUnit::Mph);
    EXPECT_TRUE(ParseWindUnit("kmh", &unit));
    EXPECT_EQ(unit, WindUnit::Kmh);
    EXPECT_FALSE(ParseWindUnit("knots", &unit));
    EXPECT_FALSE(ParseWindUnit("", &unit));
    EXPECT_EQ(unit, WindUnit::Kmh);
    EXPECT_EQ(WindKey("wind", WindUnit::Knots), "windKt");
    EXPECT_EQ(WindKey("peakWind", WindUnit::Kmh), "peakWindKmh");
    EXPECT_EQ(WindUnitHeading(WindUnit::Kmh), "KM/H");
    EXPECT_STREQ(WindUnitText(WindUnit::Mph), "mph");
}
