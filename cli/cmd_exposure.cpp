#include "cli/archiveargs.h"
#include "cli/command.h"
#include "cli/exposurereport.h"
#include "cli/heldarchive.h"
#include "cli/nhcsource.h"
#include "cli/output.h"
#include "cli/trackread.h"
#include "io/textfields.h"
#include "model/citytable.h"
#include "model/closest.h"

namespace {

const char kUsage[] =
    "Usage: galeplot-tool exposure [SOURCE...] [--cities FILE | --place PLACE...]\n"
    "                              [--live ID] [--years A-B] [--months M-N] [--json]\n"
    "                              [--local]\n"
    "\n"
    "For each city of the city file, or each PLACE, what the storms of the\n"
    "sources brought it.\n"
    "\n"
    "From a best-track file (HURDAT2, ATCF b-deck, IBTrACS): for the 34, 50 and\n"
    "64 kt winds, the storms whose wind field covered the city, from the wind\n"
    "radii of the best track as 'galeplot-tool near PLACE --winds' finds them:\n"
    "first and last time inside (UTC), hours inside, closest distance of the\n"
    "centre in nautical miles and the strongest category meanwhile. Storms that\n"
    "passed where the file gives no radii (HURDAT2 gives none before 2004) are\n"
    "counted apart, and listed under \"withoutRadii\" in --json.\n"
    "\n"
    "From an NHC forecast advisory (the TCM text product): whether the city lies\n"
    "in the cone and from which forecast hour, and the forecast hours whose 34,\n"
    "50 and 64 kt wind radii reach it (0 is the present position), the earliest\n"
    "first. The extended outlook (96 and 120 h) gives no radii. --live ID asks\n"
    "the same of the latest advisory of a storm NHC is advising on now, fetched\n"
    "as 'galeplot-tool live' fetches it.\n"
    "\n"
    "With no SOURCE and no --live, the HURDAT2 files kept by 'galeplot-tool\n"
    "update' are read (stderr names them).\n"
    "\n"
    "Options:\n"
    "  --cities FILE     the city file (default: citys.cty in the current folder);\n"
    "                    with --place, where a PLACE by name is looked up first\n"
    "  --place PLACE     a place instead of the cities (may be repeated): LAT,LON\n"
    "                    north and east positive, a city of the city file, or a\n"
    "                    place name or US ZIP code as 'galeplot-tool near' takes\n"
    "  --years A-B       only storms with fixes in these years (or one year)\n"
    "  --months M-N      only storms with fixes in these months (8-10; 11-2 wraps)\n"
    "  --live ID         the latest forecast advisory of the storm ID (AL092022)\n"
    "                    from NHC (--source, --ca-file, --offline as for live)\n"
    "  --json            a JSON object: times ISO 8601 UTC, positions in decimal\n"
    "                    degrees north and east, hours null where none\n"
    "  --local           the machine's local time beside each time of a storm\n"
    "\n" GALEPLOT_STRICT_USAGE "\n"
    "Exit status: 0 success (also when no storm reached a city), 1 bad input,\n"
    "2 bad usage.\n";

// The places asked for: each --place, else every city of the city file.
int ReadPlaces(const CliArgs& args, std::vector<ExposurePlace>* places) {
    for (const std::string& text : args.Values("place")) {
        NearQuery query;
        ExposurePlace place;
        if (const int status = ReadPlace(args, text, args.Value("cities"), &query, &place.name);
            status != kExitOk)
            return status;
        place.position = {query.latitude, query.longitude};
        places->push_back(std::move(place));
    }
    if (args.Has("place"))
        return kExitOk;
    const std::string path = args.Value("cities", kCityFileName);
    std::vector<std::string> lines;
    std::string error;
    if (!LoadCityLines(InputPath(path), &lines, &error))
        return args.InputError(error);
    for (const std::string& line : lines) {
        const CityFields city = ParseCityLine(line);
        // The city file counts longitudes west positive.
        places->push_back({std::string(TrimBlanks(city.name)), {city.latitude, -city.longitude}});
    }
    if (places->empty())
        return args.InputError(ShownInput(path) + ": holds no cities");
    return kExitOk;
}

int RunExposure(const CliArgs& args) {
    std::vector<std::string> sources = args.Positionals();
    if (sources.empty() && !args.Has("live"))
        sources = HeldArchivesInUse(args);
    if (sources.empty() && !args.Has("live"))
        return args.UsageError(std::string("give one or more SOURCE files (best tracks or "
                                           "forecast advisories) or --live ID") +
                               kOrUpdate);
    NearQuery dates;
    RadiusArg unused;
    if (const int status = ReadNearOptions(args, &dates, &unused, false); status != kExitOk)
        return status;
    ExposureReport report;
    report.localTimes = args.Has("local");
    if (const int status = ReadPlaces(args, &report.places); status != kExitOk)
        return status;
    if (const int status = ReadExposureSources(args, sources, dates, &report); status != kExitOk)
        return status;
    if (args.Has("json"))
        PrintOut(JsonDocument(ExposureJson(report)));
    else
        PrintOut(ExposureText(report));
    return kExitOk;
}

const CliCommandRegistrar reg{
    {"exposure", "for every city, the storms whose winds reached it, or a forecast's", kUsage,
     WithNhcOptions(WithStrict({{"cities", "FILE", false, true},
                                {"place", "PLACE", true},
                                {"years", "A-B"},
                                {"months", "M-N"},
                                {"live", "ID"},
                                {"json", ""}})),
     &RunExposure}};

} // namespace
