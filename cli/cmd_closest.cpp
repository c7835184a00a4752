#include "cli/command.h"
#include "cli/output.h"
#include "cli/trackargs.h"
#include "model/citytable.h"
#include "model/closest.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"

#include <cstdio>

namespace {

const char kUsage[] =
    "Usage: galeplot-tool closest STORM.glw [--cities citys.cty]\n"
    "                             [--storm ID | --name NAME [--year YEAR]]\n"
    "\n"
    "For every city of the city file, the report at which the storm came\n"
    "closest and that distance in miles, nearest first. The distance is the one\n"
    "Galeplot uses to colour the city labels of its map. The storm may be in any\n"
    "format the tool reads.\n"
    "\n"
    "Options:\n"
    "  --cities FILE     the city file (default: citys.cty in the current folder)\n"
    "  --storm, --name, --year  choose a storm of a HURDAT2 or b-deck file\n"
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

int RunClosest(const CliArgs& args) {
    if (args.Positionals().size() != 1)
        return args.UsageError("give exactly one STORM file");
    StormChoice choice;
    std::string error;
    if (!ReadStormChoice(args, &choice, &error))
        return args.UsageError(error);
    const std::string& storm = args.Positionals()[0];
    const std::string cityPath = args.Value("cities", "citys.cty");
    std::vector<std::string> cities;
    std::string cityText;
    if (ReadInput(cityPath, cityText, &error, AtMost(kMaxCityFileBytes)) != 0 ||
        !ParseCityLines(ShownInput(cityPath), cityText, &cities, &error))
        return args.InputError(error);
    CoordInfo* track = nullptr;
    std::string bytes;
    if (ReadInput(storm, bytes, &error, TrackFileBound) != 0 ||
        !LoadAnyTrackBytes(ShownInput(storm), bytes, choice, &track, &error))
        return args.InputError(error);
    int status = kExitOk;
    if (track == nullptr)
        status = args.InputError(storm + ": holds no reports");
    else if (cities.empty())
        status = args.InputError(cityPath + ": holds no cities");
    else if (const auto approaches = FindClosestApproaches(track, cities); approaches.empty())
        status = args.InputError(storm + ": holds no report at a position that is a number");
    else
        PrintText(FormatClosestApproaches(approaches));
    FreeTrack(&track);
    return status;
}

const CliCommandRegistrar reg{{"closest",
                               "for every city, where a storm came closest and how close", kUsage,
                               WithStormChoice({{"cities", "FILE", false, true}}), &RunClosest}};

} // namespace
