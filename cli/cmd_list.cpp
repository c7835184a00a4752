#include "cli/command.h"
#include "cli/heldarchive.h"
#include "cli/output.h"
#include "cli/trackread.h"
#include "cli/unitsarg.h"
#include "model/trackformat.h"

#include <any>
#include <cstdio>

namespace {

const std::string kUsage =
    std::string("Usage: galeplot-tool list [FILE] [--units kt|mph|kmh]\n"
                "\n"
                "Lists the storms of a HURDAT2 best-track file, an ATCF b-deck file, an\n"
                "IBTrACS version 4 CSV file or an NHC forecast advisory: id, name, year,\n"
                "number of reports, peak wind (knots unless --units says otherwise) and\n"
                "lowest pressure in millibars ('-' when the file gives none). IBTrACS\n"
                "winds are the USA agency's where given, else the WMO agency's; agencies\n"
                "average winds over different periods, so they do not compare exactly.\n"
                "\n"
                "With no FILE, the HURDAT2 files kept by 'galeplot-tool update' are read\n"
                "(stderr names them).\n"
                "\n"
                "Options:\n") +
    kWindUnitsUsage +
    "\n" GALEPLOT_STRICT_USAGE "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

int ListFile(const CliArgs& args, const std::string& input);

int RunList(const CliArgs& args) {
    if (args.Positionals().empty()) {
        const std::vector<std::string> held = HeldArchivesInUse(args);
        if (held.empty())
            return args.UsageError(std::string("give exactly one FILE") + kOrUpdate);
        for (const std::string& file : held)
            if (const int status = ListFile(args, file))
                return status;
        return kExitOk;
    }
    if (args.Positionals().size() != 1)
        return args.UsageError("give exactly one FILE");
    return ListFile(args, args.Positionals()[0]);
}

int ListFile(const CliArgs& args, const std::string& input) {
    std::vector<BestTrackSummary> storms;
    std::string error;
    TrackInput source;
    const CTrackReadLog log(args);
    WindUnit unit = WindUnit::Knots;
    if (!ReadWindUnit(args, WindUnit::Knots, &unit, &error))
        return args.UsageError(error);
    // A list holds the summary of a storm, not its fixes.
    StormSteps steps;
    steps.map = [](BestTrackStorm&& storm) { return std::any(SummarizeStorm(storm)); };
    steps.reduce = [&](std::any&& summary) {
        storms.push_back(std::move(std::any_cast<BestTrackSummary&>(summary)));
        return true;
    };
    if (!OpenInput(input, &source, &error) ||
        !ForEachInputStormInParallel(source, steps, &error, log.Options()))
        return args.InputError(error);
    PrintText(FormatStormList(storms, unit));
    log.Summarize();
    return kExitOk;
}

const CliCommandRegistrar reg{{"list", "list the storms of a HURDAT2, b-deck or IBTrACS file",
                               kUsage.c_str(), WithStrict(WithWindUnits({})), &RunList}};

} // namespace
