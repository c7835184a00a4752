#include "io/jsontext.h"

#include "io/charset.h"

#include <cstdio>

namespace {

std::string Quote(std::string_view text, bool cp1252) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F || (cp1252 && u > 0x7F)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x",
                          static_cast<unsigned>(cp1252 ? Cp1252CodePoint(u) : u));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::string JsonQuote(std::string_view utf8) {
    return Quote(Utf8OrCp1252(utf8), false);
}

std::string JsonQuoteCp1252(std::string_view text) {
    return Quote(text, true);
}
