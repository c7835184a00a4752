#include "cli/liveprint.h"

#include "cli/archiveargs.h"
#include "cli/nhcsource.h"
#include "cli/output.h"
#include "io/textfields.h"

#include <cstdio>

namespace {

std::string Number(int value, const std::string& unit) {
    return value < 0 ? "-" : std::to_string(value) + unit;
}

std::string Position(const ActiveStorm& s) {
    if (!s.latitude.empty() && !s.longitude.empty())
        return Printable(s.latitude) + " " + Printable(s.longitude);
    return s.havePosition ? ShownPosition(s.latitudeDegrees, s.longitudeDegrees) : "-";
}

std::string Movement(const ActiveStorm& s) {
    if (s.movementDegrees < 0 || s.movementKnots < 0)
        return "-";
    if (s.movementKnots == 0)
        return "stationary";
    return std::to_string(s.movementDegrees) + " deg " + std::to_string(s.movementKnots) + " kt";
}

// "2022-09-28 06:00": the ISO time of the fix with a blank for its T, in a
// column headed UTC.
std::string ShownFixTime(const BestTrackFix& f) {
    std::string text = IsoMinutes(FixMinutes(f));
    text[text.find('T')] = ' ';
    text.pop_back();
    return text;
}

} // namespace

std::string StormLine(const ActiveStorm& s, bool local, WindUnit unit) {
    char line[512];
    std::snprintf(
        line, sizeof line, "%-9s %-11s %-5s %6s %8s  %-13s %-15s %-4s %s\n",
        Printable(UpperCase(s.id)).c_str(), Printable(s.name).c_str(),
        Printable(s.classification).c_str(),
        Number(WindFromKnots(s.windKnots, unit), (std::string(" ") + WindUnitText(unit)).c_str())
            .c_str(),
        Number(s.pressureMb, " mb").c_str(), Position(s).c_str(), Movement(s).c_str(),
        s.advisoryNumber.empty() ? "-" : Printable(s.advisoryNumber).c_str(),
        ShownIsoTime(s.lastUpdate, local).c_str());
    return line;
}

std::string StormHeading() {
    char line[256];
    std::snprintf(line, sizeof line, "%-9s %-11s %-5s %6s %8s  %-13s %-15s %-4s %s\n", "ID", "NAME",
                  "CLASS", "WIND", "PRESSURE", "POSITION", "MOVEMENT", "ADV", "LAST UPDATE");
    return line;
}

Json StormJson(const ActiveStorm& s, WindUnit unit) {
    Json j;
    j["id"] = JsonText(UpperCase(s.id));
    j["name"] = JsonText(s.name);
    j["classification"] = JsonText(s.classification);
    j["classificationName"] = ClassificationName(s.classification);
    j[WindKey("wind", unit)] = JsonOrNull(WindFromKnots(s.windKnots, unit));
    j["pressureMb"] = JsonOrNull(s.pressureMb);
    j["latitudeNorth"] = s.havePosition ? Json(s.latitudeDegrees) : Json(nullptr);
    j["longitudeEast"] = s.havePosition ? Json(s.longitudeDegrees) : Json(nullptr);
    j["movementDegrees"] = JsonOrNull(s.movementDegrees);
    j["movementKnots"] = JsonOrNull(s.movementKnots);
    j["advisory"] = JsonText(s.advisoryNumber);
    j["lastUpdate"] = JsonText(s.lastUpdate);
    return j;
}

std::string TrackText(const ActiveStorm& storm, const BestTrackStorm& track, WindUnit unit) {
    std::string out = Printable(UpperCase(storm.id)) + " " + Printable(storm.name) +
                      ": best track, " + std::to_string(track.fixes.size()) + " fixes\n";
    char line[256];
    std::snprintf(line, sizeof line, "%-16s  %-13s  %4s  %4s  %s\n", "TIME (UTC)", "POSITION",
                  WindUnitHeading(unit).c_str(), "MB", "STAGE");
    out += line;
    for (const BestTrackFix& f : track.fixes) {
        std::snprintf(line, sizeof line, "%-16s  %-13s  %4s  %4s  %s\n", ShownFixTime(f).c_str(),
                      ShownPosition(f.latitude, f.longitude).c_str(),
                      Number(WindFromKnots(f.windKnots, unit), "").c_str(),
                      Number(f.pressureMb, "").c_str(), Printable(f.status).c_str());
        std::string text = line;
        while (text.size() > 1 && text[text.size() - 2] == ' ')
            text.erase(text.size() - 2, 1);
        out += text;
    }
    return out;
}

Json TrackJson(const BestTrackStorm& track, WindUnit unit) {
    Json fixes = Json::array();
    for (const BestTrackFix& f : track.fixes)
        fixes.push_back({{"time", IsoMinutes(FixMinutes(f))},
                         {"latitudeNorth", f.latitude},
                         {"longitudeEast", f.longitude},
                         {WindKey("wind", unit), JsonOrNull(WindFromKnots(f.windKnots, unit))},
                         {"pressureMb", JsonOrNull(f.pressureMb)},
                         {"stage", JsonText(f.status)}});
    return fixes;
}
