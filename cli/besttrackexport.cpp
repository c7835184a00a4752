#include "cli/besttrackexport.h"

#include "cli/archiveargs.h"
#include "cli/jsonout.h"
#include "cli/output.h"
#include "io/charset.h"
#include "tracks/season.h"
#include "tracks/stormstage.h"

#include <cstdio>

namespace {

std::string OrEmpty(int value) {
    return value < 0 ? std::string() : std::to_string(value);
}

// With seconds, as GIS programs read a time most surely.
std::string Time(const BestTrackFix& fix) {
    std::string text = IsoMinutes(FixMinutes(fix));
    text.insert(text.size() - 1, ":00");
    return text;
}

Json Position(const BestTrackFix& fix) {
    return Json::array({JsonRounded(fix.longitude, 4), JsonRounded(fix.latitude, 4)});
}

// A feature a line, as an archive's thousands of fixes read best.
std::string Collection(const Json& features) {
    std::string out = "{\"type\": \"FeatureCollection\", \"features\": [";
    for (std::size_t i = 0; i < features.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += JsonLine(features[i]);
    }
    return out + "\n]}\n";
}

} // namespace

std::string BestTrackCsv(const std::vector<BestTrackStorm>& storms, WindUnit unit) {
    std::string out = "id,name,time,latitudeNorth,longitudeEast,stage," + WindKey("wind", unit) +
                      ",pressureMb,category,landfall\n";
    for (const BestTrackStorm& storm : storms) {
        const std::string id = CsvField(Utf8OrCp1252(storm.id));
        const std::string name = CsvField(Utf8OrCp1252(storm.name));
        for (const BestTrackFix& fix : storm.fixes) {
            out += id + "," + name + "," + Time(fix) + "," + JsonNumber(fix.latitude, 4) + "," +
                   JsonNumber(fix.longitude, 4) + "," + CsvField(Utf8OrCp1252(fix.status)) + "," +
                   OrEmpty(WindFromKnots(fix.windKnots, unit)) + "," + OrEmpty(fix.pressureMb) +
                   "," + FixCategoryLabel(fix.status, fix.windKnots) + "," +
                   (fix.landfall ? "true" : "false") + "\n";
        }
    }
    return out;
}

std::string BestTrackPointsGeoJson(const std::vector<BestTrackStorm>& storms, WindUnit unit) {
    Json features = Json::array();
    for (const BestTrackStorm& storm : storms) {
        for (const BestTrackFix& fix : storm.fixes) {
            const std::string category = FixCategoryLabel(fix.status, fix.windKnots);
            Json properties = {
                {"id", JsonText(storm.id)},
                {"name", JsonText(storm.name)},
                {"time", Time(fix)},
                {"latitudeNorth", JsonRounded(fix.latitude, 4)},
                {"longitudeEast", JsonRounded(fix.longitude, 4)},
                {"stage", JsonText(fix.status)},
                {WindKey("wind", unit), JsonOrNull(WindFromKnots(fix.windKnots, unit))},
                {"pressureMb", JsonOrNull(fix.pressureMb)},
                {"category", category.empty() ? Json(nullptr) : Json(category)},
                {"landfall", fix.landfall}};
            features.push_back({{"type", "Feature"},
                                {"properties", std::move(properties)},
                                {"geometry", {{"type", "Point"}, {"coordinates", Position(fix)}}}});
        }
    }
    return Collection(features);
}

std::string BestTrackLinesGeoJson(const std::vector<BestTrackStorm>& storms, WindUnit unit) {
    Json features = Json::array();
    for (const BestTrackStorm& storm : storms) {
        if (storm.fixes.empty())
            continue;
        SeasonSummary summary;
        AddSeasonStorm(storm, &summary);
        const SeasonStorm& s = summary.storms.front();
        Json line = Json::array();
        for (const BestTrackFix& fix : storm.fixes)
            line.push_back(Position(fix));
        // A line has two positions at least: a storm of one fix stays where it is.
        if (line.size() == 1)
            line.push_back(line.front());
        Json properties = {
            {"id", JsonText(storm.id)},
            {"name", JsonText(storm.name)},
            {"year", storm.year},
            {WindKey("peakWind", unit), JsonOrNull(WindFromKnots(s.peakWindKnots, unit))},
            {"lowestPressureMb", JsonOrNull(s.lowestPressureMb)},
            {"ace", JsonRounded(s.ace, 4)},
            {"fixes", storm.fixes.size()}};
        features.push_back(
            {{"type", "Feature"},
             {"properties", std::move(properties)},
             {"geometry", {{"type", "LineString"}, {"coordinates", std::move(line)}}}});
    }
    return Collection(features);
}
