#include "cli/archiveargs.h"
#include "cli/command.h"
#include "cli/output.h"
#include "io/atomicfile.h"
#include "io/jsontext.h"
#include "tracks/coneradii.h"
#include "tracks/forecastadvisory.h"
#include "tracks/stormstage.h"

#include <cstdio>

namespace {

const char kUsage[] =
    "Usage: galeplot-tool forecast TCM.txt [--json]\n"
    "\n"
    "Prints what an NHC Forecast/Advisory (the TCM text product) says: the storm,\n"
    "its id, the advisory number and issue time, the present position, movement,\n"
    "central pressure and wind, and every forecast point (12 to 120 hours) with\n"
    "its valid time and maximum wind. Valid times take their month and year from\n"
    "the issue time, rolling into the next month. A storm forecast to dissipate\n"
    "has fewer points. The cone of the forecast uses the NHC's circle radii of\n"
    "the advisory's season and basin ('export --format geojson' writes it).\n"
    "\n"
    "The product is refused, naming the line, when its header, the present\n"
    "position or a forecast position or time does not read, or when it is cut\n"
    "short before its closing '$$'.\n"
    "\n"
    "Options:\n"
    "  --json            a JSON object: times ISO 8601 UTC, positions in decimal\n"
    "                    degrees north and east\n"
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

std::string Knots(int knots) {
    return knots < 0 ? "-" : std::to_string(knots);
}

std::string JsonKnots(int knots) {
    return knots < 0 ? "null" : std::to_string(knots);
}

void PrintText(const ForecastAdvisory& a) {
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
    out += ", wind " + Knots(a.windKnots) + " kt, gusts " + Knots(a.gustKnots) + " kt\n";
    char line[300];
    std::snprintf(line, sizeof line, "%4s  %-17s  %-13s  %4s  %5s  %3s  %s\n", "HOUR",
                  "VALID (UTC)", "POSITION", "KT", "GUSTS", "CAT", "REMARK");
    out += line;
    for (const ForecastPoint& p : a.points) {
        std::snprintf(line, sizeof line, "%4d  %-17s  %-13s  %4s  %5s  %3s  %s\n", p.hour,
                      IsoMinutes(p.minutes).c_str(), ShownPosition(p.latitude, p.longitude).c_str(),
                      Knots(p.windKnots).c_str(), Knots(p.gustKnots).c_str(),
                      CategoryLabel(CategoryOfWind(p.windKnots)), Printable(p.remark).c_str());
        std::string text = line;
        while (text.size() > 1 && text[text.size() - 2] == ' ')
            text.erase(text.size() - 2, 1); // no blanks before the line end
        out += text;
    }
    if (a.dissipatedLine != 0)
        out +=
            "Dissipated after the last forecast (line " + std::to_string(a.dissipatedLine) + ")\n";
    out += "Cone radii: the table of " + std::to_string(ConeTableSeason(a.issueYear)) + " (" +
           std::string(ConeTableSource(a.issueYear)) + ")\n";
    PrintOut(out);
}

void PrintJson(const ForecastAdvisory& a) {
    std::string out = "{\n  \"id\": " + JsonQuote(a.id) + ",\n  \"name\": " + JsonQuote(a.name) +
                      ",\n  \"kind\": " + JsonQuote(a.kind) +
                      ",\n  \"advisory\": " + std::to_string(a.number) +
                      ",\n  \"issued\": " + JsonQuote(IsoMinutes(a.issued)) +
                      ",\n  \"present\": {\"time\": " + JsonQuote(IsoMinutes(a.centerMinutes)) +
                      ", \"latitudeNorth\": " + JsonNumber(a.latitude, 4) +
                      ", \"longitudeEast\": " + JsonNumber(a.longitude, 4) +
                      ", \"movementDegrees\": " + JsonKnots(a.movementDegrees) +
                      ", \"movementKnots\": " + JsonKnots(a.movementKnots) +
                      ", \"pressureMb\": " + JsonKnots(a.pressureMb) +
                      ", \"windKnots\": " + JsonKnots(a.windKnots) +
                      ", \"gustKnots\": " + JsonKnots(a.gustKnots) + "},\n  \"forecast\": [";
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        const ForecastPoint& p = a.points[i];
        out += i == 0 ? "\n" : ",\n";
        out += "    {\"hour\": " + std::to_string(p.hour) +
               ", \"time\": " + JsonQuote(IsoMinutes(p.minutes)) +
               ", \"latitudeNorth\": " + JsonNumber(p.latitude, 4) +
               ", \"longitudeEast\": " + JsonNumber(p.longitude, 4) +
               ", \"windKnots\": " + JsonKnots(p.windKnots) +
               ", \"gustKnots\": " + JsonKnots(p.gustKnots) +
               ", \"category\": " + JsonQuote(CategoryLabel(CategoryOfWind(p.windKnots))) +
               ", \"remark\": " + JsonQuote(p.remark) + "}";
    }
    out += a.points.empty() ? "],\n" : "\n  ],\n";
    out += "  \"dissipates\": " + std::string(a.dissipatedLine != 0 ? "true" : "false") +
           ",\n  \"coneSeason\": " + std::to_string(ConeTableSeason(a.issueYear)) + "\n}\n";
    PrintOut(out);
}

int RunForecast(const CliArgs& args) {
    if (args.Positionals().size() != 1)
        return args.UsageError("give exactly one forecast advisory file");
    const std::string& input = args.Positionals()[0];
    std::string bytes;
    std::string error;
    // No advisory comes near a megabyte; a bigger file is not one.
    if (ReadInput(input, bytes, &error, AtMost(std::size_t{1} << 20)) != 0)
        return args.InputError(error);
    ForecastAdvisory advisory;
    if (!ParseForecastAdvisory(bytes, ShownInput(input), &advisory, &error))
        return args.InputError(error);
    if (args.Has("json"))
        PrintJson(advisory);
    else
        PrintText(advisory);
    return kExitOk;
}

const CliCommandRegistrar reg{
    {"forecast", "read an NHC forecast advisory (TCM)", kUsage, {{"json", ""}}, &RunForecast}};

} // namespace
