#include "model/coordinfo.h"

#include <algorithm>
#include <cstring>

CoordInfo* g_currentRecord = nullptr;
CoordInfo* g_backupRecord = nullptr;

const std::array<const char*, 17> compassNames = {
    "UNKNOWN", "N",   "NNE", "NE",  "ENE", "E",   "ESE", "SE",  "SSE",
    "S",       "SSW", "SW",  "WSW", "W",   "WNW", "NW",  "NNW",
};

void SetText(TextField& field, std::string_view text) {
    // A NUL inside the text ends it, as it would in the field.
    text = text.substr(0, std::min(text.find('\0'), kTextFieldMax));
    std::memcpy(field.data(), text.data(), text.size());
    field[text.size()] = '\0';
}

std::string_view GetText(const TextField& field) {
    const void* end = std::memchr(field.data(), '\0', kTextFieldMax);
    const std::size_t length =
        end ? static_cast<std::size_t>(static_cast<const char*>(end) - field.data())
            : kTextFieldMax;
    return std::string_view(field.data(), length);
}
