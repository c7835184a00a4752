#include "model/citytable.h"
#include "view/projection.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// The sample table ships beside the pictures; found from this file's place in the tree.
std::string SampleCityFilePath() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "res" /
            "citys.cty")
        .string();
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SampleCities : public ::testing::Test {
protected:
    void SetUp() override { ResetCityTable(); }
    void TearDown() override { ResetCityTable(); }
};

TEST_F(SampleCities, IsACityFileThatTheProgramWouldWriteItself) {
    const std::string bytes = ReadBytes(SampleCityFilePath());
    ASSERT_FALSE(bytes.empty());
    int dropped = -1;
    ASSERT_EQ(ReadCityText(bytes, &dropped), 0);
    EXPECT_EQ(dropped, 0);
    EXPECT_GE(g_cityCount, 35);
    EXPECT_LE(g_cityCount, 45);
    // Sorted, fixed columns, CR LF: writing the table back gives the same bytes.
    EXPECT_EQ(CityFileText(), bytes);
    for (int i = 0; i < g_cityCount; ++i) {
        const CityFields city = ParseCityLine(g_cityLines[i]);
        EXPECT_EQ(FormatCityLine(city), g_cityLines[i]);
        EXPECT_EQ(city.marker, 1) << city.name;
        EXPECT_EQ(city.display, 1) << city.name;
        EXPECT_FALSE(city.name.empty());
    }
}

TEST_F(SampleCities, EveryCityLiesOnItsCoastOfTheMap) {
    ASSERT_EQ(ReadCityFile(SampleCityFilePath()), 0);
    const QImage map = QImage(":/pictures/map.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(map.size(), QSize(1024, 768));
    auto isLand = [](QRgb c) { return qGreen(c) > 2 * qBlue(c) && qGreen(c) > 64; };
    auto isSea = [](QRgb c) { return qBlue(c) > 2 * qGreen(c) && qBlue(c) > 64; };
    // A coastal city is within a few pixels of both land and sea, whichever side of the
    // coast line its point falls on.
    constexpr int kReach = 6;
    for (int i = 0; i < g_cityCount; ++i) {
        const CityFields city = ParseCityLine(g_cityLines[i]);
        const int x = projection::LongitudeToX(city.longitude, false);
        const int y = projection::LatitudeToY(city.latitude, false);
        ASSERT_TRUE(x - kReach >= 27 && x + kReach < 997 && y - kReach >= 27 && y + kReach < 741)
            << city.name << " lies outside the map";
        bool land = false, sea = false;
        for (int dy = -kReach; dy <= kReach; ++dy) {
            for (int dx = -kReach; dx <= kReach; ++dx) {
                const QRgb c = map.pixel(x + dx, y + dy);
                land = land || isLand(c);
                sea = sea || isSea(c);
            }
        }
        EXPECT_TRUE(land && sea) << city.name << " at " << x << "," << y;
    }
}

} // namespace
