#pragma once

#include "tracks/besttrack.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One forecast position of an NHC Forecast/Advisory ("FORECAST VALID ..." or
// "OUTLOOK VALID ..." with its "MAX WIND ..." line).
struct ForecastPoint {
    int hour = 0;           // hours after the advisory's synoptic time
    long long minutes = 0;  // valid time, minutes since 1970 UTC
    double latitude = 0.0;  // degrees, north positive
    double longitude = 0.0; // degrees, east positive
    int windKnots = -1;     // -1 until its MAX WIND line is read
    int gustKnots = -1;
    // The forecast radii of 34, 50 and 64 kt winds; not given where the block
    // has no line for a threshold (the extended outlook has none).
    std::array<QuadrantRadii, 3> windRadii;
    std::string remark; // what follows the position: "INLAND", "POST-TROP/EXTRATROP", ...
    int line = 0;
};

// The NHC Forecast/Advisory text product (TCM) of one storm and one time.
struct ForecastAdvisory {
    std::string kind;     // "HURRICANE", "TROPICAL STORM", ...
    std::string name;     // "IAN"
    std::string id;       // basin, number, year: "AL092022"
    int number = 0;       // advisory number
    long long issued = 0; // issue time, minutes since 1970 UTC
    int issueYear = 0;
    // The present position and intensity.
    long long centerMinutes = 0;
    double latitude = 0.0;    // degrees north
    double longitude = 0.0;   // degrees east
    int movementDegrees = -1; // toward; -1 stationary or not given
    int movementKnots = -1;
    int pressureMb = -1;
    int windKnots = -1;
    int gustKnots = -1;
    std::array<QuadrantRadii, 3> windRadii; // of the present position
    std::vector<ForecastPoint> points;      // in time order, 12 to 120 hours
    int dissipatedLine = 0;                 // line of a "...DISSIPATED" forecast, 0 when none
    long long dissipatedMinutes = 0;        // its valid time, minutes since 1970 UTC
};

// The letter NHC marks a forecast position with on its cone graphic: D, S, H
// or M by the maximum wind (depression, storm, hurricane, major hurricane),
// L for a post-tropical cyclone or remnant low.
char ForecastLetter(int windKnots, std::string_view remark);

// Reads a Forecast/Advisory. The wind radii lines ("64 KT... 25NE 20SE 15SW
// 20NW.") after the present intensity and after each forecast's MAX WIND give
// the radii of that time; a line of radii that does not read refuses the
// product. It passes over blank lines, the sea radii, the watches and warnings and every other line
// it has no use for, but refuses a product whose header, present position or a forecast position or
// time does not read, and one cut short before its closing "$$". Valid times
// "DD/HHMMZ" take their month and year from the issue time and roll into the
// next month. On failure *error holds "FILE:LINE: message".
bool ParseForecastAdvisory(std::string_view text, std::string_view fileName,
                           ForecastAdvisory* advisory, std::string* error);

// True when the text has the header line of a Forecast/Advisory.
bool LooksLikeForecastAdvisory(std::string_view text);
