#include "cli/nearoutput.h"

#include "cli/jsonout.h"
#include "cli/output.h"
#include "tracks/stormstage.h"

#include <cstdio>

namespace {

std::string CategoryText(int category) {
    return category < -1 ? "-" : CategoryLabel(category);
}

std::string Wind(int knots, WindUnit unit) {
    return knots < 0 ? "-" : std::to_string(WindFromKnots(knots, unit));
}

// "distanceMi", "distanceNm" or "distanceKm": the name says the unit.
std::string DistanceKey(const RadiusArg& radius) {
    std::string unit = radius.unit;
    if (!unit.empty())
        unit[0] = static_cast<char>(unit[0] - 'a' + 'A');
    return "distance" + unit;
}

} // namespace

std::string NearTable(const std::vector<NearPass>& passes, const RadiusArg& radius,
                      const std::string& place, WindUnit unit) {
    char line[320];
    std::snprintf(line, sizeof line, "%zu %s within %s %s of %s\n", passes.size(),
                  passes.size() == 1 ? "storm" : "storms", JsonNumber(radius.value, 3).c_str(),
                  radius.unit.c_str(), place.c_str());
    std::string out = line;
    std::snprintf(line, sizeof line, "%-13s  %-12s  %4s  %8s  %-17s  %9s  %3s  %10s\n", "ID",
                  "NAME", "YEAR", ("CLOSEST " + radius.unit).c_str(), "TIME (UTC)",
                  ("WIND (" + WindUnitHeading(unit) + ")").c_str(), "CAT", "MAX INSIDE");
    out += line;
    for (const NearPass& p : passes) {
        std::snprintf(line, sizeof line, "%-13.20s  %-12.30s  %4d  %8.1f  %-17s  %9s  %3s  %10s\n",
                      Printable(p.id).c_str(), Printable(p.name).c_str(), p.year,
                      InUnit(radius, p.distanceMiles), IsoMinutes(p.minutes).c_str(),
                      Wind(p.windKnots, unit).c_str(), CategoryText(p.category).c_str(),
                      CategoryText(p.maxCategoryInside).c_str());
        out += line;
    }
    return out;
}

std::string NearCsv(const std::vector<NearPass>& passes, const RadiusArg& radius, WindUnit unit) {
    std::string out = "id,name,year," + DistanceKey(radius) + ",time,latitudeNorth,longitudeEast," +
                      WindKey("wind", unit) + ",category," + WindKey("maxWindInside", unit) +
                      ",maxCategoryInside\n";
    for (const NearPass& p : passes) {
        const std::string name = CsvField(Printable(p.name));
        out += Printable(p.id) + "," + name + "," + std::to_string(p.year) + "," +
               JsonNumber(InUnit(radius, p.distanceMiles), 2) + "," + IsoMinutes(p.minutes) + "," +
               JsonNumber(p.latitude, 4) + "," + JsonNumber(p.longitude, 4) + "," +
               (p.windKnots < 0 ? "" : Wind(p.windKnots, unit)) + "," + CategoryText(p.category) +
               "," + (p.maxWindInside < 0 ? "" : Wind(p.maxWindInside, unit)) + "," +
               CategoryText(p.maxCategoryInside) + "\n";
    }
    return out;
}

std::string NearJson(const std::vector<NearPass>& passes, const RadiusArg& radius,
                     const NearQuery& query, const std::string& place, WindUnit unit) {
    Json storms = Json::array();
    for (const NearPass& p : passes) {
        storms.push_back(
            {{"id", JsonText(p.id)},
             {"name", JsonText(p.name)},
             {"year", p.year},
             {DistanceKey(radius), JsonRounded(InUnit(radius, p.distanceMiles), 2)},
             {"time", IsoMinutes(p.minutes)},
             {"latitudeNorth", JsonRounded(p.latitude, 4)},
             {"longitudeEast", JsonRounded(p.longitude, 4)},
             {WindKey("wind", unit), JsonOrNull(WindFromKnots(p.windKnots, unit))},
             {"category", CategoryText(p.category)},
             {WindKey("maxWindInside", unit), JsonOrNull(WindFromKnots(p.maxWindInside, unit))},
             {"maxCategoryInside", CategoryText(p.maxCategoryInside)}});
    }
    return JsonDocument({{"place",
                          {{"name", JsonText(place)},
                           {"latitudeNorth", JsonRounded(query.latitude, 6)},
                           {"longitudeEast", JsonRounded(query.longitude, 6)}}},
                         {"radius", JsonRounded(radius.value, 6)},
                         {"unit", radius.unit},
                         {"storms", std::move(storms)}});
}
