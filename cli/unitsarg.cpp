#include "cli/unitsarg.h"

#include "cli/output.h"

const char kWindUnitsUsage[] =
    "  --units U         the unit of winds: kt (knots), mph or kmh (km/h)\n";

std::vector<CliOption> WithWindUnits(std::vector<CliOption> options) {
    options.push_back({"units", "kt|mph|kmh"});
    return options;
}

bool ReadWindUnit(const CliArgs& args, WindUnit fallback, WindUnit* unit, std::string* error) {
    *unit = fallback;
    if (!args.Has("units") || ParseWindUnit(args.Value("units"), unit))
        return true;
    *error = "--units '" + Harmless(args.Value("units"), false) + "' is not kt, mph or kmh";
    return false;
}
