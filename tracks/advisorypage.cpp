#include "tracks/advisorypage.h"

#include <algorithm>
#include <cctype>

namespace {

// The position of needle in text, any case; npos when absent.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0) {
    const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                needle.begin(), needle.end(), [](char a, char b) {
                                    return std::tolower(static_cast<unsigned char>(a)) ==
                                           std::tolower(static_cast<unsigned char>(b));
                                });
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

std::string Unescaped(std::string_view text) {
    static const struct {
        std::string_view entity;
        char c;
    } kEntities[] = {{"&amp;", '&'},  {"&lt;", '<'},   {"&gt;", '>'},
                     {"&quot;", '"'}, {"&#39;", '\''}, {"&#039;", '\''}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& e : kEntities) {
                if (text.substr(i, e.entity.size()) == e.entity) {
                    out += e.c;
                    i += e.entity.size() - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced && text[i] != '\r')
            out += text[i];
    }
    return out;
}

bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

} // namespace

bool AdvisoryPageText(std::string_view page, std::string* text) {
    const std::size_t open = FindNoCase(page, "<pre");
    if (open == std::string_view::npos)
        return false;
    const std::size_t start = page.find('>', open);
    if (start == std::string_view::npos)
        return false;
    const std::size_t close = FindNoCase(page, "</pre>", start);
    if (close == std::string_view::npos)
        return false;
    *text = Unescaped(page.substr(start + 1, close - start - 1));
    return true;
}

std::string WatchesAndWarnings(std::string_view product) {
    std::string out;
    bool inside = false;
    std::string blanks;
    while (!product.empty()) {
        const std::size_t end = product.find('\n');
        const std::string_view line = product.substr(0, end);
        product = end == std::string_view::npos ? std::string_view() : product.substr(end + 1);
        if (!inside && FindNoCase(line, "WATCHES AND WARNINGS") == std::string_view::npos)
            continue;
        if (FindNoCase(line, "CENTER LOCATED NEAR") != std::string_view::npos)
            break;
        inside = true;
        if (IsBlank(line)) {
            blanks += '\n';
            continue;
        }
        if (!out.empty())
            out += blanks;
        blanks.clear();
        out.append(line.data(), line.size());
        out += '\n';
    }
    return out;
}
