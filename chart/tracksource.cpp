#include "chart/tracksource.h"

#include "model/trackexport.h"

namespace chart {

ChartTrack TrackFromBestTrack(const BestTrackStorm& storm) {
    ChartTrack track;
    track.name = storm.name;
    track.id = storm.id;
    track.year = storm.year;
    track.unit = WindUnit::Knots;
    track.fixes.reserve(storm.fixes.size());
    for (const BestTrackFix& f : storm.fixes) {
        ChartFix fix;
        fix.longitude = f.longitude;
        fix.latitude = f.latitude;
        fix.wind = f.windKnots;
        fix.pressure = f.pressureMb;
        fix.status = f.status;
        fix.landfall = f.landfall;
        fix.hasTime = true;
        const CivilTime clock = CivilOf(f.time);
        fix.year = clock.year;
        fix.month = clock.month;
        fix.day = clock.day;
        fix.hour = clock.hour;
        fix.minute = clock.minute;
        track.fixes.push_back(fix);
    }
    return track;
}

ChartTrack TrackFromRecords(const CoordInfo* first, const std::string& name) {
    ChartTrack track;
    track.name = name;
    track.unit = WindUnit::Mph;
    for (const CoordInfo* r = first; r != nullptr; r = r->next) {
        ChartFix fix;
        fix.longitude = -r->longitude;
        fix.latitude = r->latitude;
        fix.wind = r->windSpeed > 0 ? r->windSpeed : -1;
        fix.pressure = r->pressure > 100 ? static_cast<int>(r->pressure + 0.5) : -1;
        ReportClock clock;
        if (ReadReportClock(*r, &clock)) {
            fix.hasTime = true;
            // Two-digit years as the exports read them: 69 to 99 in 1900, 00 to 68 in 2000.
            fix.year = (clock.year2 >= 69 ? 1900 : 2000) + clock.year2;
            fix.month = clock.month;
            fix.day = clock.day;
            fix.hour = clock.hour;
            fix.minute = clock.minute;
        }
        if (track.year == 0 && fix.hasTime)
            track.year = fix.year;
        track.fixes.push_back(fix);
    }
    return track;
}

} // namespace chart
