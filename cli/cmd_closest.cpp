#include "cli/command.h"
#include "cli/trackargs.h"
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

int RunClosest(const std::vector<std::string>& args) {
    TrackArgs parsed;
    std::string error;
    if (!ParseTrackArgs(args, {"--cities", "--storm", "--name", "--year"}, &parsed, &error))
        return UsageError("closest", error);
    if (parsed.help) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (parsed.files.size() != 1)
        return UsageError("closest", "give exactly one STORM file");
    StormChoice choice;
    if (!ReadStormChoice(parsed, &choice, &error))
        return UsageError("closest", error);
    const std::string cityPath = parsed.Value("--cities", "citys.cty");
    std::vector<std::string> cities;
    if (!LoadCityLines(cityPath, &cities, &error))
        return InputError(error);
    CoordInfo* track = nullptr;
    if (!LoadAnyTrack(parsed.files[0], choice, &track, &error))
        return InputError(error);
    int status = kExitOk;
    if (track == nullptr)
        status = InputError(parsed.files[0] + ": holds no reports");
    else if (cities.empty())
        status = InputError(cityPath + ": holds no cities");
    else
        std::fputs(FormatClosestApproaches(FindClosestApproaches(track, cities)).c_str(), stdout);
    FreeTrack(&track);
    return status;
}

const CliCommandRegistrar reg{
    {"closest", "for every city, where a storm came closest and how close", &RunClosest}};

} // namespace
