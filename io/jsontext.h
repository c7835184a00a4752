#pragma once

#include <string>
#include <string_view>

// JSON string literals, quotes included: '"' and '\' escaped, and control
// characters as \u00XX, so that any text makes valid JSON.

// For UTF-8 text (best-track files, forecast products): bytes above 127 are
// written as they are; text that is not valid UTF-8 is read as Windows-1252
// (see Utf8OrCp1252), so the JSON is always valid UTF-8.
std::string JsonQuote(std::string_view utf8);

// For the 8-bit texts of the program's own files (storm files, city files):
// a byte above 127 is the Windows-1252 character it stands for, escaped.
std::string JsonQuoteCp1252(std::string_view text);
