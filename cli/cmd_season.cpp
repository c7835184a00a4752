#include "cli/archiveargs.h"
#include "cli/command.h"
#include "cli/heldarchive.h"
#include "cli/jsonout.h"
#include "cli/output.h"
#include "cli/trackread.h"
#include "cli/unitsarg.h"
#include "io/textfields.h"
#include "model/trackconvert.h"
#include "model/trackformat.h"
#include "tracks/season.h"
#include "tracks/stormselection.h"
#include "tracks/stormstage.h"

#include <any>
#include <cstdio>

namespace {

const std::string kUsage =
    std::string("Usage: galeplot-tool season [FILE] YEAR [--json] [--units kt|mph|kmh]\n") +
    "\n"
    "Summarizes a season of a best-track file (HURDAT2, ATCF b-deck, IBTrACS):\n"
    "the number of tropical or subtropical storms (34 kt or more), hurricanes\n"
    "(64 kt) and major hurricanes (96 kt), the Accumulated Cyclone Energy of the\n"
    "season, and a row per storm: name, first and last fix (UTC), peak wind\n"
    "(knots unless --units says otherwise), category, lowest pressure, ACE and\n"
    "landfalls (fixes marked L).\n"
    "\n"
    "ACE is the sum of the squares of the maximum wind in knots at 00, 06, 12 and\n"
    "18 UTC while the storm is tropical or subtropical at 34 kt or more, times\n"
    "10^-4. The category is that of the strongest wind while tropical or\n"
    "subtropical ('-' when the storm never was). The season of a storm is the\n"
    "file's own: HURDAT2 and b-deck take the year of the storm id, IBTrACS its\n"
    "SEASON column (southern-hemisphere seasons run from July to June).\n"
    "IBTrACS winds are the USA agency's where given, else the WMO agency's;\n"
    "agencies average winds over different periods, so they do not compare exactly.\n"
    "\n"
    "With no FILE, the HURDAT2 files kept by 'galeplot-tool update' are read\n"
    "(stderr names them).\n"
    "\n"
    "Options:\n"
    "  --json            a JSON object: times ISO 8601 UTC\n" +
    kWindUnitsUsage +
    "\n" GALEPLOT_STRICT_USAGE "\n"
    "Exit status: 0 success (also for a season without storms), 1 bad input,\n"
    "2 bad usage.\n";

// A storm that never was tropical or subtropical shows no category.
std::string StormCategory(const SeasonStorm& s) {
    return s.category < -1 ? "-" : CategoryLabel(s.category);
}

std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void PrintText(const SeasonSummary& summary, const std::string& file, WindUnit unit) {
    std::string out = "Season " + std::to_string(summary.season) + " of " + Printable(file) + ": " +
                      Count(summary.namedStorms, "tropical or subtropical storm",
                            "tropical or subtropical storms") +
                      ", " + Count(summary.hurricanes, "hurricane", "hurricanes") + ", " +
                      Count(summary.majorHurricanes, "major hurricane", "major hurricanes") +
                      "; ACE " + JsonNumber(summary.ace, 1) + "\n";
    char line[400];
    std::snprintf(line, sizeof line, "%-13s  %-12s  %-17s  %-17s  %4s  %3s  %6s  %6s  %9s\n", "ID",
                  "NAME", "FIRST (UTC)", "LAST (UTC)", WindUnitHeading(unit).c_str(), "CAT", "MB",
                  "ACE", "LANDFALLS");
    out += line;
    for (const SeasonStorm& s : summary.storms) {
        const int peak = WindFromKnots(s.peakWindKnots, unit);
        const std::string wind = peak < 0 ? "-" : std::to_string(peak);
        const std::string mb = s.lowestPressureMb < 0 ? "-" : std::to_string(s.lowestPressureMb);
        std::snprintf(line, sizeof line,
                      "%-13.20s  %-12.30s  %-17s  %-17s  %4s  %3s  %6s  %6.1f  %9d\n",
                      Printable(s.id).c_str(), Printable(s.name).c_str(),
                      IsoMinutes(s.firstMinutes).c_str(), IsoMinutes(s.lastMinutes).c_str(),
                      wind.c_str(), StormCategory(s).c_str(), mb.c_str(), s.ace, s.landfalls);
        out += line;
    }
    PrintOut(out);
}

void PrintJson(const SeasonSummary& summary, WindUnit unit) {
    Json storms = Json::array();
    for (const SeasonStorm& s : summary.storms) {
        const std::string category = StormCategory(s);
        storms.push_back(
            {{"id", JsonText(s.id)},
             {"name", JsonText(s.name)},
             {"first", IsoMinutes(s.firstMinutes)},
             {"last", IsoMinutes(s.lastMinutes)},
             {WindKey("peakWind", unit), JsonOrNull(WindFromKnots(s.peakWindKnots, unit))},
             {"category", category == "-" ? Json(nullptr) : Json(category)},
             {"lowestPressureMb", JsonOrNull(s.lowestPressureMb)},
             {"ace", JsonRounded(s.ace, 4)},
             {"landfalls", s.landfalls}});
    }
    PrintOut(JsonDocument({{"season", summary.season},
                           {"tropicalOrSubtropicalStorms", summary.namedStorms},
                           {"hurricanes", summary.hurricanes},
                           {"majorHurricanes", summary.majorHurricanes},
                           {"ace", JsonRounded(summary.ace, 4)},
                           {"storms", std::move(storms)}}));
}

int RunSeason(const CliArgs& args) {
    std::vector<std::string> positionals = args.Positionals();
    if (positionals.size() == 1) {
        // A season is of one basin: the Atlantic's file.
        const std::vector<std::string> held = HeldArchivesInUse(args, true);
        if (held.empty())
            return args.UsageError(std::string("give a best-track FILE and a YEAR") + kOrUpdate);
        positionals.insert(positionals.begin(), held.front());
    }
    if (positionals.size() != 2)
        return args.UsageError("give a best-track FILE and a YEAR");
    int year = 0;
    if (!ParseWholeInt(positionals[1], &year) || year < 1 || year > 9999)
        return args.UsageError("YEAR '" + Printable(positionals[1]) +
                               "' is not a year such as 2022");
    std::string error;
    WindUnit unit = WindUnit::Knots;
    if (!ReadWindUnit(args, WindUnit::Knots, &unit, &error))
        return args.UsageError(error);
    SeasonSummary summary;
    summary.season = year;
    const CTrackReadLog log(args);
    StormSteps steps;
    steps.keep = [year](const BestTrackStorm& storm) { return InSeason(storm, year); };
    steps.map = [](BestTrackStorm&& storm) { return std::any(std::move(storm)); };
    steps.reduce = [&](std::any&& storm) {
        AddSeasonStorm(std::any_cast<const BestTrackStorm&>(storm), &summary);
        return true;
    };
    const bool ok =
        ForEachBestTrackStormInParallel(InputPath(positionals[0]), steps, &error, log.Options());
    if (!ok)
        return args.InputError(error);
    log.Summarize();
    if (args.Has("json"))
        PrintJson(summary, unit);
    else
        PrintText(summary, ShownInput(positionals[0]), unit);
    return kExitOk;
}

const CliCommandRegistrar reg{{"season", "a season's storm counts, ACE and storms", kUsage.c_str(),
                               WithStrict(WithWindUnits({{"json", ""}})), &RunSeason}};

} // namespace
