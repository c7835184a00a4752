#include "cli/archiveargs.h"

#include "cli/output.h"
#include "io/charset.h"
#include "io/textfields.h"
#include "model/citytable.h"
#include "model/closest.h"
#include "places/placelookup.h"
#include "tracks/geo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

constexpr double kMilesPerKilometre = 1.0 / 1.609344;
// Half the equator: 12,450 statute miles, 10,819 nautical miles.
constexpr double kMaxRadiusKilometres = 20037.5;

// "1990-2000" or "1992"
bool ParseRange(std::string_view text, int low, int high, int* from, int* to) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        if (!ParseWholeInt(TrimBlanks(text), from))
            return false;
        *to = *from;
    } else if (!ParseWholeInt(TrimBlanks(text.substr(0, dash)), from) ||
               !ParseWholeInt(TrimBlanks(text.substr(dash + 1)), to)) {
        return false;
    }
    return *from >= low && *from <= high && *to >= low && *to <= high;
}

} // namespace

bool ParseRadius(std::string_view text, RadiusArg* radius, std::string* error) {
    // The unit is the letters at the end; the number is what stands before them.
    std::size_t n = text.size();
    while (n > 0 && std::isalpha(static_cast<unsigned char>(text[n - 1])))
        --n;
    const std::string_view number = TrimBlanks(text.substr(0, n));
    const std::string_view unit = text.substr(n);
    const std::string units = "give mi (statute miles), nm (nautical miles) or km, as in 50mi";
    const std::string given = "radius '" + Printable(text) + "' ";
    const char* const end = number.data() + number.size();
    const auto [stop, ec] = std::from_chars(number.data(), end, radius->value);
    if (number.empty() || ec != std::errc() || stop != end || !std::isfinite(radius->value)) {
        *error = given + "is not a number: " + units;
        return false;
    }
    if (radius->value <= 0.0) {
        *error = given + "is not a distance above 0: " + units;
        return false;
    }
    if (unit.empty()) {
        *error = given + "has no unit: " + units;
        return false;
    }
    if (EqualNoCase(unit, "mi"))
        radius->miles = radius->value;
    else if (EqualNoCase(unit, "nm"))
        radius->miles = radius->value * kMilesPerNauticalMile;
    else if (EqualNoCase(unit, "km"))
        radius->miles = radius->value * kMilesPerKilometre;
    else {
        *error = given + "has an unknown unit: " + units;
        return false;
    }
    radius->unit = std::string(unit);
    std::transform(radius->unit.begin(), radius->unit.end(), radius->unit.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A circle of half the earth's circumference already holds the whole globe.
    const double largest = kMaxRadiusKilometres * kMilesPerKilometre;
    if (radius->miles > largest * (1 + 1e-12)) {
        *error = given + "is over " + JsonNumber(std::floor(InUnit(*radius, largest)), 0) + " " +
                 radius->unit + ", half the earth's circumference and the largest useful radius";
        return false;
    }
    return true;
}

double InUnit(const RadiusArg& radius, double miles) {
    if (radius.unit == "nm")
        return miles / kMilesPerNauticalMile;
    if (radius.unit == "km")
        return miles / kMilesPerKilometre;
    return miles;
}

bool ParseLatLon(std::string_view text, double* latitude, double* longitude, std::string* error) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return false;
    if (!ParseWholeDouble(TrimBlanks(text.substr(0, comma)), latitude) ||
        !ParseWholeDouble(TrimBlanks(text.substr(comma + 1)), longitude))
        return false;
    if (*latitude < -90.0 || *latitude > 90.0 || *longitude < -180.0 || *longitude > 180.0) {
        *error = "place '" + Printable(text) +
                 "' is not LAT,LON with a latitude of -90 to 90 and a longitude of -180 to 180";
        return false;
    }
    return true;
}

