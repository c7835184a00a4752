#include "cli/archiveargs.h"
#include "cli/command.h"
#include "cli/forecastprint.h"
#include "cli/jsonout.h"
#include "cli/output.h"
#include "cli/unitsarg.h"
#include "io/atomicfile.h"
#include "tracks/forecastadvisory.h"

#include <cstdio>

namespace {

const std::string kUsage =
    std::string("Usage: galeplot-tool forecast TCM.txt [--json] [--units kt|mph|kmh]\n") +
    "\n"
    "Prints what an NHC Forecast/Advisory (the TCM text product) says: the storm,\n"
    "its id, the advisory number and issue time, the present position, movement,\n"
    "central pressure and wind, and every forecast point (12 to 120 hours) with\n"
    "its valid time and maximum wind. Valid times take their month and year from\n"
    "the issue time, rolling into the next month. A storm forecast to dissipate\n"
    "has fewer points. The cone of the forecast uses the NHC's circle radii of\n"
    "the advisory's season and basin, else of the nearest earlier season that has\n"
    "a table (never a later one), else of the earliest; the last line names the\n"
    "table ('export --format geojson' writes the cone).\n"
    "\n"
    "The product is refused, naming the line, when its header, the present\n"
    "position or a forecast position or time does not read, or when it is cut\n"
    "short before its closing '$$'.\n"
    "\n"
    "Options:\n"
    "  --json            a JSON object: times ISO 8601 UTC, positions in decimal\n"
    "                    degrees north and east, and the wind radii (nm) of the\n"
    "                    present position and each forecast point that has them\n" +
    kWindUnitsUsage +
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

int RunForecast(const CliArgs& args) {
    if (args.Positionals().size() != 1)
        return args.UsageError("give exactly one forecast advisory file");
    const std::string& input = args.Positionals()[0];
    std::string bytes;
    std::string error;
    // No advisory comes near a megabyte; a bigger file is not one.
    if (ReadInput(input, bytes, &error, AtMost(std::size_t{1} << 20)) != 0)
        return args.InputError(error);
    WindUnit unit = WindUnit::Knots;
    if (!ReadWindUnit(args, WindUnit::Knots, &unit, &error))
        return args.UsageError(error);
    ForecastAdvisory advisory;
    if (!ParseForecastAdvisory(bytes, ShownInput(input), &advisory, &error))
        return args.InputError(error);
    if (args.Has("json"))
        PrintOut(JsonDocument(ForecastJson(advisory, unit)));
    else
        PrintOut(ForecastText(advisory, unit));
    return kExitOk;
}

const CliCommandRegistrar reg{{"forecast", "read an NHC forecast advisory (TCM)", kUsage.c_str(),
                               WithWindUnits({{"json", ""}}), &RunForecast}};

} // namespace
