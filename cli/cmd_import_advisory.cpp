// galeplot-tool import-advisory: builds a storm file from an advisory text file.
#include "cli/command.h"
#include "model/advisory.h"
#include "model/stormfile.h"
#include "model/stormutil.h"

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
    "hurricane). An existing STORM.glw is replaced only when the whole file has\n"
    "been written.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   the storm file to write (required)\n"
    "\n"
    "Exit status: 0 success, 1 unreadable input or failed write, 2 bad usage.\n";

int Usage(const char* problem) {
    std::fprintf(stderr, "galeplot-tool import-advisory: %s\n%s", problem, kImportHelp);
    return kExitUsage;
}

int RunImportAdvisory(const std::vector<std::string>& args) {
    std::string input;
    std::string output;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!onlyFiles && (arg == "--help" || arg == "-h")) {
            std::fputs(kImportHelp, stdout);
            return kExitOk;
        }
        if (!onlyFiles && (arg == "-o" || arg == "--output")) {
            if (i + 1 == args.size())
                return Usage("-o needs a file name");
            output = args[++i];
        } else if (!onlyFiles && arg.rfind("--output=", 0) == 0) {
            output = arg.substr(9);
        } else if (!onlyFiles && arg == "--") {
            onlyFiles = true;
        } else if (!onlyFiles && arg.size() > 1 && arg[0] == '-') {
            return Usage(("unknown option '" + arg + "'").c_str());
        } else if (input.empty()) {
            input = arg;
        } else {
            return Usage("give one advisory file");
        }
    }
    if (input.empty())
        return Usage("no advisory file given");
    if (output.empty())
        return Usage("no output file given (-o STORM.glw)");

    CoordInfo* track = nullptr;
    std::string error;
    try {
        if (ParseAdvisoryFile(input, &track, &error) != 0) {
            std::fprintf(stderr, "galeplot-tool: %s\n", error.c_str());
            return kExitBadInput;
        }
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "galeplot-tool: %s: out of memory\n", input.c_str());
        return kExitBadInput;
    }
    std::size_t count = 0;
    for (const CoordInfo* r = track ? track->head : nullptr; r; r = r->next)
        ++count;
    const int written = WriteStormFile(output, track, &error);
    CStormUtil().FreeList(&track);
    if (written != 0) {
        std::fprintf(stderr, "galeplot-tool: cannot write %s\n", error.c_str());
        return kExitBadInput;
    }
    std::printf("Wrote %zu record%s to %s\n", count, count == 1 ? "" : "s", output.c_str());
    return kExitOk;
}

const CliCommandRegistrar reg{
    {"import-advisory", "build a storm file from an advisory text file", &RunImportAdvisory}};

} // namespace