int ReadPlace(const CliArgs& args, const std::string& text, const std::string& cityFile,
              NearQuery* query, std::string* placeName) {
    std::string error;
    if (ParseLatLon(text, &query->latitude, &query->longitude, &error)) {
        *placeName = ShownPosition(query->latitude, query->longitude);
        return kExitOk;
    }
    if (!error.empty())
        return args.UsageError(error);
    // The user's own city file comes before the gazetteer; the window's only where it is.
    const std::string path = cityFile.empty() ? std::string(kCityFileName) : cityFile;
    std::error_code missing;
    const bool useCities = !cityFile.empty() || std::filesystem::exists(path, missing);
    if (useCities) {
        std::vector<std::string> lines;
        if (!LoadCityLines(InputPath(path), &lines, &error))
            return args.InputError("place '" + Printable(text) +
                                   "' is not LAT,LON, and the city file cannot be read: " + error);
        const std::string_view wanted = TrimBlanks(text);
        for (const std::string& line : lines) {
            const CityFields city = ParseCityLine(line);
            if (EqualNoCase(TrimBlanks(city.name), wanted)) {
                query->latitude = city.latitude;
                query->longitude = -city.longitude; // the city file counts west positive
                *placeName = Printable(TrimBlanks(city.name));
                return kExitOk;
            }
        }
    }
    const Gazetteer& gazetteer = Gazetteer::BuiltIn();
    PlaceMatches matches;
    if (!MatchPlaces(gazetteer, text, &matches, &error))
        return args.InputError(
            "place '" + Printable(text) + "' is neither LAT,LON" +
            (useCities ? ", a city of " + ShownInput(path) + "," : std::string()) +
            " nor a place the tool knows: " + Printable(error));
    const Place& place = matches.places.front();
    query->latitude = place.latitude;
    query->longitude = place.longitude;
    *placeName = Printable(ShownPlace(gazetteer, place));
    const std::string note = ChoiceNote(gazetteer, matches);
    if (!note.empty()) {
        // How to ask for them all, quoted as a shell would take it back.
        const std::string typed = Printable(TrimBlanks(text));
        const char quote = typed.find('"') == std::string::npos ? '"' : '\'';
        const std::string listing =
            matches.places.size() < 2
                ? std::string()
                : std::string(" (galeplot-tool places ") + quote + typed + quote + " lists them)";
        std::fprintf(stderr, "galeplot-tool %s: %s%s\n", args.Command().c_str(),
                     Printable(note).c_str(), listing.c_str());
    }
    return kExitOk;
}

int ReadNearOptions(const CliArgs& args, NearQuery* query, RadiusArg* radius, bool radiusRequired) {
    std::string error;
    if (!args.Has("radius") && radiusRequired)
        return args.UsageError("give the radius with --radius, as in --radius 50mi");
    if (args.Has("radius") && !ParseRadius(args.Value("radius"), radius, &error))
        return args.UsageError(error);
    query->radiusMiles = radius->miles;
    if (args.Has("min-category")) {
        if (!ParseWholeInt(args.Value("min-category"), &query->minCategory) ||
            query->minCategory < 0 || query->minCategory > 5)
            return args.UsageError("--min-category is 0 (tropical storm) or 1 to 5");
    }
    if (args.Has("years") &&
        !ParseRange(args.Value("years"), 1, 9999, &query->yearFrom, &query->yearTo))
        return args.UsageError("--years is a year or a range of years, as in 1990-2020");
    if (args.Has("years") && query->yearFrom > query->yearTo)
        return args.UsageError("--years: the first year is later than the last");
    if (args.Has("months") &&
        !ParseRange(args.Value("months"), 1, 12, &query->monthFrom, &query->monthTo))
        return args.UsageError("--months is a month (1 to 12) or a range of months, as in 8-10");
    return kExitOk;
}

std::vector<CliOption> WithNearOptions(std::vector<CliOption> options) {
    options.push_back({"radius", "R"});
    options.push_back({"min-category", "N"});
    options.push_back({"years", "A-B"});
    options.push_back({"months", "M-N"});
    options.push_back({"cities", "FILE"});
    return options;
}

std::string Printable(std::string_view text) {
    return Harmless(Utf8OrCp1252(text), false);
}

std::string JsonNumber(double value, int decimals) {
    if (!std::isfinite(value))
        return "null";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.')
            out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

std::string ShownPosition(double latitude, double longitude, PositionDigits digits) {
    const auto degrees = [digits](double value) {
        char text[64];
        if (digits == PositionDigits::Exact) {
            const auto result = std::to_chars(text, text + sizeof text, std::fabs(value));
            return std::string(text, result.ptr);
        }
        std::snprintf(text, sizeof text, "%.1f", std::fabs(value));
        return std::string(text);
    };
    return degrees(latitude) + (latitude < 0 ? "S " : "N ") + degrees(longitude) +
           (longitude < 0 ? "W" : "E");
}
