#include "cli/archiveargs.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/trackargs.h"
#include "cli/trackread.h"
#include "model/citytable.h"
#include "model/closest.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"

#include <cstdio>

namespace {

const char kUsage[] =
    "Usage: galeplot-tool closest STORM.glw [--cities citys.cty | --place PLACE...]\n"
    "                             [--storm ID | --name NAME [--year YEAR]]\n"
    "\n"
    "For every city of the city file, or for the places given with --place, the\n"
    "report at which the storm came closest and that distance in miles, nearest\n"
    "first. The distance is the one Galeplot uses to colour the city labels of\n"
    "its map (positions to 0.01 degree, as the city file holds them). The storm\n"
    "may be in any format the tool reads.\n"
    "\n"
    "Options:\n"
    "  --cities FILE     the city file (default: citys.cty in the current folder)\n"
    "  --place PLACE     a place instead of the city file, as near takes it:\n"
    "                    LAT,LON, a city of citys.cty in the current folder, a\n"
    "                    name (\"Key West\", \"San Juan, PR\") or a US ZIP code;\n"
    "                    may be given more than once\n"
    "  --storm, --name, --year  choose a storm of a HURDAT2 or b-deck file\n"
    "\n" GALEPLOT_STRICT_USAGE "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

// A place's name cut to the table's column of 25 bytes, never inside a character.
std::string ColumnName(std::string name) {
    constexpr std::size_t kColumn = 25;
    if (name.size() > kColumn) {
        std::size_t cut = kColumn;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name;
}

int RunClosest(const CliArgs& args) {
    if (args.Positionals().size() != 1)
        return args.UsageError("give exactly one STORM file");
    StormChoice choice;
    std::string error;
    if (!ReadStormChoice(args, &choice, &error))
        return args.UsageError(error);
    const std::string& storm = args.Positionals()[0];
    const std::string cityPath = args.Value("cities", "citys.cty");
    std::vector<std::string> cities;
    std::vector<std::string> placeNames;
    if (args.Has("place") && args.Has("cities"))
        return args.UsageError("choose --cities or --place, not both");
    if (args.Has("place")) {
        // Lines of a city table whose names are the places' numbers: a name of the
        // gazetteer may be longer than the table's column.
        for (const std::string& text : args.Values("place")) {
            NearQuery query;
            std::string name;
            if (const int status = ReadPlace(args, text, "", &query, &name); status != kExitOk)
                return status;
            CityFields city;
            city.name = "#" + std::to_string(placeNames.size());
            city.latitude = query.latitude;
            city.longitude = -query.longitude; // the table counts west positive
            city.display = 1;
            cities.push_back(FormatCityLine(city));
            placeNames.push_back(name);
        }
    } else {
        std::string cityText;
        if (ReadInput(cityPath, cityText, &error, AtMost(kMaxCityFileBytes)) != 0 ||
            !ParseCityLines(ShownInput(cityPath), cityText, &cities, &error))
            return args.InputError(error);
    }
    CoordInfo* track = nullptr;
    TrackInput input;
    const CTrackReadLog log(args);
    if (!OpenInput(storm, &input, &error) ||
        !LoadInputTrack(input, choice, &track, &error, nullptr, log.Options()))
        return args.InputError(error);
    log.Summarize();
    int status = kExitOk;
    if (track == nullptr)
        status = args.InputError(storm + ": holds no reports");
    else if (cities.empty())
        status = args.InputError(cityPath + ": holds no cities");
    else if (auto approaches = FindClosestApproaches(track, cities); approaches.empty())
        status = args.InputError(storm + ": holds no report at a position that is a number");
    else {
        for (CityApproach& approach : approaches) {
            if (!placeNames.empty())
                approach.name = ColumnName(placeNames[std::stoul(approach.name.substr(1))]);
        }
        PrintText(FormatClosestApproaches(approaches));
    }
    FreeTrack(&track);
    return status;
}

const CliCommandRegistrar reg{
    {"closest", "for every city, where a storm came closest and how close", kUsage,
     WithStrict(WithStormChoice({{"cities", "FILE", false, true}, {"place", "PLACE", true}})),
     &RunClosest}};

} // namespace
