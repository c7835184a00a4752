#include "tracks/units.h"

#include "io/textfields.h"
#include "tracks/geo.h"

#include <cctype>
#include <cmath>

namespace {

// A knot is a nautical mile (1,852 m) an hour.
constexpr double kKmhPerKnot = 1.852;

} // namespace

bool ParseWindUnit(std::string_view name, WindUnit* unit) {
    if (EqualNoCase(name, "kt"))
        *unit = WindUnit::Knots;
    else if (EqualNoCase(name, "mph"))
        *unit = WindUnit::Mph;
    else if (EqualNoCase(name, "kmh"))
        *unit = WindUnit::Kmh;
    else
        return false;
    return true;
}

const char* WindUnitText(WindUnit unit) {
    switch (unit) {
    case WindUnit::Mph:
        return "mph";
    case WindUnit::Kmh:
        return "km/h";
    case WindUnit::Knots:
        break;
    }
    return "kt";
}

std::string WindUnitHeading(WindUnit unit) {
    std::string heading = WindUnitText(unit);
    for (char& c : heading)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return heading;
}

std::string WindKey(std::string_view name, WindUnit unit) {
    const char* suffix = unit == WindUnit::Mph ? "Mph" : unit == WindUnit::Kmh ? "Kmh" : "Kt";
    return std::string(name) + suffix;
}

int WindFromKnots(int knots, WindUnit unit) {
    if (knots < 0)
        return -1;
    switch (unit) {
    case WindUnit::Mph:
        return KnotsToMph(knots);
    case WindUnit::Kmh:
        return static_cast<int>(std::lround(knots * kKmhPerKnot));
    case WindUnit::Knots:
        break;
    }
    return knots;
}

int WindFromMph(int mph, WindUnit unit) {
    switch (unit) {
    case WindUnit::Knots:
        return static_cast<int>(std::lround(mph / kMilesPerNauticalMile));
    case WindUnit::Kmh:
        return static_cast<int>(std::lround(mph / kMilesPerNauticalMile * kKmhPerKnot));
    case WindUnit::Mph:
        break;
    }
    return mph;
}

int KnotsToMph(int knots) {
    if (knots <= 0)
        return 0;
    return static_cast<int>(std::lround(knots * kMilesPerNauticalMile));
}
