#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The tool's JSON documents, built with nlohmann-json: keys in the order
// they are added, text always valid UTF-8.
using Json = nlohmann::ordered_json;

// Text from a track file as a JSON string (see Utf8OrCp1252).
Json JsonText(std::string_view text);

// A number rounded to decimals places; null when it is not finite.
Json JsonRounded(double value, int decimals);

// A whole number, or null when it is negative (not given in the file).
Json JsonOrNull(int value);

// The document indented by two, with a final line break.
std::string JsonDocument(const Json& document);

// The value on one line, with no line break.
std::string JsonLine(const Json& value);
