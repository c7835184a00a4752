#include "cli/jsonout.h"

#include "io/charset.h"

#include <cmath>

Json JsonText(std::string_view text) {
    return Utf8OrCp1252(text);
}

Json JsonRounded(double value, int decimals) {
    if (!std::isfinite(value))
        return nullptr;
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return rounded == 0.0 ? 0.0 : rounded; // never -0
}

Json JsonOrNull(int value) {
    return value < 0 ? Json(nullptr) : Json(value);
}

// Every text was decoded on the way in; replacing is the last guard.
std::string JsonDocument(const Json& document) {
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string JsonLine(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
