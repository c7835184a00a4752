// galeplot-tool import-advisory: builds a storm file from an advisory text file.
#include "cli/command.h"
#include "cli/output.h"
#include "model/advisory.h"
#include "model/advisorycheck.h"
#include "model/stormfile.h"
#include "model/trackformat.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

const char* const kImportHelp =
    "Usage: galeplot-tool import-advisory ADVISORY.txt -o STORM.glw\n"
    "\n"
    "Reads an advisory text file, one position report a line with six fields\n"
    "separated by blanks or tabs:\n"
    "\n"
    "  DATE(MM/DD/YY) TIME(HH:MM, 24-hour) LATITUDE(N) LONGITUDE(W) WIND(mph) PRESSURE\n"
    "  08/24/92 14:30 25.5 80.3 140 27.25\n"
    "\n"
    "and writes the storm file the program would build when it imports the same\n"
    "lines from \"import.glw\": records in line order, times on the 12-hour clock,\n"
    "storm type from the wind speed (up to 38 depression, up to 73 storm, else\n"
    "hurricane). A line that is not these six fields is refused with its number\n"
    "(the window's import would take it as it comes); HURDAT2 and b-deck files\n"
    "are read by 'galeplot-tool convert'. An existing STORM.glw is replaced\n"
    "only when the whole file has been written.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   the storm file to write (required)\n"
    "\n"
    "Exit status: 0 success, 1 unreadable input or failed write, 2 bad usage.\n";

int RunImportAdvisory(const CliArgs& args) {
    if (args.Positionals().empty())
        return args.UsageError("no advisory file given");
    if (args.Positionals().size() > 1)
        return args.UsageError("give one advisory file");
    if (args.Value("output").empty())
        return args.UsageError("no output file given (-o STORM.glw)");
    const std::string& input = args.Positionals()[0];
    const std::string output = args.Value("output");

    TrackPtr track;
    std::string error;
    try {
        std::string bytes;
        if (ReadInput(input, bytes, &error, TrackFileBound) != 0)
            return args.InputError(error);
        const std::string name = ShownInput(input);
        const TrackFormat format = DetectTrackFormat(bytes);
        if (format == TrackFormat::Hurdat2 || format == TrackFormat::BDeck ||
            format == TrackFormat::StormFile)
            return args.InputError(name + ": " +
                                   (format == TrackFormat::Hurdat2 ? "a HURDAT2 best-track file"
                                    : format == TrackFormat::BDeck ? "an ATCF b-deck file"
                                                                   : "a storm file") +
                                   ", not an advisory file; 'galeplot-tool convert " + name +
                                   " -o STORM.glw' reads it");
        if (!CheckAdvisoryText(bytes, name, &error))
            return args.InputError(error);
        track = ParseAdvisoryText(bytes);
    } catch (const std::bad_alloc&) {
        return args.InputError(input + ": out of memory");
    }
    std::size_t count = 0;
    for (const CoordInfo* r = track ? track->head : nullptr; r; r = r->next)
        ++count;
    const int written = WriteOutput(output, WriteStormBytes(track.get()), &error);
    if (written != 0)
        return args.InputError("cannot write " + error);
    std::fprintf(args.Summary(), "Wrote %zu record%s to %s\n", count, count == 1 ? "" : "s",
                 ShownOutput(output).c_str());
    return kExitOk;
}

const CliCommandRegistrar reg{{"import-advisory",
                               "build a storm file from an advisory text file",
                               kImportHelp,
                               {{"o,output", "FILE"}},
                               &RunImportAdvisory}};

} // namespace
