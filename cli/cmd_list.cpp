#include "cli/command.h"
#include "cli/trackargs.h"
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

int RunList(const std::vector<std::string>& args) {
    TrackArgs parsed;
    std::string error;
    if (!ParseTrackArgs(args, {}, &parsed, &error))
        return UsageError("list", error);
    if (parsed.help) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (parsed.files.size() != 1)
        return UsageError("list", "give exactly one FILE");
    BestTrackFile file;
    if (!LoadBestTrackFile(parsed.files[0], &file, &error))
        return InputError(error);
    std::fputs(FormatStormList(file).c_str(), stdout);
    return kExitOk;
}

const CliCommandRegistrar reg{{"list", "list the storms of a HURDAT2 or b-deck file", &RunList}};

} // namespace
