#include "chart/forecastmap.h"

#include "tracks/besttrack.h"
#include "tracks/coneradii.h"
#include "tracks/forecastcone.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace chart {

namespace {

constexpr int kFirstDays = 72;
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

} // namespace

std::string ForecastTimeLabel(long long minutes) {
    const FixTime at = FixTimeOfMinutes(minutes);
    const CivilTime time = CivilOf(at);
    const std::chrono::weekday day{std::chrono::floor<std::chrono::days>(at)};
    char text[32];
    if (time.minute == 0)
        std::snprintf(text, sizeof text, "%02dZ %s", time.hour, kWeekdays[day.c_encoding()]);
    else
        std::snprintf(text, sizeof text, "%02d%02dZ %s", time.hour, time.minute,
                      kWeekdays[day.c_encoding()]);
    return text;
}

void AddForecastMap(const ForecastAdvisory& a, const std::string& fileName, ChartContent* content) {
    // The past track runs up to the present position, as NHC's does.
    for (ChartStorm& past : content->storms) {
        std::vector<BestTrackFix>& fixes = past.storm.fixes;
        if (past.storm.id != a.id || fixes.empty() || FixMinutes(fixes.back()) >= a.centerMinutes)
            continue;
        BestTrackFix now;
        now.time = FixTimeOfMinutes(a.centerMinutes);
        now.latitude = a.latitude;
        now.longitude = a.longitude;
        now.windKnots = a.windKnots;
        now.status = fixes.back().status;
        fixes.push_back(now);
    }
    ChartForecastPoint present;
    present.longitude = a.longitude;
    present.latitude = a.latitude;
    present.present = true;
    present.windKnots = a.windKnots;
    present.letter = ForecastLetter(a.windKnots, "");
    present.time = ForecastTimeLabel(a.centerMinutes);
    content->forecast.points.push_back(present);
    int lastHour = 0;
    for (const ForecastPoint& p : a.points) {
        ChartForecastPoint mark;
        mark.longitude = p.longitude;
        mark.latitude = p.latitude;
        mark.letter = ForecastLetter(p.windKnots, p.remark);
        mark.windKnots = p.windKnots;
        mark.time = ForecastTimeLabel(p.minutes);
        content->forecast.points.push_back(mark);
        lastHour = p.hour;
    }
    if (a.dissipatedLine != 0)
        content->forecast.dissipation = "dissipated by " + ForecastTimeLabel(a.dissipatedMinutes);

    std::vector<GeoPoint> ring;
    std::string error;
    // The whole cone lightly, its first three days on top of it as NHC draws them.
    for (const int hours : {lastHour, kFirstDays}) {
        if (hours > lastHour || !ForecastCone(a, hours, &ring, &error))
            continue;
        ChartArea area;
        for (const GeoPoint& g : ring)
            area.ring.emplace_back(g.longitude, g.latitude);
        area.fill = hours > kFirstDays ? QColor(255, 255, 255, 45) : QColor(255, 255, 255, 110);
        area.outline = QColor(255, 255, 255, 200);
        area.legendLabel = hours > kFirstDays ? "cone, days 4-5" : "cone, days 1-3";
        content->areas.push_back(std::move(area));
    }
    content->title = (a.kind.empty() ? a.name : a.kind + " " + a.name) + " forecast/advisory " +
                     std::to_string(a.number);
    content->subtitle = "issued " + IsoMinutes(a.issued) + " (UTC)";
    if (const std::optional<ConeRadii> radii = ChooseConeRadii(a.id.substr(0, 2), a.issueYear))
        content->subtitle += ", cone of NHC's radii of " + std::to_string(radii->season);
    content->source = "NHC forecast advisory " + fileName;
}

} // namespace chart
