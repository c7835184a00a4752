#include "places/placefold.h"

#include "places/gazetteerformat.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

std::uint32_t ReadU32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t{u[0]} | std::uint32_t{u[1]} << 8 | std::uint32_t{u[2]} << 16 |
           std::uint32_t{u[3]} << 24;
}

// The length of the UTF-8 sequence at text[i] and its code point, or 0 when it is none.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, std::uint32_t* codePoint) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        value = value << 6 | (next & 0x3Fu);
    }
    *codePoint = value;
    return length;
}

// What the table folds the code point to (a combining accent folds to nothing).
bool Folded(std::string_view table, std::uint32_t codePoint, std::string_view* folded) {
    if (table.size() < 4)
        return false;
    std::size_t low = 0;
    std::size_t high =
        std::min<std::size_t>(ReadU32(table.data()), (table.size() - 4) / kFoldEntryBytes);
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const char* entry = table.data() + 4 + middle * kFoldEntryBytes;
        const std::uint32_t key = ReadU32(entry);
        if (key == codePoint) {
            const std::size_t length =
                std::min<std::size_t>(static_cast<unsigned char>(entry[4]), kFoldTextBytes);
            *folded = {entry + 5, length};
            return true;
        }
        if (key < codePoint)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}

// The abbreviations of English place names, written out: "St. Augustine" is Saint
// Augustine, "Ft Myers" Fort Myers, "Mt. Dora" Mount Dora.
std::string ExpandAbbreviations(const std::string& folded) {
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"st", "saint"}, {"st.", "saint"}, {"ft", "fort"},
        {"ft.", "fort"}, {"mt", "mount"},  {"mt.", "mount"},
    };
    std::string out;
    out.reserve(folded.size() + 8);
    std::size_t start = 0;
    while (start <= folded.size()) {
        std::size_t end = folded.find(' ', start);
        if (end == std::string::npos)
            end = folded.size();
        const std::string_view word = std::string_view(folded).substr(start, end - start);
        std::string_view written = word;
        for (const auto& [abbreviation, full] : kWords) {
            if (word == abbreviation)
                written = full;
        }
        if (start > 0)
            out += ' ';
        out += written;
        start = end + 1;
    }
    return out;
}

} // namespace

std::string FoldPlaceText(std::string_view text, std::string_view foldTable) {
    std::string out;
    out.reserve(text.size());
    bool blank = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A hyphen joins words as a blank does: "Port au Prince" is Port-au-Prince.
        if (c == ' ' || c == '-' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            blank = !out.empty();
            ++i;
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        if (c < 0x80) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            ++i;
            continue;
        }
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(text, i, &codePoint);
        if (length == 0) {
            out += text[i++];
            continue;
        }
        std::string_view folded;
        if (Folded(foldTable, codePoint, &folded))
            out += folded;
        else
            out += text.substr(i, length);
        i += length;
    }
    return ExpandAbbreviations(out);
}
