#include "cli/nearwinds.h"

#include "cli/archiveargs.h"
#include "cli/jsonout.h"
#include "cli/output.h"
#include "tracks/stormstage.h"
#include "tracks/windradii.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The year from which the National Hurricane Center's best tracks give radii.
constexpr int kFirstRadiiYear = 2004;

struct ThresholdName {
    const char* text;
    int knots;
};
// The thresholds in knots and as the public hears them in miles per hour.
constexpr ThresholdName kThresholdNames[] = {{"34", 34}, {"34kt", 34}, {"39mph", 34},
                                             {"50", 50}, {"50kt", 50}, {"58mph", 50},
                                             {"64", 64}, {"64kt", 64}, {"74mph", 64}};

double Nm(double miles) {
    return miles / kMilesPerNauticalMile;
}

// "2005-08-25T15:00-04:00", the machine's local time of a UTC minute.
std::string LocalIso(long long minutes) {
    const std::time_t seconds = static_cast<std::time_t>(minutes * 60);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M%z", &local);
    std::string out = text;
    if (out.size() >= 5)
        out.insert(out.size() - 2, ":");
    return out;
}

std::string CategoryText(int category) {
    return category < -1 ? "-" : CategoryLabel(category);
}

// One row a storm, those the field covered first; the times of a storm that
// passed without radii are empty but its closest approach.
std::string Csv(const std::vector<WindExposure>& found, bool local) {
    std::string out = "id,name,year,covered,firstInside,lastInside,hoursInside,closestNm,"
                      "closestTime,maxCategory,radiiMissing,note";
    out += local ? ",firstInsideLocal,lastInsideLocal,closestTimeLocal\n" : "\n";
    for (const WindExposure& e : found) {
        const auto time = [&e](long long minutes, bool own) {
            return e.covered || !own ? IsoMinutes(minutes) : std::string();
        };
        const auto localTime = [&e](long long minutes, bool own) {
            return e.covered || !own ? LocalIso(minutes) : std::string();
        };
        out += CsvField(Printable(e.id)) + "," + CsvField(Printable(e.name)) + "," +
               std::to_string(e.year) + "," + (e.covered ? "true" : "false") + "," +
               time(e.firstMinutes, true) + "," + time(e.lastMinutes, true) + "," +
               (e.covered ? JsonNumber(e.hoursInside, 2) : std::string()) + "," +
               JsonNumber(Nm(e.closestMiles), 1) + "," + time(e.closestMinutes, false) + "," +
               CategoryText(e.maxCategory) + "," +
               (e.covered ? (e.radiiMissing ? "true" : "false") : "") + "," +
               (e.covered ? std::string() : WhyNoWindRadii(e));
        if (local)
            out += "," + localTime(e.firstMinutes, true) + "," + localTime(e.lastMinutes, true) +
                   "," + localTime(e.closestMinutes, false);
        out += "\n";
    }
    return out;
}

} // namespace

std::string WhyNoWindRadii(const WindExposure& e) {
    return e.year < kFirstRadiiYear ? "no wind radii before 2004" : "no wind radii at these fixes";
}

std::string WindExposureHeading() {
    char line[200];
    std::snprintf(line, sizeof line, "%-13s  %-12s  %4s  %-17s  %-17s  %5s  %10s  %3s\n", "ID",
                  "NAME", "YEAR", "FIRST (UTC)", "LAST (UTC)", "HOURS", "CLOSEST nm", "CAT");
    return line;
}

std::string WindExposureRow(const WindExposure& e, bool local) {
    char line[400];
    std::snprintf(line, sizeof line,
                  "%-13.20s  %-12.30s  %4d  %-17s  %-17s  %5.1f  %10.1f  %3s%s\n",
                  Printable(e.id).c_str(), Printable(e.name).c_str(), e.year,
                  IsoMinutes(e.firstMinutes).c_str(), IsoMinutes(e.lastMinutes).c_str(),
                  e.hoursInside, Nm(e.closestMiles), CategoryText(e.maxCategory).c_str(),
                  e.radiiMissing ? "  (radii missing at some fixes)" : "");
    if (!local)
        return line;
    return line + std::string("               local time: ") + LocalIso(e.firstMinutes) + " to " +
           LocalIso(e.lastMinutes) + "\n";
}

