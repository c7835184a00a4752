#include "cli/command.h"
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

int RunConvert(const std::vector<std::string>& args) {
    TrackArgs parsed;
    std::string error;
    if (!ParseTrackArgs(args, {"--storm", "--name", "--year", "-o"}, &parsed, &error))
        return UsageError("convert", error);
    if (parsed.help) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (parsed.files.size() != 1)
        return UsageError("convert", "give exactly one FILE");
    if (parsed.Value("-o").empty())
        return UsageError("convert", "give the storm file to write with -o STORM.glw");
    StormChoice choice;
    if (!ReadStormChoice(parsed, &choice, &error))
        return UsageError("convert", error);
    const std::string& input = parsed.files[0];
    const std::string output = parsed.Value("-o");
    CoordInfo* track = nullptr;
    TrackFormat format = TrackFormat::Unknown;
    if (!LoadAnyTrack(input, choice, &track, &error, &format))
        return InputError(error);
    int count = 0;
    for (const CoordInfo* r = track ? track->head : nullptr; r != nullptr; r = r->next)
        ++count;
    int status = kExitOk;
    if (count == 0) {
        status = InputError(input + ": holds no reports; nothing written");
    } else if (WriteStormFile(output, track, &error) != 0) {
        status = InputError("cannot write " + error);
    } else {
        std::printf("%s: %d reports from the %s %s\n", output.c_str(), count,
                    TrackFormatName(format), input.c_str());
    }
    FreeTrack(&track);
    return status;
}

const CliCommandRegistrar reg{
    {"convert", "write a storm file from any track format (HURDAT2, b-deck, advisory)",
     &RunConvert}};

} // namespace
