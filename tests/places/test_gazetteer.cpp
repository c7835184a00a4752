#include "places/gazetteer.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(Gazetteer, TheBuiltInOneHoldsTheWholeSource) {
    const Gazetteer& g = Gazetteer::BuiltIn();
    ASSERT_TRUE(g.Valid());
    EXPECT_GT(g.PlaceCount(), 130000u);
    EXPECT_EQ(g.States().size(), 56u); // 50 states, DC and five territories
    EXPECT_GT(g.Countries().size(), 240u);
    EXPECT_GT(g.ZipCount(), 30000u);
    ASSERT_NE(g.StateByCode("pr"), nullptr);
    EXPECT_EQ(g.StateByCode("PR")->country, "PR");
    EXPECT_EQ(g.StateByName("district of columbia")->code, "DC");
    EXPECT_EQ(g.StateByCode("PW"), nullptr); // Palau is a country of its own
    EXPECT_EQ(g.CountryByName("United States")->code, "US");
    EXPECT_EQ(g.CountryByName("CÔTE D'IVOIRE")->code, "CI");
    EXPECT_TRUE(g.InUnitedStates("GU"));
    EXPECT_FALSE(g.InUnitedStates("MX"));
}

TEST(Gazetteer, NamesFoldToLowerCaseAscii) {
    const Gazetteer& g = Gazetteer::BuiltIn();
    EXPECT_EQ(g.Fold("  Mayagüez  "), "mayaguez");
    EXPECT_EQ(g.Fold("SÃO  PAULO"), "sao paulo");
    EXPECT_EQ(g.Fold("Straße"), "strasse");
    EXPECT_EQ(g.Fold("Łódź"), "lodz");
    EXPECT_EQ(g.Fold("Hà Nội"), "ha noi");
    EXPECT_EQ(g.Fold("Kapaʻa"), "kapa'a");
    EXPECT_EQ(g.Fold("Port-au-Prince"), "port au prince");
    EXPECT_EQ(g.Fold("St. Augustine"), "saint augustine");
    EXPECT_EQ(g.Fold("FT MYERS"), "fort myers");
    EXPECT_EQ(g.Fold("Mt. Dora"), "mount dora");
    EXPECT_EQ(g.Fold("Stuart"), "stuart");
    EXPECT_EQ(g.Fold(" - "), "");
    EXPECT_EQ(g.Fold("\xff"
                     "ab"),
              "\xff"
              "ab"); // not UTF-8: kept
}

TEST(Gazetteer, EveryPlaceOfANameIsFoundWhereverItsBlockEnds) {
    const Gazetteer& g = Gazetteer::BuiltIn();
    std::map<std::string, std::size_t> counts;
    std::size_t places = 0;
    g.ForEachPlace([&](Place&& place) {
        ++counts[g.Fold(place.name)];
        ++places;
    });
    EXPECT_EQ(places, g.PlaceCount());
    // Every name that more than one place has, and a sample of the others.
    std::size_t checked = 0;
    std::size_t n = 0;
    for (const auto& [key, count] : counts) {
        if (count < 2 && ++n % 97 != 0)
            continue;
        const std::vector<Place> found = g.FindFolded(key);
        ASSERT_EQ(found.size(), count) << key;
        for (std::size_t i = 1; i < found.size(); ++i)
            EXPECT_GE(found[i - 1].population, found[i].population) << key;
        ++checked;
    }
    EXPECT_GT(checked, 5000u);
    EXPECT_EQ(counts.at("san juan"), 27u);
    EXPECT_TRUE(g.FindFolded("").empty());
    EXPECT_TRUE(g.FindFolded("zzzzzzzzzz").empty());
    EXPECT_TRUE(g.FindFolded("\x01").empty());
}

TEST(Gazetteer, ABrokenImageHoldsNothing) {
    for (const std::string& bytes :
         {std::string(), std::string("GZT1"), std::string("GZT1\xff\xff\xff\x7f", 8),
          std::string(BuiltInGazetteerBytes().substr(0, 1000))}) {
        const Gazetteer g(bytes);
        EXPECT_TRUE(g.FindFolded("key west").empty());
        EXPECT_FALSE(g.FindZip("33040").has_value());
    }
}

} // namespace
