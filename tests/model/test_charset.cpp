#include "io/charset.h"
#include "model/citytable.h"

#include <gtest/gtest.h>

TEST(Charset, Windows1252DecodesEveryByte) {
    EXPECT_EQ(Cp1252ToUtf8("S\xe3o Tom\xe9"), "S\u00e3o Tom\u00e9");
    EXPECT_EQ(Cp1252ToUtf8("\x80 \x9f \x8a"), "\u20ac \u0178 \u0160");
    // The five unassigned codes stay what they were, as control characters.
    EXPECT_EQ(Cp1252ToUtf8("\x81\x8d\x8f\x90\x9d"), "\u0081\u008d\u008f\u0090\u009d");
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string back;
    ASSERT_TRUE(Utf8ToCp1252(Cp1252ToUtf8(all), &back));
    EXPECT_EQ(back, all) << "every byte comes back";
}

TEST(Charset, ACharacterWindows1252CannotHoldIsRefused) {
    struct Case {
        const char* text;
        const char* refused;
    };
    for (const Case& c : {Case{"\u0141\u00f3d\u017a", "\u0141"},
                          Case{"Tokyo \u6771\u4eac", "\u6771"}, Case{"bad \xff byte", "\xff"}}) {
        std::string out = "unchanged";
        std::string refused;
        EXPECT_FALSE(Utf8ToCp1252(c.text, &out, &refused)) << c.text;
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(out, "unchanged");
    }
    std::string out;
    ASSERT_TRUE(Utf8ToCp1252("\u20ac 5 S\u00e3o", &out));
    EXPECT_EQ(out, "\x80 5 S\xe3o");
}

TEST(Charset, Utf8IsCheckedAndCountedInCharacters) {
    EXPECT_TRUE(IsValidUtf8("S\u00e3o Tom\u00e9 \u6771 \U0001F300"));
    for (const char* bad : {"\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf5\x80\x80\x80", "S\xe3o"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    EXPECT_TRUE(IsAscii("Miami 80.20"));
    EXPECT_FALSE(IsAscii("S\u00e3o"));
    EXPECT_EQ(Utf8Length("\u0141\u00f3d\u017a"), 4u);
    EXPECT_EQ(Utf8Offset("\u0141\u00f3d\u017a", 2), 4u);
    EXPECT_EQ(Utf8Offset("ab", 5), 2u);
}

namespace {

class CityFileEncoding : public ::testing::Test {
protected:
    void TearDown() override { ResetCityTable(); }
};

} // namespace

TEST_F(CityFileEncoding, AUtf8FileIsReadAndWrittenBackAsUtf8InCharacterColumns) {
    const std::string tome =
        "S\u00e3o Tom\u00e9                 6.73      0.34      1         1         ";
    const std::string lodz =
        "\u0141\u00f3d\u017a                     80.20     25.80     1         1         ";
    const std::string text = "[citys]\r\n" + tome + "\r\n" + lodz + "\r\n[end citys]\r\n";
    ASSERT_EQ(ReadCityText(text), 0);
    EXPECT_TRUE(g_cityFileUtf8);
    ASSERT_EQ(g_cityCount, 2);
    const CityFields city = ParseCityLine(g_cityLines[0]);
    EXPECT_EQ(city.name, "S\u00e3o Tom\u00e9");
    EXPECT_DOUBLE_EQ(city.longitude, 6.73);
    EXPECT_DOUBLE_EQ(city.latitude, 0.34);
    EXPECT_EQ(city.display, 1);
    EXPECT_EQ(FormatCityLine(city), tome + "\n") << "padded to 25 characters, not bytes";
    EXPECT_EQ(CityNameFromTable(city.name), "S\u00e3o Tom\u00e9");
    // Sorted by its bytes, the table writes back what it read.
    EXPECT_EQ(CityFileText(), "[citys]\r\n" + tome + "\r\n" + lodz + "\r\n[end citys]\r\n");
    std::string name, refused;
    EXPECT_TRUE(CityNameToTable("\u0141\u00f3d\u017a", &name, &refused));
    EXPECT_EQ(name, "\u0141\u00f3d\u017a");
}

TEST_F(CityFileEncoding, AnEightBitFileStaysWindows1252) {
    const std::string tome =
        "S\xe3o Tom\xe9                 6.73      0.34      1         1         ";
    ASSERT_EQ(ReadCityText("[citys]\r\n" + tome + "\r\n[end citys]\r\n"), 0);
    EXPECT_FALSE(g_cityFileUtf8) << "not valid UTF-8";
    const CityFields city = ParseCityLine(g_cityLines[0]);
    EXPECT_EQ(city.name, "S\xe3o Tom\xe9");
    EXPECT_DOUBLE_EQ(city.longitude, 6.73);
    EXPECT_EQ(CityNameFromTable(city.name), "S\u00e3o Tom\u00e9");
    std::string name, refused;
    EXPECT_TRUE(CityNameToTable("Bogot\u00e1", &name, &refused));
    EXPECT_EQ(name, "Bogot\xe1");
    EXPECT_FALSE(CityNameToTable("\u0141\u00f3d\u017a", &name, &refused));
    EXPECT_EQ(refused, "\u0141");
    ASSERT_EQ(
        ReadCityText("[citys]\r\nMiami                    80.20     25.80     1         1\r\n"), 0);
    EXPECT_FALSE(g_cityFileUtf8) << "plain ASCII is the program's own 8-bit form";
}
