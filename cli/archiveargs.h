#pragma once

#include "cli/command.h"
#include "tracks/nearsearch.h"

#include <string>
#include <string_view>
#include <vector>

// The arguments of the archive questions (near, and plot --near): a place, a
// radius with its unit, ranges of years and months, a category.

struct RadiusArg {
    double value = 0.0; // in its own unit
    std::string unit;   // "mi", "nm" or "km"
    double miles = 0.0;
};

// "50mi", "40nm", "80km" (a blank between number and unit is allowed), at most
// half the earth's circumference (12450 mi, 10819 nm, 20037 km). False with a
// message saying what is wrong and which units exist; a bare number is refused.
bool ParseRadius(std::string_view text, RadiusArg* radius, std::string* error);

// Miles in the radius's unit.
double InUnit(const RadiusArg& radius, double miles);

// "LAT,LON" in decimal degrees, north and east positive. False when the text
// is not two numbers; *error is set when they are numbers out of range.
bool ParseLatLon(std::string_view text, double* latitude, double* longitude, std::string* error);

// A place: "LAT,LON"; else a city of the city file (any case): cityFile, or when
// that is empty the window's citys.cty in the current folder if there is one; else a
// place of the gazetteer by name or ZIP code (see places/placelookup.h). When the name
// is ambiguous, which place was taken is said on stderr. Returns kExitOk, or the exit
// status with the message printed.
int ReadPlace(const CliArgs& args, const std::string& text, const std::string& cityFile,
              NearQuery* query, std::string* placeName);

// The near options shared by near and plot --near: --radius, --min-category,
// --years, --months. Returns kExitOk or the exit status with the message printed.
// Without radiusRequired a missing --radius leaves the radius 0.
int ReadNearOptions(const CliArgs& args, NearQuery* query, RadiusArg* radius,
                    bool radiusRequired = true);

// The options of the near search, for a command's option list.
std::vector<CliOption> WithNearOptions(std::vector<CliOption> options);

// Text from a file shown in a line of a table, decoded as JSON decodes it
// (see Utf8OrCp1252): control characters, line breaks too, become '?' (see
// Harmless).
std::string Printable(std::string_view text);

// A number for JSON: up to 6 significant decimals, no exponent for the values used here.
std::string JsonNumber(double value, int decimals);

// "25.6N 82.9W": a position as the tool writes every one, north and east
// positive with the hemisphere's letter; to a tenth of a degree, or Exact in
// the fewest digits that read back as the same numbers ("25N 76.95W").
enum class PositionDigits { Tenths, Exact };
std::string ShownPosition(double latitude, double longitude,
                          PositionDigits digits = PositionDigits::Tenths);
