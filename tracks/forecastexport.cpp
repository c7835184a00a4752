#include "tracks/forecastexport.h"

#include "io/jsontext.h"
#include "tracks/coneradii.h"
#include "tracks/forecastcone.h"
#include "tracks/radiijson.h"
#include "tracks/stormstage.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr int kFirstDays = 72;

std::string Number(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out == "-0" ? "0" : out;
}

std::string Knots(int knots) {
    return knots < 0 ? "null" : std::to_string(knots);
}

std::string Position(double latitude, double longitude) {
    return "[" + Number(longitude) + ", " + Number(latitude) + "]";
}

std::string Polygon(const std::vector<GeoPoint>& ring, int hours, int season) {
    std::string out = "{\"type\": \"Feature\", \"properties\": {\"kind\": \"cone\", \"hours\": " +
                      std::to_string(hours) + ", \"coneSeason\": " + std::to_string(season) +
                      "}, \"geometry\": {\"type\": \"Polygon\", \"coordinates\": [[";
    // GeoJSON wants the outer ring counter-clockwise; the outline runs clockwise.
    for (std::size_t i = ring.size(); i-- > 0;)
        out += (i + 1 == ring.size() ? "" : ", ") + Position(ring[i].latitude, ring[i].longitude);
    return out + "]]}}";
}

BestTrackFix FixAt(long long minutes, double latitude, double east, int wind) {
    BestTrackFix fix;
    fix.time = FixTimeOfMinutes(minutes);
    fix.latitude = latitude;
    fix.longitude = east;
    fix.windKnots = wind;
    return fix;
}

} // namespace

BestTrackStorm ForecastTrack(const ForecastAdvisory& advisory) {
    BestTrackStorm storm;
    storm.id = advisory.id;
    storm.name = advisory.name;
    storm.year = advisory.issueYear;
    storm.season = advisory.issueYear;
    BestTrackFix present =
        FixAt(advisory.centerMinutes, advisory.latitude, advisory.longitude, advisory.windKnots);
    present.pressureMb = advisory.pressureMb;
    present.windRadii = advisory.windRadii;
    storm.fixes.push_back(present);
    for (const ForecastPoint& p : advisory.points) {
        storm.fixes.push_back(FixAt(p.minutes, p.latitude, p.longitude, p.windKnots));
        storm.fixes.back().windRadii = p.windRadii;
    }
    return storm;
}

std::string ForecastGeoJson(const ForecastAdvisory& a) {
    std::vector<std::string> features;
    std::string error;
    int lastHour = 0;
    for (const ForecastPoint& p : a.points)
        lastHour = p.hour;
    const std::optional<ConeRadii> radii = ChooseConeRadii(a.id.substr(0, 2), a.issueYear);
    const int season = radii ? radii->season : 0;
    std::vector<GeoPoint> ring;
    if (ForecastCone(a, lastHour, &ring, &error)) {
        features.push_back(Polygon(ring, lastHour, season));
        if (lastHour > kFirstDays && ForecastCone(a, kFirstDays, &ring, &error))
            features.push_back(Polygon(ring, kFirstDays, season));
    }
    std::string line = "{\"type\": \"Feature\", \"properties\": {\"kind\": \"forecastTrack\", "
                       "\"id\": " +
                       JsonQuote(a.id) + ", \"name\": " + JsonQuote(a.name) +
                       "}, \"geometry\": {\"type\": \"LineString\", \"coordinates\": [" +
                       Position(a.latitude, a.longitude);
    for (const ForecastPoint& p : a.points)
        line += ", " + Position(p.latitude, p.longitude);
    features.push_back(line + "]}}");
    features.push_back(
        "{\"type\": \"Feature\", \"properties\": {\"kind\": \"present\", \"hour\": 0, \"time\": " +
        JsonQuote(IsoMinutes(a.centerMinutes)) + ", \"windKt\": " + Knots(a.windKnots) +
        ", \"gustKt\": " + Knots(a.gustKnots) + ", \"pressureMb\": " + Knots(a.pressureMb) +
        ", \"category\": " + JsonQuote(CategoryLabel(CategoryOfWind(a.windKnots))) +
        ", \"windRadiiNm\": " + WindRadiiJson(a.windRadii).dump() +
        "}, \"geometry\": {\"type\": \"Point\", \"coordinates\": " +
        Position(a.latitude, a.longitude) + "}}");
    for (const ForecastPoint& p : a.points) {
        features.push_back(
            "{\"type\": \"Feature\", \"properties\": {\"kind\": \"forecast\", \"hour\": " +
            std::to_string(p.hour) + ", \"time\": " + JsonQuote(IsoMinutes(p.minutes)) +
            ", \"windKt\": " + Knots(p.windKnots) + ", \"gustKt\": " + Knots(p.gustKnots) +
            ", \"category\": " + JsonQuote(CategoryLabel(CategoryOfWind(p.windKnots))) +
            ", \"letter\": \"" + ForecastLetter(p.windKnots, p.remark) + "\"" + ", \"remark\": " +
            JsonQuote(p.remark) + ", \"windRadiiNm\": " + WindRadiiJson(p.windRadii).dump() +
            "}, \"geometry\": {\"type\": \"Point\", \"coordinates\": " +
            Position(p.latitude, p.longitude) + "}}");
    }
    std::string out =
        "{\"type\": \"FeatureCollection\", \"properties\": {\"id\": " + JsonQuote(a.id) +
        ", \"name\": " + JsonQuote(a.name) + ", \"kind\": " + JsonQuote(a.kind) +
        ", \"advisory\": " + std::to_string(a.number) +
        ", \"issued\": " + JsonQuote(IsoMinutes(a.issued)) +
        (a.dissipatedLine != 0 ? ", \"dissipatedBy\": " + JsonQuote(IsoMinutes(a.dissipatedMinutes))
                               : std::string()) +
        "},\n\"features\": [\n";
    for (std::size_t i = 0; i < features.size(); ++i)
        out += features[i] + (i + 1 < features.size() ? ",\n" : "\n");
    return out + "]}\n";
}