Json WindExposureJson(const WindExposure& e, bool local) {
    Json object = {{"id", JsonText(e.id)}, {"name", JsonText(e.name)}, {"year", e.year}};
    if (e.covered) {
        object["firstInside"] = IsoMinutes(e.firstMinutes);
        object["lastInside"] = IsoMinutes(e.lastMinutes);
        if (local) {
            object["firstInsideLocal"] = LocalIso(e.firstMinutes);
            object["lastInsideLocal"] = LocalIso(e.lastMinutes);
        }
        object["hoursInside"] = JsonRounded(e.hoursInside, 2);
    }
    object["closestNm"] = JsonRounded(Nm(e.closestMiles), 1);
    object["closestTime"] = IsoMinutes(e.closestMinutes);
    if (local)
        object["closestTimeLocal"] = LocalIso(e.closestMinutes);
    object["maxCategory"] = CategoryText(e.maxCategory);
    if (e.covered)
        object["radiiMissing"] = e.radiiMissing;
    else
        object["note"] = WhyNoWindRadii(e);
    return object;
}

const char kWindFieldUsage[] =
    "  --winds KT        instead of a radius: the storms whose winds of 34, 50 or\n"
    "                    64 kt (39mph, 58mph, 74mph) reached the place, from the\n"
    "                    wind radii of the best track: first and last time inside\n"
    "                    (UTC), hours inside, closest distance of the centre (nm)\n"
    "                    and strongest category meanwhile; storms that passed\n"
    "                    where the file gives no radii are listed apart (--csv:\n"
    "                    one row a storm, covered true or false)\n"
    "  --local           the machine's local time beside each time\n";

std::vector<CliOption> WithWindFieldOptions(std::vector<CliOption> options) {
    options.push_back({"winds", "KT"});
    options.push_back({"local", ""});
    return options;
}

int CNearWinds::Read(const CliArgs& args, const NearQuery& query) {
    const std::string text = args.Value("winds");
    int knots = -1;
    for (const ThresholdName& name : kThresholdNames) {
        if (text == name.text)
            knots = name.knots;
    }
    if (knots < 0)
        return args.UsageError("--winds is 34, 50 or 64 (knots) or 39mph, 58mph or 74mph");
    if (args.Has("radius"))
        return args.UsageError("choose --winds or --radius, not both");
    m_query.place = {query.latitude, query.longitude};
    m_query.threshold = WindRadiiIndex(knots);
    m_query.minCategory = query.minCategory;
    return kExitOk;
}

std::optional<WindExposure> CNearWinds::Find(const BestTrackStorm& storm) const {
    return FindWindExposure(storm, m_query);
}

void CNearWinds::Keep(WindExposure&& exposure) {
    m_found.push_back(std::move(exposure));
}

void CNearWinds::Print(const CliArgs& args, const std::string& place) const {
    std::vector<WindExposure> found = m_found;
    SortWindExposures(&found);
    const auto covered = static_cast<std::size_t>(
        std::count_if(found.begin(), found.end(), [](const WindExposure& e) { return e.covered; }));
    const int knots = kWindRadiiKnots[static_cast<std::size_t>(m_query.threshold)];
    const bool local = args.Has("local");
    if (args.Has("json")) {
        Json storms = Json::array();
        Json without = Json::array();
        for (const WindExposure& e : found) {
            Json object = WindExposureJson(e, local);
            (e.covered ? storms : without).push_back(std::move(object));
        }
        PrintOut(JsonDocument({{"place",
                                {{"name", JsonText(place)},
                                 {"latitudeNorth", JsonRounded(m_query.place.latitude, 6)},
                                 {"longitudeEast", JsonRounded(m_query.place.longitude, 6)}}},
                               {"windsKt", knots},
                               {"storms", std::move(storms)},
                               {"withoutRadii", std::move(without)}}));
        return;
    }
    if (args.Has("csv")) {
        PrintOut(Csv(found, local));
        return;
    }
    char line[400];
    std::snprintf(line, sizeof line, "%zu %s brought %d kt winds to %s\n", covered,
                  covered == 1 ? "storm" : "storms", knots, place.c_str());
    std::string out = line;
    if (covered > 0)
        out += WindExposureHeading();
    for (const WindExposure& e : found) {
        if (!e.covered)
            continue;
        out += WindExposureRow(e, local);
    }
    if (covered < found.size()) {
        std::snprintf(line, sizeof line, "%zu %s passed within %.0f nm without wind radii there:\n",
                      found.size() - covered, found.size() - covered == 1 ? "storm" : "storms",
                      kWindReachNm[static_cast<std::size_t>(m_query.threshold)]);
        out += line;
        for (const WindExposure& e : found) {
            if (e.covered)
                continue;
            std::snprintf(line, sizeof line,
                          "%-13.20s  %-12.30s  %4d  closest %6.1f nm at %s%s  %s\n",
                          Printable(e.id).c_str(), Printable(e.name).c_str(), e.year,
                          Nm(e.closestMiles), IsoMinutes(e.closestMinutes).c_str(),
                          local ? (" (" + LocalIso(e.closestMinutes) + ")").c_str() : "",
                          WhyNoWindRadii(e).c_str());
            out += line;
        }
    }
    PrintOut(out);
}
