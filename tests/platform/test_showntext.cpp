// Texts that could show as another, in the UTF-8 form the tool prints and the
// UTF-16 form of the window's captions: the same characters, the same form.
#include "platform/shownname.h"
#include "platform/showntext.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace {

struct ShownCase {
    const char* what;
    std::string text;
    std::string shown;
};

TEST(ShownText, ShowsWhatSteersTheTextAsItsCodePoint) {
    const ShownCase cases[] = {
        {"plain", "ANDREW 1992", "ANDREW 1992"},
        {"right-to-left override", "storm\u202Ewlg.exe", "storm<U+202E>wlg.exe"},
        {"isolates and marks", "a\u2066b\u2069c\u200Fd\u061Ce",
         "a<U+2066>b<U+2069>c<U+200F>d<U+061C>e"},
        {"line separator", "a\u2028b", "a<U+2028>b"},
        {"controls", "\x1b[2J\x7f\xc2\x9b", "<U+001B>[2J<U+007F><U+009B>"},
        {"letters of every length", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8c\x80",
         "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8c\x80"},
        {"bytes that are not UTF-8", "\xff\xe2\x80 \xed\xa0\x80", "\xff\xe2\x80 \xed\xa0\x80"},
        {"an override cut short", "x\xe2\x80", "x\xe2\x80"},
    };
    for (const ShownCase& c : cases) {
        EXPECT_EQ(ShownText(c.text), c.shown) << c.what;
        if (c.what != std::string("bytes that are not UTF-8") &&
            c.what != std::string("an override cut short")) {
            EXPECT_EQ(ShownName(QString::fromStdString(c.text)).toStdString(), c.shown) << c.what;
        }
    }
}

} // namespace
