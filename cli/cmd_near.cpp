#include "cli/archiveargs.h"
#include "cli/command.h"
#include "cli/heldarchive.h"
#include "cli/nearoutput.h"
#include "cli/nearwinds.h"
#include "cli/output.h"
#include "cli/trackread.h"
#include "cli/unitsarg.h"
#include "model/trackformat.h"

#include <algorithm>
#include <any>
#include <cstdio>

namespace {

const std::string kUsage =
    std::string("Usage: galeplot-tool near PLACE --radius R [FILE...] [--min-category N]\n"
                "                          [--years A-B] [--months M-N] [--json | --csv]\n"
                "                          [--cities FILE] [--units kt|mph|kmh]\n"
                "       galeplot-tool near PLACE --winds KT FILE... [--local] [--json | --csv]\n"
                "                          [--min-category N] [--years A-B] [--months M-N]\n") +
    "\n"
    "Lists the storms of best-track files (HURDAT2, ATCF b-deck, IBTrACS) that\n"
    "passed within a radius of a place, nearest first: id, name, year, the\n"
    "closest distance, the time of closest approach (UTC), the wind and\n"
    "category there and the strongest category while inside the radius.\n"
    "\n"
    "A track is taken as great-circle segments between its fixes, so a storm\n"
    "that crosses the circle between two fixes is found; time and wind are\n"
    "interpolated along the segment. Distances are great-circle distances on a\n"
    "sphere of 3958.8 statute miles. The category is the Saffir-Simpson\n"
    "category of the wind alone (TD below 34 kt, TS 34 to 63 kt, 1 to 5 from\n"
    "64 kt). IBTrACS winds are the USA agency's where given, else the WMO\n"
    "agency's; agencies average winds over different periods (1, 3 or 10\n"
    "minutes), so their winds and categories do not compare exactly.\n"
    "\n"
    "PLACE is LAT,LON in decimal degrees, north and east positive (-33.9,151.2\n"
    "is Sydney); or a city of the city file (--cities, else citys.cty in the\n"
    "current folder when there is one); or a place of the gazetteer built into\n"
    "the tool: \"Key West\", \"Key West, FL\", \"Key West, Florida\", \"San Juan,\n"
    "Argentina\", or a US ZIP code (see 'galeplot-tool places --help'). A name\n"
    "that several places have takes the one in the US and its territories,\n"
    "else the most populous, and says so on stderr.\n"
    "\n"
    "With no FILE, the HURDAT2 files kept by 'galeplot-tool update' are read\n"
    "(stderr names them).\n"
    "\n"
    "Options:\n"
    "  --radius R        the radius with its unit: 50mi, 40nm or 80km\n"
    "  --min-category N  only storms whose strongest category inside the radius\n"
    "                    is at least N (0 tropical storm, 1 to 5)\n"
    "  --years A-B       only storms with fixes in these years (or one year)\n"
    "  --months M-N      only storms with fixes in these months (8-10; 11-2 wraps)\n"
    "  --json            a JSON object: times ISO 8601 UTC, positions in decimal\n"
    "                    degrees north and east\n"
    "  --csv             CSV with a header row\n"
    "  --cities FILE     the city file for a PLACE by name, before the gazetteer\n"
    "                    (default: citys.cty in the current folder, if there)\n" +
    kWindUnitsUsage + kWindFieldUsage +
    "\n" GALEPLOT_STRICT_USAGE "\n"
    "Exit status: 0 success (also when no storm passed), 1 bad input, 2 bad usage.\n";

int RunNear(const CliArgs& args) {
    const std::vector<std::string>& positionals = args.Positionals();
    if (positionals.empty())
        return args.UsageError("give a PLACE (LAT,LON or a place name) and best-track FILEs");
    std::vector<std::string> files(positionals.begin() + 1, positionals.end());
    if (files.empty())
        files = HeldArchivesInUse(args);
    if (files.empty())
        return args.UsageError(std::string("give one or more best-track FILEs after the PLACE") +
                               kOrUpdate);
    if (args.Has("json") && args.Has("csv"))
        return args.UsageError("choose --json or --csv, not both");
    std::string unitError;
    WindUnit unit = WindUnit::Knots;
    if (!ReadWindUnit(args, WindUnit::Knots, &unit, &unitError))
        return args.UsageError(unitError);
    NearQuery query;
    RadiusArg radius;
    if (const int status = ReadNearOptions(args, &query, &radius, !args.Has("winds"));
        status != kExitOk)
        return status;
    std::string place;
    if (const int status = ReadPlace(args, positionals[0], args.Value("cities"), &query, &place);
        status != kExitOk)
        return status;
    CNearWinds winds;
    if (args.Has("winds")) {
        if (const int status = winds.Read(args, query); status != kExitOk)
            return status;
    }

    std::vector<NearPass> passes;
    const CTrackReadLog log(args);
    CStormsAcrossFiles across;
    // Storms are tested on the reading threads; which of them count (the
    // first file that holds a storm wins) is decided in the order of the files.
    struct Candidate {
        BestTrackStorm identity; // id, name and first fix
        std::optional<NearPass> pass;
        std::optional<WindExposure> exposure;
    };
    StormSteps steps;
    const bool byWinds = args.Has("winds");
    steps.map = [&query, &winds, byWinds](BestTrackStorm&& storm) {
        Candidate candidate;
        if (MatchesNearDates(storm, query) && byWinds)
            candidate.exposure = winds.Find(storm);
        else if (MatchesNearDates(storm, query))
            candidate.pass = FindNearPass(storm, query);
        storm.fixes.resize(std::min<std::size_t>(storm.fixes.size(), 1));
        candidate.identity = std::move(storm);
        return std::any(std::move(candidate));
    };
    steps.reduce = [&](std::any&& value) {
        Candidate& candidate = std::any_cast<Candidate&>(value);
        // A single file repeats no storm of another: the handing on in order,
        // which runs in series, keeps no key for it.
        if (files.size() > 1 && !across.FirstTime(candidate.identity))
            return true;
        if (candidate.pass)
            passes.push_back(std::move(*candidate.pass));
        if (candidate.exposure)
            winds.Keep(std::move(*candidate.exposure));
        return true;
    };
    for (const std::string& file : files) {
        std::string error;
        across.NextFile();
        if (!ForEachBestTrackStormInParallel(InputPath(file), steps, &error, log.Options()))
            return args.InputError(error);
    }
    log.Summarize();
    SayRepeatedStorms(args, across);
    SortNearPasses(&passes);
    if (args.Has("winds"))
        winds.Print(args, place);
    else if (args.Has("json"))
        PrintOut(NearJson(passes, radius, query, place, unit));
    else if (args.Has("csv"))
        PrintOut(NearCsv(passes, radius, unit));
    else
        PrintOut(NearTable(passes, radius, place, unit));
    return kExitOk;
}

const CliCommandRegistrar reg{
    {"near", "storms that passed within a radius of a place", kUsage.c_str(),
     WithWindFieldOptions(WithStrict(WithWindUnits(WithNearOptions({{"json", ""}, {"csv", ""}})))),
     &RunNear}};

} // namespace
