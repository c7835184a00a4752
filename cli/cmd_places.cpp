#include "cli/archiveargs.h"
#include "cli/command.h"
#include "cli/jsonout.h"
#include "cli/output.h"
#include "places/placelookup.h"

#include <algorithm>

namespace {

const char kUsage[] = "Usage: galeplot-tool places NAME [--json]\n"
                      "\n"
                      "Lists the places of the gazetteer that a PLACE given by name stands for:\n"
                      "the place as the tool writes it, its country (ISO 3166-1 code), its\n"
                      "first-level division (the state in the US), its population and its\n"
                      "position as LAT,LON (north and east positive), which may be given as\n"
                      "the PLACE itself. The first is the one that near, plot --near and closest\n"
                      "take: a place of the US and its territories before any other, then the\n"
                      "most populous.\n"
                      "\n"
                      "NAME is a name (\"Key West\"), a name and a US state or territory (\"Key\n"
                      "West, FL\", \"Key West, Florida\", \"San Juan, PR\") or a country (\"San\n"
                      "Juan, Argentina\", \"Paris, FR\"), or a five-digit US ZIP code. Case and\n"
                      "accents do not matter; after the comma two letters are a state's code\n"
                      "before a country's (AR is Arkansas). A name that holds a comma itself\n"
                      "goes in double quotes: '\"Basford, Stoke-on-Trent\", GB'. A name that no\n"
                      "place has stands for the places whose names begin with it (\"New York\"\n"
                      "is New York City).\n"
                      "\n"
                      "The places are those of GeoNames (geonames.org, CC BY 4.0) with at least\n"
                      "1,000 people; the ZIP codes are the US Census Bureau's ZIP code\n"
                      "tabulation areas, at their centres.\n"
                      "\n"
                      "Options:\n"
                      "  --json            a JSON object: the name asked for and the places\n"
                      "\n"
                      "Exit status: 0 success, 1 no such place, 2 bad usage.\n";

// Columns counted in characters, not bytes, so that accented names line up.
std::size_t Width(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, std::size_t width) {
    const std::size_t used = Width(text);
    return used >= width ? text : text + std::string(width - used, ' ');
}

std::string LatLon(const Place& place) {
    return JsonNumber(place.latitude, 4) + "," + JsonNumber(place.longitude, 4);
}

std::string Population(const Place& place) {
    return place.zip || place.population <= 0 ? std::string("-") : GroupedNumber(place.population);
}

void PrintTable(const Gazetteer& gazetteer, const PlaceMatches& matches) {
    std::vector<std::string> shown;
    std::size_t width = Width("PLACE");
    for (const Place& place : matches.places) {
        shown.push_back(Harmless(ShownPlace(gazetteer, place), false));
        width = std::max(width, Width(shown.back()));
    }
    const std::size_t count = matches.places.size();
    std::string out =
        std::to_string(count) + (count == 1 ? " place" : " places") +
        (matches.zip        ? " for ZIP code "
         : matches.prefixed ? " whose names begin with "
                            : " named ") +
        Harmless(matches.name, false) +
        (matches.qualifier.empty() ? std::string() : ", " + Harmless(matches.qualifier, false)) +
        (count > 1 ? "; a PLACE of that name stands for the first" : "") + "\n";
    out += Padded("PLACE", width) + "  COUNTRY  DIVISION  POPULATION  LAT,LON\n";
    for (std::size_t i = 0; i < count; ++i) {
        const Place& place = matches.places[i];
        const std::string population = Population(place);
        out += Padded(shown[i], width) + "  " + Padded(place.country, 7) + "  " +
               Padded(Harmless(place.division, false), 8) + "  " +
               std::string(population.size() < 10 ? 10 - population.size() : 0, ' ') + population +
               "  " + LatLon(place) + "\n";
    }
    PrintOut(out);
}

void PrintJson(const Gazetteer& gazetteer, const PlaceMatches& matches) {
    Json places = Json::array();
    for (const Place& p : matches.places) {
        places.push_back({{"place", JsonText(ShownPlace(gazetteer, p))},
                          {"name", JsonText(p.name)},
                          {"country", p.country},
                          {"countryName", JsonText(gazetteer.CountryName(p.country))},
                          {"division", JsonText(p.division)},
                          {"population", p.zip ? Json() : Json(p.population)},
                          {"latitudeNorth", JsonRounded(p.latitude, 4)},
                          {"longitudeEast", JsonRounded(p.longitude, 4)},
                          {"zip", p.zip}});
    }
    PrintOut(JsonDocument({{"name", JsonText(matches.name)},
                           {"qualifier", JsonText(matches.qualifier)},
                           {"places", places}}));
}

int RunPlaces(const CliArgs& args) {
    if (args.Positionals().size() != 1)
        return args.UsageError("give one NAME (in quotes when it has blanks: \"Key West\")");
    const Gazetteer& gazetteer = Gazetteer::BuiltIn();
    PlaceMatches matches;
    std::string error;
    if (!MatchPlaces(gazetteer, args.Positionals()[0], &matches, &error))
        return args.InputError(Printable(error));
    if (args.Has("json"))
        PrintJson(gazetteer, matches);
    else
        PrintTable(gazetteer, matches);
    return kExitOk;
}

const CliCommandRegistrar reg{{"places",
                               "the places a name stands for, from the built-in gazetteer",
                               kUsage,
                               {{"json", ""}},
                               &RunPlaces}};

} // namespace
