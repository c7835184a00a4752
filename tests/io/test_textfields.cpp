#include "io/textfields.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(TextFields, SplitCommaFieldsTrimsBlanksAndKeepsEmptyFields) {
    struct Row {
        std::string line;
        std::vector<std::string_view> fields;
    };
    const Row rows[] = {
        {"", {""}},
        {"one", {"one"}},
        {"AL041992,            ANDREW,     60,", {"AL041992", "ANDREW", "60", ""}},
        {" a b ,\t c\t,", {"a b", "c", ""}},
        {",,", {"", "", ""}},
        {"   ", {""}},
        {"x, , y", {"x", "", "y"}},
    };
    std::vector<std::string_view> fields;
    for (const Row& row : rows) {
        SplitCommaFields(row.line, &fields);
        EXPECT_EQ(fields, row.fields) << '"' << row.line << '"';
    }
}

TEST(TextFields, SplitBlankFieldsSkipsRunsOfBlanksAndTabs) {
    EXPECT_EQ(SplitBlankFields(""), std::vector<std::string_view>{});
    EXPECT_EQ(SplitBlankFields(" \t "), std::vector<std::string_view>{});
    EXPECT_EQ(SplitBlankFields("  25.8N  82.7W\t\tAT 25 KT "),
              (std::vector<std::string_view>{"25.8N", "82.7W", "AT", "25", "KT"}));
}

TEST(TextFields, ParseHemisphereReadsDegreesAndTheirSide) {
    struct Row {
        const char* text;
        bool ok;
        double degrees;
    };
    // Latitudes: N positive, S negative, at most 90.
    const Row rows[] = {
        {"28.0N", true, 28.0}, {"15.5S", true, -15.5}, {"90.0N", true, 90.0}, {"0S", true, 0.0},
        {"90.1N", false, 0},   {"-5.0N", false, 0},    {"5.0E", false, 0},    {"N", false, 0},
        {"5.0", false, 0},     {"5.0 N", false, 0},    {"", false, 0},
    };
    for (const Row& row : rows) {
        double degrees = 0;
        EXPECT_EQ(ParseHemisphere(row.text, 'N', 'S', 90.0, &degrees), row.ok) << row.text;
        if (row.ok) {
            EXPECT_EQ(degrees, row.degrees) << row.text;
        }
    }
}

TEST(TextFields, EqualNoCaseIgnoresOnlyTheCaseOfLetters) {
    EXPECT_TRUE(EqualNoCase("Fort Myers", "fORT mYERS"));
    EXPECT_TRUE(EqualNoCase("", ""));
    EXPECT_FALSE(EqualNoCase("Miami", "Miami "));
    EXPECT_FALSE(EqualNoCase("kt", "k t"));
    EXPECT_FALSE(EqualNoCase("caf\xc3\xa9", "CAF\xc3\x89")); // bytes beyond ASCII stay as they are
}
