// galeplot-tool info: prints the records of a storm file.
#include "cli/command.h"
#include "cli/recordprint.h"
#include "cli/trackargs.h"
#include "cli/trackread.h"
#include "cli/unitsarg.h"

#include <string>

namespace {

const char* const kInfoHelp =
    "Usage: galeplot-tool info [--json] [--units kt|mph|kmh]\n"
    "                          [--storm ID | --name NAME [--year YEAR]] FILE\n"
    "\n"
    "Prints the track of a storm file, one record a line, in the order the file\n"
    "holds them (the last one is the record the program shows first):\n"
    "\n"
    "  N: DATE TIME AM|PM  LAT LON  TYPE  wind W mph  pressure P  moving DIR S  key K\n"
    "\n"
    "with the position north and east positive, as 25.4N 76.9W or 12S 0.9E.\n"
    "\n"
    "--json prints a JSON array instead, one object per record with the keys\n"
    "latitudeNorth, longitudeEast (east positive), stormType, direction,\n"
    "travelSpeed, windSpeed, pressure, dateText, timeText, isPM and timeKey;\n"
    "numbers keep full double precision (a value that is not a number is\n"
    "written as null).\n"
    "\n"
    "The wind is in mph, as the storm file holds it; --units kt or kmh shows it\n"
    "in knots or km/h (the JSON key is then windKt or windKmh).\n"
    "\n"
    "FILE may also be an advisory file, a HURDAT2 best-track file or an ATCF\n"
    "b-deck file; these show the track 'galeplot-tool convert' would write. In a\n"
    "file of several storms choose one with --storm ID or --name NAME --year YEAR.\n"
    "\n" GALEPLOT_STRICT_USAGE "\n"
    "Exit status: 0 success, 1 unreadable or bad file, 2 bad usage.\n";

int RunInfo(const CliArgs& args) {
    if (args.Positionals().empty())
        return args.UsageError("no storm file given");
    if (args.Positionals().size() > 1)
        return args.UsageError("give one storm file");
    StormChoice choice;
    std::string error;
    if (!ReadStormChoice(args, &choice, &error))
        return args.UsageError(error);
    WindUnit unit = WindUnit::Mph;
    if (!ReadWindUnit(args, WindUnit::Mph, &unit, &error))
        return args.UsageError(error);
    return PrintStormRecords(args, args.Positionals()[0], choice, unit, args.Has("json"));
}

const CliCommandRegistrar reg{
    {"info", "print the records of a storm file (text or --json)", kInfoHelp,
     WithStrict(WithWindUnits(WithStormChoice({{"json", ""}}))), &RunInfo}};

} // namespace
