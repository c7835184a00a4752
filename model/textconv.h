#pragma once

#include <string>
#include <string_view>
#include <vector>

// Decimal conversions of the C run-time library (leading white space skipped,
// optional sign, conversion stops at the first character that does not fit,
// 0 when nothing fits), always with the "C" decimal point whatever the
// process locale says. Decimal notation only: "nan", "inf" and hexadecimal
// read as text that does not fit. Integers saturate at the int range.
int ToInt(std::string_view text);
double ToDouble(std::string_view text);

// printf "%.*f" with the "C" decimal point.
std::string FormatFixed(double value, int decimals);

// The lines of a text file: split at '\n', one trailing '\r' dropped from each,
// a last line without '\n' included when it is not empty.
std::vector<std::string_view> SplitLines(std::string_view text);
