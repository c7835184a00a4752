#include "model/citytable.h"
#include "tests/model/testsupport.h"

#include <gtest/gtest.h>

namespace {

std::string Line(const char* name, double lon, double lat, int marker = 1, int display = 1) {
    return FormatCityLine({name, lon, lat, marker, display});
}

class CityTable : public ::testing::Test {
protected:
    void SetUp() override { ResetCityTable(); }
    void TearDown() override { ResetCityTable(); }
    std::vector<std::string> Used() const {
        return std::vector<std::string>(g_cityLines.begin(), g_cityLines.begin() + g_cityCount);
    }
};

TEST_F(CityTable, StartsWithFiftyZLettersInEverySlot) {
    EXPECT_EQ(g_cityCount, 0);
    for (const std::string& slot : g_cityLines)
        EXPECT_EQ(slot, std::string(50, 'Z'));
}

TEST_F(CityTable, FormatsTheFixedColumns) {
    const std::string miami = Line("Miami", 80.2, 25.8);
    EXPECT_EQ(miami, "Miami                    80.20     25.80     1         1         \n");
    EXPECT_EQ(miami.size(), 66u);
    const CityFields back = ParseCityLine(miami);
    EXPECT_EQ(back.name, "Miami");
    EXPECT_DOUBLE_EQ(back.longitude, 80.2);
    EXPECT_DOUBLE_EQ(back.latitude, 25.8);
    EXPECT_EQ(back.marker, 1);
    EXPECT_EQ(back.display, 1);
}

TEST_F(CityTable, ParsesShortAndOddLines) {
    struct Case {
        const char* line;
        const char* name;
        double lon, lat;
        int marker, display;
    };
    const Case cases[] = {
        {"\n", "", 0, 0, 0, 0},
        {"  Key West\r\n", "Key West", 0, 0, 0, 0},
        {"New Orleans              90.07", "New Orleans", 90.07, 0, 0, 0},
        {"Tampa                    82.46     27.95     0         1\r\n", "Tampa", 82.46, 27.95, 0,
         1},
        {"Odd                      abc       1x        9z        1\n", "Odd", 0, 1, 9, 1},
    };
    for (const Case& c : cases) {
        const CityFields city = ParseCityLine(c.line);
        EXPECT_EQ(city.name, c.name) << c.line;
        EXPECT_DOUBLE_EQ(city.longitude, c.lon) << c.line;
        EXPECT_DOUBLE_EQ(city.latitude, c.lat) << c.line;
        EXPECT_EQ(city.marker, c.marker) << c.line;
        EXPECT_EQ(city.display, c.display) << c.line;
    }
}

TEST_F(CityTable, EmptyTableIsTheTwoMarkerLines) {
    EXPECT_EQ(CityFileText(), "[citys]\r\n[end citys]\r\n");
    g_cityCount = 3; // stale lines are not read back as cities
    ResetCityTable();
    ASSERT_EQ(ReadCityText(CityFileText()), 0);
    EXPECT_EQ(g_cityCount, 0);
    EXPECT_EQ(g_cityLines[0], std::string(31, 'Z'));
}

TEST_F(CityTable, ReadSortsCaseInsensitivelyAndWriteReadIsStable) {
    const std::string text = "[citys]\r\n" + Line("Boston", 71.06, 42.36) +
                             Line("atlanta", 84.39, 33.75) + Line("Miami", 80.2, 25.8) +
                             "[end citys]\r\n";
    ASSERT_EQ(ReadCityText(text), 0);
    ASSERT_EQ(g_cityCount, 3);
    EXPECT_EQ(ParseCityLine(g_cityLines[0]).name, "atlanta");
    EXPECT_EQ(ParseCityLine(g_cityLines[1]).name, "Boston");
    EXPECT_EQ(ParseCityLine(g_cityLines[2]).name, "Miami");
    EXPECT_EQ(g_cityLines[3], std::string(31, 'Z'));
    const std::vector<std::string> before = Used();
    const std::string written = CityFileText();
    ResetCityTable();
    ASSERT_EQ(ReadCityText(written), 0);
    EXPECT_EQ(Used(), before);
    EXPECT_EQ(CityFileText(), written);
}

TEST_F(CityTable, ReaderRefusesFilesThatAreNotCityFiles) {
    ASSERT_EQ(ReadCityText("[citys]\n" + Line("Miami", 80.2, 25.8)), 0);
    const std::vector<std::string> before = Used();
    EXPECT_EQ(ReadCityText(""), -1);
    EXPECT_EQ(ReadCityText("cities\n" + Line("Tampa", 1, 2)), -1);
    EXPECT_EQ(g_cityCount, 1);
    EXPECT_EQ(Used(), before);
}

TEST_F(CityTable, LinesAfterTheEndMarkerAreIgnored) {
    ASSERT_EQ(ReadCityText("xx [citys] xx\n" + Line("Miami", 80.2, 25.8) + "--[end citys]--\n" +
                           Line("Tampa", 82.46, 27.95)),
              0);
    EXPECT_EQ(g_cityCount, 1);
    EXPECT_EQ(CityFileText(),
              "[citys]\r\n" + Line("Miami", 80.2, 25.8).substr(0, 65) + "\r\n[end citys]\r\n");
}

TEST_F(CityTable, MissingEndMarkerAndMissingNewline) {
    ASSERT_EQ(ReadCityText("[citys]\n\n" + Line("Miami", 80.2, 25.8) + "Tampa"), 0);
    ASSERT_EQ(g_cityCount, 3);
    EXPECT_EQ(g_cityLines[0], "\n"); // a blank line is a city with an empty name
    EXPECT_EQ(g_cityLines[2], "Tampa\n");
    const std::string text = CityFileText();
    EXPECT_NE(text.find("Tampa\r\n[end citys]\r\n"), std::string::npos) << text;
}

TEST_F(CityTable, AtMostOneHundredLinesAreKept) {
    std::string text = "[citys]\n";
    for (int i = 0; i < 130; ++i)
        text += Line(("City" + std::to_string(1000 + i)).c_str(), i, i);
    int dropped = -1;
    ASSERT_EQ(ReadCityText(text, &dropped), 0);
    EXPECT_EQ(g_cityCount, 100);
    EXPECT_EQ(dropped, 30);
    EXPECT_EQ(ParseCityLine(g_cityLines[0]).name, "City1000");
    EXPECT_EQ(ParseCityLine(g_cityLines[99]).name, "City1099");
}

TEST_F(CityTable, LinesThatSortAboveZStayInTheUsedSlots) {
    const std::string text = "[citys]\n" + Line("\xC9vora", 1, 1) + Line("~Tilde", 2, 2) +
                             Line("Zzzzzzzzzzzzzzzzzzzzzzzzz", 3, 3) + Line("Apalachicola", 4, 4);
    ASSERT_EQ(ReadCityText(text), 0);
    ASSERT_EQ(g_cityCount, 4);
    EXPECT_EQ(ParseCityLine(g_cityLines[0]).name, "Apalachicola");
    EXPECT_EQ(ParseCityLine(g_cityLines[1]).name, "Zzzzzzzzzzzzzzzzzzzzzzzzz");
    EXPECT_EQ(ParseCityLine(g_cityLines[2]).name, "~Tilde");
    EXPECT_EQ(ParseCityLine(g_cityLines[3]).name, "\xC9vora");
    for (int i = 4; i < kCitySlots; ++i)
        EXPECT_EQ(g_cityLines[static_cast<std::size_t>(i)], std::string(31, 'Z'));
}

TEST_F(CityTable, ACountedEmptySlotSortsBehindEveryCity) {
    // The slot New counts before a city is typed into it keeps its place last.
    g_cityLines[0] = Line("\xC9vora", 1, 1);
    g_cityLines[1] = Line("~Tilde", 2, 2);
    g_cityLines[2] = kEmptyCitySlot;
    g_cityLines[3] = Line("Miami", 3, 3);
    g_cityCount = 4;
    SortCityTable();
    EXPECT_EQ(Used(), (std::vector<std::string>{Line("Miami", 3, 3), Line("~Tilde", 2, 2),
                                                Line("\xC9vora", 1, 1), kEmptyCitySlot}));
}

TEST_F(CityTable, ALongLineIsOneCityAndWritesBackWhole) {
    const std::string longLine = Line("Miami", 80.2, 25.8).substr(0, 65) + std::string(40, '#');
    ASSERT_EQ(ReadCityText("[citys]\r\n" + longLine + "\r\n[end citys]\r\n"), 0);
    EXPECT_EQ(g_cityCount, 1);
    EXPECT_EQ(g_cityLines[0], longLine + "\n");
    EXPECT_EQ(CityFileText(), "[citys]\r\n" + longLine + "\r\n[end citys]\r\n");
}

TEST_F(CityTable, CompareCityLinesIsACaseBlindPrefixComparison) {
    EXPECT_LT(CompareCityLines("atlanta", "Boston"), 0);
    EXPECT_GT(CompareCityLines("Boston", "atlanta"), 0);
    EXPECT_EQ(CompareCityLines("MIAMI", "miami"), 0);
    EXPECT_EQ(CompareCityLines("Mia", "Miami"), 0); // only the length of a counts
    EXPECT_GT(CompareCityLines("Miami", "Mia"), 0); // the end of b is lowest
    EXPECT_LT(CompareCityLines("Miami", std::string(31, 'Z')), 0);
    EXPECT_LT(CompareCityLines(" Key", "A"), 0);
}

TEST_F(CityTable, FilesOnDiskUseCrLfAndAreWrittenAtomically) {
    TempDir dir;
    ScopedCurrentDir cd(dir.Root());
    EXPECT_EQ(ReadCityFile(), -1); // no file yet: the table stays
    EXPECT_EQ(g_cityLines[0], std::string(50, 'Z'));
    ASSERT_EQ(ReadCityText("[citys]\n" + Line("Miami", 80.2, 25.8)), 0);
    ASSERT_EQ(WriteCityFile(), 0);
    EXPECT_EQ(ReadFileBytes(dir.Path("citys.cty")),
              "[citys]\r\n" + Line("Miami", 80.2, 25.8).substr(0, 65) + "\r\n[end citys]\r\n");
    ResetCityTable();
    ASSERT_EQ(ReadCityFile(), 0);
    EXPECT_EQ(g_cityCount, 1);
    // A folder in the way of the file: the write fails and says so.
    std::string error;
    std::filesystem::create_directory(dir.Path("blocked.cty"));
    EXPECT_EQ(WriteCityFile(dir.Path("blocked.cty"), &error), -1);
    EXPECT_FALSE(error.empty());
}

} // namespace
