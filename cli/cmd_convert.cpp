#include "cli/command.h"
#include "cli/output.h"
#include "cli/trackargs.h"
#include "model/stormfile.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"

#include <cstdio>

namespace {

const char kUsage[] =
    "Usage: galeplot-tool convert FILE [--storm ID | --name NAME [--year YEAR]] -o STORM.glw\n"
    "\n"
    "Writes a storm file that Galeplot opens from any track format the tool\n"
    "reads: a storm file, an advisory file, a HURDAT2 best-track file or an ATCF\n"
    "b-deck file, told apart by their content. A file of one storm needs no\n"
    "choice; from a file of several, choose one by id (AL041992) or by name and\n"
    "year ('galeplot-tool list FILE' shows them).\n"
    "\n"
    "Best-track reports keep their UTC time, written on the 12-hour clock; wind\n"
    "is turned from knots into miles per hour and sets the storm type; direction\n"
    "and speed of travel come from the movement between reports.\n"
    "\n"
    "Options:\n"
    "  --storm ID        the storm with this id\n"
    "  --name NAME       the storm with this name (any case)\n"
    "  --year YEAR       with --name: the storm of this year\n"
    "  -o, --output FILE the storm file to write (replaced whole, or left as it was)\n"
    "\n"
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
    if (!LoadAnyTrack(InputPath(input), choice, &track, &error, &format))
        return args.InputError(error);
    int count = 0;
    for (const CoordInfo* r = track ? track->head : nullptr; r != nullptr; r = r->next)
        ++count;
    int status = kExitOk;
    if (count == 0) {
        status = args.InputError(input + ": holds no reports; nothing written");
    } else if (WriteOutput(output, WriteStormBytes(track), &error) != 0) {
        status = args.InputError("cannot write " + error);
    } else {
        std::fprintf(args.Summary(), "%s: %d reports from the %s %s\n", ShownOutput(output).c_str(),
                     count, TrackFormatName(format), ShownInput(input).c_str());
    }
    FreeTrack(&track);
    return status;
}

const CliCommandRegistrar reg{
    {"convert", "write a storm file from any track format (HURDAT2, b-deck, advisory)", kUsage,
     WithStormChoice({{"o,output", "FILE"}}), &RunConvert}};

} // namespace
