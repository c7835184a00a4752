#include "model/coordinfo.h"
#include "model/stormtype.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct WindBandCase {
    const char* name;
    int mph;
    int stormType;
};

class WindBand : public ::testing::TestWithParam<WindBandCase> {};

TEST_P(WindBand, GivesTheTypeWhoseBandHoldsTheWind) {
    EXPECT_EQ(StormTypeForWind(GetParam().mph), GetParam().stormType);
}

INSTANTIATE_TEST_SUITE_P(Borders, WindBand,
                         ::testing::Values(WindBandCase{"Negative", -5, kTropicalDepression},
                                           WindBandCase{"Unknown", 0, kTropicalDepression},
                                           WindBandCase{"DepressionTop", 38, kTropicalDepression},
                                           WindBandCase{"StormBottom", 39, kTropicalStorm},
                                           WindBandCase{"StormTop", 73, kTropicalStorm},
                                           WindBandCase{"HurricaneBottom", 74, kHurricane},
                                           WindBandCase{"Strong", 500, kHurricane}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindBand, ConstantsAreTheBandsTops) {
    EXPECT_EQ(kDepressionMaxWind, 38);
    EXPECT_EQ(kTropicalStormMaxWind, 73);
}

struct NameCase {
    const char* name;
    int value;
    const char* expected; // null: the caller's unknown text
};

class StormTypeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(StormTypeNames, NameTheThreeTypesAndNothingElse) {
    const NameCase& c = GetParam();
    EXPECT_STREQ(StormTypeName(c.value, "?"), c.expected ? c.expected : "?");
    EXPECT_STREQ(StormTypeName(c.value), c.expected ? c.expected : "");
}

INSTANTIATE_TEST_SUITE_P(Codes, StormTypeNames,
                         ::testing::Values(NameCase{"Depression", 0, "Tropical Depression"},
                                           NameCase{"Storm", 1, "Tropical Storm"},
                                           NameCase{"Hurricane", 2, "Hurricane"},
                                           NameCase{"Below", -1, nullptr},
                                           NameCase{"Above", 3, nullptr},
                                           NameCase{"Far", 32767, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

class CompassNameLookup : public ::testing::TestWithParam<NameCase> {};

TEST_P(CompassNameLookup, ReadsOnlyInsideTheTable) {
    const NameCase& c = GetParam();
    EXPECT_STREQ(CompassName(c.value, nullptr), c.expected);
    EXPECT_STREQ(CompassName(c.value), c.expected ? c.expected : "");
}

INSTANTIATE_TEST_SUITE_P(Directions, CompassNameLookup,
                         ::testing::Values(NameCase{"Unknown", 0, "UNKNOWN"},
                                           NameCase{"North", 1, "N"}, NameCase{"South", 9, "S"},
                                           NameCase{"Last", 16, "NNW"},
                                           NameCase{"Below", -1, nullptr},
                                           NameCase{"Above", 17, nullptr},
                                           NameCase{"Far", -32768, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompassNameLookup, EveryDirectionIsItsTableEntry) {
    for (int d = 0; d < static_cast<int>(compassNames.size()); ++d)
        EXPECT_EQ(CompassName(d), compassNames[static_cast<std::size_t>(d)]) << d;
}

} // namespace
