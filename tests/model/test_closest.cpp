#include "model/citytable.h"
#include "model/closest.h"
#include "model/distance.h"
#include "model/stormutil.h"
#include "model/trackloaders.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string City(const char* name, double longitude, double latitude) {
    CityFields city;
    city.name = name;
    city.longitude = longitude;
    city.latitude = latitude;
    city.marker = 1;
    city.display = 1;
    return FormatCityLine(city);
}

class ClosestTest : public ::testing::Test {
protected:
    void SetUp() override {
        CStormUtil util;
        const double positions[][2] = {{24.0, 76.0}, {25.5, 80.3}, {28.0, 84.0}, {29.6, 91.5}};
        for (const auto& p : positions) {
            CoordInfo* r = util.AppendRecord(&m_track);
            r->latitude = p[0];
            r->longitude = p[1];
            SetText(r->dateText, "08/24/92");
            SetText(r->timeText, "9:05");
        }
    }
    void TearDown() override { FreeTrack(&m_track); }

    CoordInfo* m_track = nullptr;
};

TEST_F(ClosestTest, NearestFirstByTheMapsDistance) {
    const std::vector<std::string> cities = {City("New Orleans", 90.07, 29.95),
                                             City("Miami", 80.2, 25.8), City("Tampa", 82.46, 27.95),
                                             City("Nassau", 77.35, 25.06)};
    const std::vector<CityApproach> a = FindClosestApproaches(m_track, cities);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].name, "Miami");
    EXPECT_EQ(a[0].report, 2);
    EXPECT_DOUBLE_EQ(a[0].distance, GreatCircleMiles(25.8, 80.2, 25.5, 80.3));
    // New Orleans 89.1 miles, Tampa 94.0, Nassau 112.1.
    const std::pair<const char*, int> order[] = {{"New Orleans", 4}, {"Tampa", 3}, {"Nassau", 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i + 1].name, order[i].first);
        EXPECT_EQ(a[i + 1].report, order[i].second);
        EXPECT_LT(a[i].distance, a[i + 1].distance);
    }
    EXPECT_EQ(a[2].record->latitude, 28.0);
}

TEST_F(ClosestTest, EqualDistancesKeepTableOrderAndTheEarlierReport) {
    // Two cities one degree either side of report 1.
    const std::vector<std::string> cities = {City("East", 75.0, 24.0), City("West", 77.0, 24.0)};
    const std::vector<CityApproach> a = FindClosestApproaches(m_track, cities);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].name, "East");
    EXPECT_EQ(a[1].name, "West");
    EXPECT_EQ(a[0].distance, a[1].distance);
}

TEST_F(ClosestTest, TableShowsWholeMilesCutAsTheProgramCuts) {
    const std::vector<CityApproach> a =
        FindClosestApproaches(m_track, {City("Miami", 80.2, 25.8)}); // 21.6 miles
    EXPECT_EQ(FormatClosestApproaches(a),
              "CITY                       MILES  REPORT  DATE      TIME\n"
              "Miami                          21       2  08/24/92  9:05 A.M.\n");
}

TEST_F(ClosestTest, AndrewsLandfallIsNineteenMilesFromMiami) {
    // Miami as the sample city file places it; report 2 is the landfall, 25.5 N 80.3 W.
    const std::vector<CityApproach> a =
        FindClosestApproaches(m_track, {City("Miami", 80.19, 25.77)});
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NEAR(a[0].distance, 19.9, 0.05);
    EXPECT_NE(FormatClosestApproaches(a).find("Miami                          19       2"),
              std::string::npos);
}

TEST(Closest, AnEmptyTrackHasNoApproaches) {
    EXPECT_TRUE(FindClosestApproaches(nullptr, {City("Miami", 80.2, 25.8)}).empty());
}

TEST(Closest, CityLinesComeFromAnyPath) {
    const std::string path = testing::TempDir() + "cities-closest.cty";
    {
        std::ofstream out(path, std::ios::binary);
        out << "[citys]\r\n"
            << City("Miami", 80.2, 25.8) << City("Key West", 81.8, 24.55)
            << "[end citys]\r\nignored\r\n";
    }
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(LoadCityLines(path, &lines, &error)) << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(ParseCityLine(lines[0]).name, "Key West"); // the table is sorted by name
    std::ofstream(path, std::ios::binary) << "not a city file\n";
    EXPECT_FALSE(LoadCityLines(path, &lines, &error));
    EXPECT_EQ(error, path + ": not a city file (its first line lacks [citys])");
    ResetCityTable();
}

} // namespace
