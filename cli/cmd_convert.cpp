#include "cli/command.h"
#include "cli/output.h"
#include "cli/trackargs.h"
#include "cli/trackread.h"
#include "model/mapbounds.h"
#include "model/stormfile.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"

#include <cstdio>

namespace {

const char kUsage[] =
    "Usage: galeplot-tool convert FILE [--storm ID | --name NAME [--year YEAR]] [--on-map]\n"
    "                             -o STORM.glw\n"
    "\n"
    "Writes a storm file that Galeplot opens from any track format the tool\n"
    "reads: a storm file, an advisory file, a HURDAT2 best-track file, an ATCF\n"
    "b-deck file, an IBTrACS CSV file or an NHC forecast advisory (its present and\n"
    "forecast positions), told apart by their content. A file of one storm needs no\n"
    "choice; from a file of several, choose one by id (AL041992) or by name and\n"
    "year ('galeplot-tool list FILE' shows them).\n"
    "\n"
    "Best-track reports keep their UTC time, written on the 12-hour clock; wind\n"
    "is turned from knots into miles per hour and sets the storm type; direction\n"
    "and speed of travel come from the movement between reports. Reports off\n"
    "the map (outside 10-45 N, 47-105 W), which the storm dialog does not\n"
    "accept, are counted in a warning, or left out with --on-map.\n"
    "\n"
    "Options:\n"
    "  --storm ID        the storm with this id\n"
    "  --name NAME       the storm with this name (any case)\n"
    "  --year YEAR       with --name: the storm of this year\n"
    "  -o, --output FILE the storm file to write (replaced whole, or left as it was)\n"
    "  --on-map          keep only the reports on the map\n"
    "\n" GALEPLOT_STRICT_USAGE "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

int RunConvert(const CliArgs& args) {
    if (args.Positionals().size() != 1)
        return args.UsageError("give exactly one FILE");
    if (args.Value("output").empty())
        return args.UsageError("give the storm file to write with -o STORM.glw");
    StormChoice choice;
    std::string error;
    if (!ReadStormChoice(args, &choice, &error))
        return args.UsageError(error);
    const std::string& input = args.Positionals()[0];
    const std::string output = args.Value("output");
    CoordInfo* track = nullptr;
    TrackFormat format = TrackFormat::Unknown;
    TrackInput source;
    const CTrackReadLog log(args);
    if (!OpenInput(input, &source, &error) ||
        !LoadInputTrack(source, choice, &track, &error, nullptr, log.Options()))
        return args.InputError(error);
    format = source.format;
    log.Summarize();
    // The storm dialog refuses positions off the map: say so, or leave them out.
    const int offMap = CountOffMap(track);
    const bool onMap = args.Has("on-map");
    if (onMap && offMap > 0 && !KeepOnMap(&track)) {
        FreeTrack(&track);
        return args.InputError(ShownInput(input) + ": out of memory");
    }
    int count = 0;
    for (const CoordInfo* r = track ? track->head : nullptr; r != nullptr; r = r->next)
        ++count;
    int status = kExitOk;
    if (count == 0) {
        status = args.InputError(
            ShownInput(input) +
            (onMap && offMap > 0 ? ": holds no reports on the map" : ": holds no reports") +
            "; nothing written");
    } else if (WriteOutput(output, WriteStormBytes(track), &error) != 0) {
        status = args.InputError("cannot write " + error);
    } else {
        std::fprintf(args.Summary(), "%s: %d reports from the %s %s", ShownOutput(output).c_str(),
                     count, TrackFormatName(format), ShownInput(input).c_str());
        if (onMap && offMap > 0)
            std::fprintf(args.Summary(), " (%d off the map left out)", offMap);
        std::fputs("\n", args.Summary());
        if (!onMap && offMap > 0)
            std::fprintf(stderr,
                         "galeplot-tool convert: %d of the reports lie off the map (%g-%g N, "
                         "%g-%g W), where the storm dialog does not accept them; --on-map keeps "
                         "only the reports on the map\n",
                         offMap, kMapSouth, kMapNorth, kMapEast, kMapWest);
    }
    FreeTrack(&track);
    return status;
}

const CliCommandRegistrar reg{
    {"convert", "write a storm file from any track format (HURDAT2, b-deck, IBTrACS, advisory)",
     kUsage, WithStrict(WithStormChoice({{"o,output", "FILE"}, {"on-map", ""}})), &RunConvert}};

} // namespace
