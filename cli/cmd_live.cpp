#include "cli/archiveargs.h"
#include "cli/command.h"
#include "cli/exposurereport.h"
#include "cli/forecastprint.h"
#include "cli/jsonout.h"
#include "cli/nhcfiles.h"
#include "cli/nhcsource.h"
#include "cli/output.h"
#include "cli/unitsarg.h"
#include "model/mapbounds.h"
#include "model/stormfile.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"
#include "tracks/advisorypage.h"
#include "tracks/forecastexport.h"

#include <cstdio>
namespace {

const std::string kUsage =
    std::string(
        "Usage: galeplot-tool live [ID] [--json] [--near PLACE] [-o FILE.glw|FILE.geojson]\n"
        "                          [--source URL] [--ca-file FILE] [--offline] [--local]\n"
        "\n"
        "Without ID: the storms NHC is advising on now (its CurrentStorms.json): id,\n"
        "name, classification, wind, pressure, position, movement, the number of the\n"
        "latest advisory and the time of the last update. Off season the list is\n"
        "empty, and says so.\n"
        "\n"
        "With ID (AL092022): that storm's best track so far (NHC's ATCF b-deck), one\n"
        "fix a line, then its latest forecast advisory as 'galeplot-tool forecast'\n"
        "prints it, with the advisory's watches and warnings. A storm whose b-deck\n"
        "or advisory cannot be had is shown with what is missing (exit 1).\n"
        "\n"
        "Files are fetched over HTTPS (the certificate always checked) and kept in\n"
        "$XDG_CACHE_HOME/galeplot/nhc; a file is not fetched again within a minute,\n"
        "and then only when the server has a newer one. When the network fails, the\n"
        "copy in the cache answers, and stderr says so with its age.\n"
        "\n"
        "Options:\n"
        "  --json            a JSON object: times ISO 8601 UTC, positions in degrees\n"
        "                    north and east\n"
        "  --near PLACE      with ID: whether PLACE (LAT,LON, a city of --cities or a\n"
        "                    place of the gazetteer: 'Tampa', a ZIP code)\n"
        "                    lies in the forecast cone, and from which forecast hour\n"
        "                    it does and the forecast 34, 50 and 64 kt winds reach it\n"
        "  --cities FILE     the city file for a PLACE by name (default: citys.cty\n"
        "                    in the current folder)\n"
        "  -o, --output FILE with ID: FILE.glw, the reports on the window's map as a\n"
        "                    storm file (as 'convert' writes it); FILE.geojson, the\n"
        "                    track, the forecast points and the cone\n"
        "  --source URL      a mirror holding NHC's files under their paths (also\n"
        "                    $GALEPLOT_NHC_URL); http:// only when given so\n"
        "  --ca-file FILE    the certificates to trust (also $CURL_CA_BUNDLE)\n"
        "  --offline         never go out: answer from the cache\n"
        "  --local           show the local time beside each UTC time\n") +
    kWindUnitsUsage +
    "\n"
    "Exit status: 0 success, 1 bad input, 2 bad usage.\n";

std::string Number(int value, const std::string& unit) {
    return value < 0 ? "-" : std::to_string(value) + unit;
}

Json OrNull(int value) {
    return value < 0 ? Json(nullptr) : Json(value);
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

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string StormLine(const ActiveStorm& s, bool local, WindUnit unit) {
    char line[512];
    std::snprintf(
        line, sizeof line, "%-9s %-11s %-5s %6s %8s  %-13s %-15s %-4s %s\n",
        Printable(Upper(s.id)).c_str(), Printable(s.name).c_str(),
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
    j["id"] = JsonText(Upper(s.id));
    j["name"] = JsonText(s.name);
    j["classification"] = JsonText(s.classification);
    j["classificationName"] = ClassificationName(s.classification);
    j[WindKey("wind", unit)] = OrNull(WindFromKnots(s.windKnots, unit));
    j["pressureMb"] = OrNull(s.pressureMb);
    j["latitudeNorth"] = s.havePosition ? Json(s.latitudeDegrees) : Json(nullptr);
    j["longitudeEast"] = s.havePosition ? Json(s.longitudeDegrees) : Json(nullptr);
    j["movementDegrees"] = OrNull(s.movementDegrees);
    j["movementKnots"] = OrNull(s.movementKnots);
    j["advisory"] = JsonText(s.advisoryNumber);
    j["lastUpdate"] = JsonText(s.lastUpdate);
    return j;
}

std::string Dump(const Json& j) {
    return JsonDocument(j);
}

int RunList(const CliArgs& args, const NhcSource& source, WindUnit unit) {
    std::vector<ActiveStorm> storms;
    std::string error;
    if (!FetchActiveStorms(args, source, &storms, &error))
        return args.InputError(error);
    if (args.Has("json")) {
        Json list = Json::array();
        for (const ActiveStorm& s : storms)
            list.push_back(StormJson(s, unit));
        PrintOut(Dump(Json{{"activeStorms", list}}));
        return kExitOk;
    }
    if (storms.empty()) {
        PrintOut("No active storms: NHC is advising on none now.\n");
        return kExitOk;
    }
    std::string out = StormHeading();
    for (const ActiveStorm& s : storms)
        out += StormLine(s, source.local, unit);
    PrintOut(out);
    return kExitOk;
}

std::string ShownFixTime(const BestTrackFix& f) {
    const CivilTime t = CivilOf(f.time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return text;
}

std::string TrackText(const ActiveStorm& storm, const BestTrackStorm& track, WindUnit unit) {
    std::string out = Printable(Upper(storm.id)) + " " + Printable(storm.name) + ": best track, " +
                      std::to_string(track.fixes.size()) + " fixes\n";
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
                         {WindKey("wind", unit), OrNull(WindFromKnots(f.windKnots, unit))},
                         {"pressureMb", OrNull(f.pressureMb)},
                         {"stage", JsonText(f.status)}});
    return fixes;
}

// The place of --near.
struct NearAnswer {
    std::string place;
    GeoPosition position;
    ForecastExposure exposure;
};

// The track, the forecast points and the cone as one GeoJSON FeatureCollection.
std::string LiveGeoJson(const LiveStorm& live) {
    Json collection = Json::parse(ForecastGeoJson(live.advisory), nullptr, false);
    if (collection.is_discarded())
        collection = {{"type", "FeatureCollection"}, {"features", Json::array()}};
    Json line = Json::array();
    for (const BestTrackFix& f : live.track.fixes)
        line.push_back({f.longitude, f.latitude});
    collection["features"].push_back(
        {{"type", "Feature"},
         {"properties", {{"kind", "best track"}, {"id", live.track.id}, {"name", live.track.name}}},
         {"geometry", {{"type", "LineString"}, {"coordinates", line}}}});
    return collection.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool EndsWith(const std::string& text, const char* end) {
    const std::string e = end;
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

int WriteStormFile(const CliArgs& args, const LiveStorm& live, const std::string& output) {
    CoordInfo* track = nullptr;
    std::string error;
    StormChoice choice;
    choice.id = live.track.id;
    if (!LoadAnyTrackBytes("the b-deck", live.bdeckBytes, choice, &track, &error))
        return args.InputError(error);
    const int offMap = CountOffMap(track);
    if (offMap > 0 && !KeepOnMap(&track)) {
        FreeTrack(&track);
        return args.InputError("out of memory");
    }
    int count = 0;
    for (const CoordInfo* r = track ? track->head : nullptr; r != nullptr; r = r->next)
        ++count;
    int status = kExitOk;
    if (count == 0)
        status = args.InputError("no report of the best track lies on the window's map (" +
                                 std::to_string(offMap) + " off it); nothing written");
    else if (WriteOutput(output, WriteStormBytes(track), &error) != 0)
        status = args.InputError("cannot write " + error);
    else
        std::fprintf(stderr, "%s: %d reports of the best track on the window's map%s\n",
                     ShownOutput(output).c_str(), count,
                     offMap > 0 ? (" (" + std::to_string(offMap) + " off the map left out)").c_str()
                                : "");
    FreeTrack(&track);
    return status;
}

int RunStorm(const CliArgs& args, const NhcSource& source, const std::string& id, WindUnit unit) {
    const std::string output = args.Value("output");
    if (!output.empty() && !EndsWith(output, ".glw") && !EndsWith(output, ".geojson"))
        return args.UsageError("the output is a storm file (.glw) or GeoJSON (.geojson): " +
                               output);
    NearAnswer near;
    if (args.Has("near")) {
        NearQuery query;
        const int status =
            ReadPlace(args, args.Value("near"), args.Value("cities"), &query, &near.place);
        if (status != kExitOk)
            return status;
        near.position = {query.latitude, query.longitude};
    }
    std::vector<ActiveStorm> storms;
    std::string error;
    if (!FetchActiveStorms(args, source, &storms, &error))
        return args.InputError(error);
    const ActiveStorm* storm = FindActiveStorm(storms, id);
    if (storm == nullptr) {
        std::string active;
        for (const ActiveStorm& s : storms)
            active += (active.empty() ? "" : ", ") + Upper(s.id);
        return args.InputError(Printable(id) + " is not among the storms NHC is advising on now" +
                               (active.empty() ? " (none)" : " (" + Printable(active) + ")"));
    }
    const LiveStorm live = FetchLiveStorm(args, source, *storm);
    if (live.haveAdvisory && args.Has("near"))
        near.exposure = FindForecastExposure(live.advisory, near.position);
    const std::string warnings = live.haveAdvisory ? WatchesAndWarnings(live.advisoryText) : "";
    if (args.Has("json")) {
        Json j = StormJson(*storm, unit);
        j["bestTrack"] = live.haveTrack ? TrackJson(live.track, unit) : Json(nullptr);
        j["forecast"] = live.haveAdvisory ? ForecastJson(live.advisory, unit) : Json(nullptr);
        j["watchesAndWarnings"] = JsonText(warnings);
        if (args.Has("near"))
            j["near"] = ForecastNearJson(near.place, near.exposure);
        Json missing = Json::array();
        for (const std::string& m : live.missing)
            missing.push_back(JsonText(m));
        j["missing"] = std::move(missing);
        PrintOut(Dump(j));
    } else {
        std::string out;
        if (!live.missing.empty())
            out += StormHeading() + StormLine(*storm, source.local, unit) + "\n";
        if (live.haveTrack)
            out += TrackText(*storm, live.track, unit) + "\n";
        if (live.haveAdvisory) {
            out += ForecastText(live.advisory, unit);
            out +=
                "\nWATCHES AND WARNINGS\n" +
                (warnings.empty() ? std::string("(none in this advisory)\n") : Harmless(warnings));
            if (args.Has("near"))
                out += "\n" + ForecastNearText(near.place, live.advisory, near.exposure);
        }
        PrintOut(out);
    }
    for (const std::string& m : live.missing)
        std::fprintf(stderr, "galeplot-tool live: %s %s: missing %s\n",
                     Printable(Upper(storm->id)).c_str(), Printable(storm->name).c_str(),
                     Printable(m).c_str());
    if (!live.missing.empty())
        return kExitBadInput;
    if (EndsWith(output, ".glw"))
        return WriteStormFile(args, live, output);
    if (EndsWith(output, ".geojson")) {
        if (WriteOutput(output, LiveGeoJson(live), &error) != 0)
            return args.InputError("cannot write " + error);
        std::fprintf(stderr, "%s: the best track, %zu forecast points and the cone\n",
                     ShownOutput(output).c_str(), live.advisory.points.size());
    }
    return kExitOk;
}

int RunLive(const CliArgs& args) {
    if (args.Positionals().size() > 1)
        return args.UsageError("give at most one storm ID");
    NhcSource source;
    const int status = ReadNhcSource(args, &source);
    if (status != kExitOk)
        return status;
    WindUnit unit = WindUnit::Knots;
    std::string error;
    if (!ReadWindUnit(args, WindUnit::Knots, &unit, &error))
        return args.UsageError(error);
    if (args.Positionals().empty()) {
        if (args.Has("near") || args.Has("output"))
            return args.UsageError("--near and --output go with a storm ID");
        return RunList(args, source, unit);
    }
    return RunStorm(args, source, args.Positionals()[0], unit);
}

const CliCommandRegistrar reg{
    {"live", "NHC's active storms now: list, best track and forecast", kUsage.c_str(),
     WithWindUnits(WithNhcOptions(
         {{"json", ""}, {"near", "PLACE"}, {"cities", "FILE", false, true}, {"o,output", "FILE"}})),
     &RunLive}};

} // namespace
