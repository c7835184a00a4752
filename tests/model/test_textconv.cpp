#include "model/textconv.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

TEST(TextConv, ToIntFollowsTheRuntimeConversion) {
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  7abc", 7},
        {"-12", -12},
        {"+5", 5},
        {"", 0},
        {"x1", 0},
        {"\t 3\r", 3},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
        {"1 2", 1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ToInt(text), expected) << text;
}

TEST(TextConv, ToDoubleStopsAtFirstForeignCharacter) {
    const std::pair<const char*, double> cases[] = {
        {"25.5", 25.5},
        {" 80.3W", 80.3},
        {"-1e2", -100.0},
        {"", 0.0},
        {"abc", 0.0},
        {"27.25\r", 27.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"+7", 7.0},
        {"1e", 1.0},
        {"2e+", 2.0},
        {"3E-1x", 0.3},
        // Decimal only: the words and the hexadecimal form of a newer C
        // library are text that does not fit, so they read as 0 or stop early.
        {"nan", 0.0},
        {"-inf", 0.0},
        {"INFINITY", 0.0},
        {"0x1A", 0.0},
        {"0x1p4", 0.0},
        {"12nan", 12.0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(ToDouble(text), expected) << text;
}

TEST(TextConv, DecimalPointIgnoresProcessLocale) {
    // A desktop session may run under a locale with a decimal comma.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_DOUBLE_EQ(ToDouble("25.5"), 25.5);
    EXPECT_EQ(FormatFixed(80.2, 2), "80.20");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(TextConv, FormatFixedRoundsLikePrintf) {
    EXPECT_EQ(FormatFixed(80.2, 2), "80.20");
    EXPECT_EQ(FormatFixed(-0.005, 2), "-0.01");
    EXPECT_EQ(FormatFixed(1234567.891, 2), "1234567.89");
}

TEST(TextConv, SplitLinesAcceptsCrLfAndLf) {
    const std::pair<const char*, std::vector<std::string_view>> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"\n\n", {"", ""}},
        {"a\r\r\n", {"a\r"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SplitLines(text), expected) << text;
}

} // namespace
