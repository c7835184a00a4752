#include "cli/command.h"
#include "cli/output.h"
#include "cli/unitsarg.h"
#include "model/trackformat.h"
#include "tracks/bdeck.h"
#include "tracks/hurdat2.h"

#include <cstdio>

namespace {

const std::string kUsage =
    std::string("Usage: galeplot-tool list FILE [--units kt|mph|kmh]\n"
                "\n"
                "Lists the storms of a HURDAT2 best-track file, an ATCF b-deck file, an\n"
                "IBTrACS version 4 CSV file or an NHC forecast advisory: id, name, year,\n"
                "number of reports, peak wind (knots unless --units says otherwise) and\n"
                "lowest pressure in millibars ('-' when the file gives none). IBTrACS\n"
                "winds are the USA agency's where given, else the WMO agency's; agencies\n"
                "average winds over different periods, so they do not compare exactly.\n"
                "\n"
                "Options:\n") +
    kWindUnitsUsage +
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

int RunList(const CliArgs& args) {
    if (args.Positionals().size() != 1)
        return args.UsageError("give exactly one FILE");
    const std::string& input = args.Positionals()[0];
    BestTrackFile file;
    std::string error;
    WindUnit unit = WindUnit::Knots;
    if (!ReadWindUnit(args, WindUnit::Knots, &unit, &error))
        return args.UsageError(error);
    std::string bytes;
    if (ReadInput(input, bytes, &error, TrackFileBound) != 0)
        return args.InputError(error);
    const std::string name = ShownInput(input);
    if (!ParseBestTrackBytes(bytes, name, &file, &error))
        return args.InputError(error);
    PrintText(FormatStormList(file, unit));
    return kExitOk;
}

const CliCommandRegistrar reg{{"list", "list the storms of a HURDAT2, b-deck or IBTrACS file",
                               kUsage.c_str(), WithWindUnits({}), &RunList}};

} // namespace
