#include "cli/command.h"
#include "cli/output.h"
#include "model/bdeck.h"
#include "model/hurdat2.h"
#include "model/trackformat.h"

#include <cstdio>

namespace {

const char kUsage[] = "Usage: galeplot-tool list FILE\n"
                      "\n"
                      "Lists the storms of a HURDAT2 best-track file or an ATCF b-deck file: id,\n"
                      "name, year, number of reports, peak wind in miles per hour and lowest\n"
                      "pressure in millibars ('-' when the file gives none).\n"
                      "\n"
                      "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

int RunList(const CliArgs& args) {
    if (args.Positionals().size() != 1)
        return args.UsageError("give exactly one FILE");
    const std::string& input = args.Positionals()[0];
    BestTrackFile file;
    std::string error;
    std::string bytes;
    if (ReadInput(input, bytes, &error, TrackFileBound) != 0)
        return args.InputError(error);
    const std::string name = ShownInput(input);
    const TrackFormat format = DetectTrackFormat(bytes);
    const bool parsed = format == TrackFormat::Hurdat2 ? ParseHurdat2(bytes, name, &file, &error)
                        : format == TrackFormat::BDeck ? ParseBDeck(bytes, name, &file, &error)
                                                       : false;
    if (!parsed)
        return args.InputError(format == TrackFormat::Hurdat2 || format == TrackFormat::BDeck
                                   ? error
                                   : name + ": not a HURDAT2 or ATCF b-deck file");
    PrintText(FormatStormList(file));
    return kExitOk;
}

const CliCommandRegistrar reg{
    {"list", "list the storms of a HURDAT2 or b-deck file", kUsage, {}, &RunList}};

} // namespace
