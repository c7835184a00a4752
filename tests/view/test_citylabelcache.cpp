#include "model/citytable.h"
#include "view/citylabelcache.h"

#include <gtest/gtest.h>

namespace {

std::string Line(const char* name, int marker) {
    return FormatCityLine({name, 80.0, 25.0, marker, 1});
}

TEST(CityLabelCache, LabelsCarryTheMarkerAndFollowEachChangeOfTheLine) {
    CCityLabelCache cache;
    EXPECT_EQ(cache.Parsed(2, Line("Tampa", 0)).label, "Tampa");
    const CCityLabelCache::Entry& miami = cache.Parsed(0, Line("Miami", 1));
    EXPECT_EQ(miami.label, "O Miami");
    EXPECT_EQ(miami.fields.longitude, 80.0);
    // The same line again is the same entry; a changed line is parsed anew.
    EXPECT_EQ(&cache.Parsed(0, Line("Miami", 1)), &miami);
    EXPECT_EQ(cache.Parsed(0, Line("Miami", 0)).label, "Miami");
    EXPECT_EQ(cache.Parsed(0, Line("Key West", 1)).label, "O Key West");
    EXPECT_EQ(cache.Parsed(2, Line("Tampa", 0)).label, "Tampa");
}

} // namespace
