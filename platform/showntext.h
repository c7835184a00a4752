#pragma once

#include <string>
#include <string_view>

// Characters that would let a text show as another: those that steer the
// direction of text (U+202E RIGHT-TO-LEFT OVERRIDE, the embeddings, isolates
// and marks) and the controls (C0, DEL, C1), which a terminal obeys. The
// window and galeplot-tool show each as its code point, "<U+202E>". Qt-free,
// so that the tool's plain text uses the same rule as the window's captions.
bool SteersText(char32_t c);

// "<U+202E>"
std::string ShownCodePoint(char32_t c);

// UTF-8 text with every character that steers it shown as its code point;
// bytes that are not UTF-8 pass unchanged.
std::string ShownText(std::string_view utf8);
