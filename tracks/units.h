#pragma once

#include <string>
#include <string_view>

// Knots to whole miles per hour (rounded); a missing wind (negative) is 0.
int KnotsToMph(int knots);

// The units a wind is shown in. Best-track files and forecasts give knots,
// storm files miles per hour; every conversion between them is here.
enum class WindUnit { Knots, Mph, Kmh };

// "kt", "mph" or "kmh" (any case); false for anything else.
bool ParseWindUnit(std::string_view name, WindUnit* unit);

// "kt", "mph" or "km/h", as a table or a sentence shows it.
const char* WindUnitText(WindUnit unit);

// The same in capitals, for the heading of a column: "KT", "MPH", "KM/H".
std::string WindUnitHeading(WindUnit unit);

// A field name with the unit joined to it: "wind" becomes "windKt", "windMph"
// or "windKmh".
std::string WindKey(std::string_view name, WindUnit unit);

// A wind in knots as a whole number of the unit, rounded; a missing wind
// (negative) stays -1.
int WindFromKnots(int knots, WindUnit unit);

// A storm file's whole miles per hour in the unit, rounded.
int WindFromMph(int mph, WindUnit unit);
