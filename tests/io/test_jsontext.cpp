#include "io/jsontext.h"

#include <gtest/gtest.h>

TEST(JsonText, EscapesWhatJsonCannotHoldAndReadsEightBitTextAsWindows1252) {
    struct Row {
        std::string text;
        const char* utf8;
        const char* cp1252;
    };
    const Row rows[] = {
        {"plain", "\"plain\"", "\"plain\""},
        {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\"", "\"say \\\"hi\\\" \\\\\""},
        {std::string("\x01\t\n\x1b\x7f", 5), "\"\\u0001\\u0009\\u000a\\u001b\\u007f\"",
         "\"\\u0001\\u0009\\u000a\\u001b\\u007f\""},
        {std::string(1, '\0'), "\"\\u0000\"", "\"\\u0000\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\"", "\"caf\\u00c3\\u00a9\""},
        // Text that is not UTF-8 is read as Windows-1252 for both: JSON is UTF-8.
        {"\x80\x9f\xe9", "\"\xe2\x82\xac\xc5\xb8\xc3\xa9\"", "\"\\u20ac\\u0178\\u00e9\""},
        {"Jos\xe9", "\"Jos\xc3\xa9\"", "\"Jos\\u00e9\""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(JsonQuote(row.text), row.utf8) << row.text;
        EXPECT_EQ(JsonQuoteCp1252(row.text), row.cp1252) << row.text;
    }
}
