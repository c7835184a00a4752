#include "cli/forecastprint.h"

#include "cli/archiveargs.h"
#include "tracks/coneradii.h"
#include "tracks/radiijson.h"
#include "tracks/stormstage.h"

#include <cstdio>
#include <optional>

namespace {

std::string Knots(int knots) {
    return knots < 0 ? "-" : std::to_string(knots);
}

std::string Wind(int knots, WindUnit unit) {
    return Knots(WindFromKnots(knots, unit));
}

} // namespace

std::string ForecastText(const ForecastAdvisory& a, WindUnit unit) {
    std::string out = Printable(a.kind.empty() ? a.name : a.kind + " " + a.name) + " (" +
                      Printable(a.id) + "), forecast/advisory " + std::to_string(a.number) +
                      ", issued " + IsoMinutes(a.issued) + "\n";
    out +=
        "Present: " + ShownPosition(a.latitude, a.longitude) + " at " + IsoMinutes(a.centerMinutes);
    if (a.movementDegrees >= 0)
        out += ", moving toward " + std::to_string(a.movementDegrees) + " degrees at " +
               std::to_string(a.movementKnots) + " kt";
    if (a.pressureMb > 0)
        out += ", " + std::to_string(a.pressureMb) + " mb";
    const std::string shownUnit = WindUnitText(unit);
    out += ", wind " + Wind(a.windKnots, unit) + " " + shownUnit + ", gusts " +
           Wind(a.gustKnots, unit) + " " + shownUnit + "\n";
    char line[300];
    std::snprintf(line, sizeof line, "%4s  %-17s  %-13s  %4s  %5s  %3s  %s\n", "HOUR",
                  "VALID (UTC)", "POSITION", WindUnitHeading(unit).c_str(), "GUSTS", "CAT",
                  "REMARK");
    out += line;
    for (const ForecastPoint& p : a.points) {
        std::snprintf(line, sizeof line, "%4d  %-17s  %-13s  %4s  %5s  %3s  %s\n", p.hour,
                      IsoMinutes(p.minutes).c_str(), ShownPosition(p.latitude, p.longitude).c_str(),
                      Wind(p.windKnots, unit).c_str(), Wind(p.gustKnots, unit).c_str(),
                      CategoryLabel(CategoryOfWind(p.windKnots)), Printable(p.remark).c_str());
        std::string text = line;
        while (text.size() > 1 && text[text.size() - 2] == ' ')
            text.erase(text.size() - 2, 1); // no blanks before the line end
        out += text;
    }
    if (a.dissipatedLine != 0)
        out += "Dissipated by " + IsoMinutes(a.dissipatedMinutes) +
               ", after the last forecast (line " + std::to_string(a.dissipatedLine) + ")\n";
    if (const std::optional<ConeRadii> radii = ChooseConeRadii(a.id.substr(0, 2), a.issueYear)) {
        out += "Cone radii: the table of " + std::to_string(radii->season) + " for " +
               std::string(radii->basin);
        if (radii->season != a.issueYear)
            out += ", not of the advisory's own year " + std::to_string(a.issueYear) +
                   " (no table of it is known for " + std::string(radii->basin) + ")";
        out += " (" + std::string(radii->source) + ")\n";
    }
    return out;
}

Json ForecastJson(const ForecastAdvisory& a, WindUnit unit) {
    const auto wind = [unit](int knots) { return JsonOrNull(WindFromKnots(knots, unit)); };
    Json forecast = Json::array();
    for (const ForecastPoint& p : a.points) {
        forecast.push_back({{"hour", p.hour},
                            {"time", IsoMinutes(p.minutes)},
                            {"latitudeNorth", JsonRounded(p.latitude, 4)},
                            {"longitudeEast", JsonRounded(p.longitude, 4)},
                            {WindKey("wind", unit), wind(p.windKnots)},
                            {WindKey("gust", unit), wind(p.gustKnots)},
                            {"category", CategoryLabel(CategoryOfWind(p.windKnots))},
                            {"remark", JsonText(p.remark)},
                            {"windRadiiNm", WindRadiiJson(p.windRadii)}});
    }
    Json document = {{"id", JsonText(a.id)},
                     {"name", JsonText(a.name)},
                     {"kind", JsonText(a.kind)},
                     {"advisory", a.number},
                     {"issued", IsoMinutes(a.issued)},
                     {"present",
                      {{"time", IsoMinutes(a.centerMinutes)},
                       {"latitudeNorth", JsonRounded(a.latitude, 4)},
                       {"longitudeEast", JsonRounded(a.longitude, 4)},
                       {"movementDegrees", JsonOrNull(a.movementDegrees)},
                       {"movementKt", JsonOrNull(a.movementKnots)},
                       {"pressureMb", JsonOrNull(a.pressureMb)},
                       {WindKey("wind", unit), wind(a.windKnots)},
                       {WindKey("gust", unit), wind(a.gustKnots)},
                       {"windRadiiNm", WindRadiiJson(a.windRadii)}}},
                     {"forecast", std::move(forecast)},
                     {"dissipates", a.dissipatedLine != 0}};
    if (a.dissipatedLine != 0)
        document["dissipatedBy"] = IsoMinutes(a.dissipatedMinutes);
    if (const std::optional<ConeRadii> radii = ChooseConeRadii(a.id.substr(0, 2), a.issueYear)) {
        document["coneSeason"] = radii->season;
        document["coneOwnYear"] = radii->season == a.issueYear;
        document["coneSource"] = JsonText(radii->source);
    }
    return document;
}
