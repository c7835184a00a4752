#include "cli/liveshow.h"

#include "cli/archiveargs.h"
#include "cli/exposurereport.h"
#include "cli/forecastprint.h"
#include "cli/nhcfiles.h"
#include "cli/output.h"
#include "io/textfields.h"
#include "model/mapbounds.h"
#include "model/stormfile.h"
#include "model/trackformat.h"
#include "model/trackloaders.h"
#include "tracks/advisorypage.h"
#include "tracks/forecastexport.h"

#include <cstdio>

namespace {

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

} // namespace

int ShowActiveStorms(const CliArgs& args, const NhcSource& source, WindUnit unit, bool json) {
    std::vector<ActiveStorm> storms;
    std::string error;
    if (!FetchActiveStorms(args, source, &storms, &error))
        return args.InputError(error);
    if (json) {
        Json list = Json::array();
        for (const ActiveStorm& s : storms)
            list.push_back(StormJson(s, unit));
        PrintOut(JsonDocument(Json{{"activeStorms", list}}));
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

int ShowLiveStorm(const CliArgs& args, const NhcSource& source, LiveRequest request) {
    NearAnswer& near = request.nearAnswer;
    ActiveStorm advised;
    if (const int status = FetchAdvisedStorm(args, source, request.id, &advised))
        return status;
    const ActiveStorm* storm = &advised;
    std::string error;
    const LiveStorm live = FetchLiveStorm(args, source, *storm);
    if (live.haveAdvisory && request.near)
        near.exposure = FindForecastExposure(live.advisory, near.position);
    const std::string warnings = live.haveAdvisory ? WatchesAndWarnings(live.advisoryText) : "";
    if (request.json) {
        Json j = StormJson(*storm, request.unit);
        j["bestTrack"] = live.haveTrack ? TrackJson(live.track, request.unit) : Json(nullptr);
        j["forecast"] =
            live.haveAdvisory ? ForecastJson(live.advisory, request.unit) : Json(nullptr);
        j["watchesAndWarnings"] = JsonText(warnings);
        if (request.near)
            j["near"] = ForecastNearJson(near.place, near.exposure);
        Json missing = Json::array();
        for (const std::string& m : live.missing)
            missing.push_back(JsonText(m));
        j["missing"] = std::move(missing);
        PrintOut(JsonDocument(j));
    } else {
        std::string out;
        if (!live.missing.empty())
            out += StormHeading() + StormLine(*storm, source.local, request.unit) + "\n";
        if (live.haveTrack)
            out += TrackText(*storm, live.track, request.unit) + "\n";
        if (live.haveAdvisory) {
            out += ForecastText(live.advisory, request.unit);
            out +=
                "\nWATCHES AND WARNINGS\n" +
                (warnings.empty() ? std::string("(none in this advisory)\n") : Harmless(warnings));
            if (request.near)
                out += "\n" + ForecastNearText(near.place, live.advisory, near.exposure);
        }
        PrintOut(out);
    }
    for (const std::string& m : live.missing)
        std::fprintf(stderr, "galeplot-tool live: %s %s: missing %s\n",
                     Printable(UpperCase(storm->id)).c_str(), Printable(storm->name).c_str(),
                     Printable(m).c_str());
    if (!live.missing.empty())
        return kExitBadInput;
    if (request.output.ends_with(".glw"))
        return WriteStormFile(args, live, request.output);
    if (request.output.ends_with(".geojson")) {
        if (WriteOutput(request.output, LiveGeoJson(live), &error) != 0)
            return args.InputError("cannot write " + error);
        std::fprintf(stderr, "%s: the best track, %zu forecast points and the cone\n",
                     ShownOutput(request.output).c_str(), live.advisory.points.size());
    }
    return kExitOk;
}
