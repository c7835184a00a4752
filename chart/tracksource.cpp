#include "chart/tracksource.h"

#include <cstdio>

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
        fix.longitude = -f.longitude;
        fix.latitude = f.latitude;
        fix.wind = f.windKnots;
        fix.pressure = f.pressureMb;
        fix.status = f.status;
        fix.landfall = f.identifier == 'L';
        fix.hasTime = true;
        fix.year = f.year;
        fix.month = f.month;
        fix.day = f.day;
        fix.hour = f.hour;
        fix.minute = f.minute;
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
        int month = 0, day = 0, year = 0, hour = 0, minute = 0;
        char tail = 0;
        const std::string date(GetText(r->dateText));
        const std::string time(GetText(r->timeText));
        if (std::sscanf(date.c_str(), "%d/%d/%d%c", &month, &day, &year, &tail) == 3 &&
            std::sscanf(time.c_str(), "%d:%d%c", &hour, &minute, &tail) == 2 && month >= 1 &&
            month <= 12 && day >= 1 && day <= 31 && hour >= 1 && hour <= 12 && minute >= 0 &&
            minute <= 59) {
            fix.hasTime = true;
            // Two-digit years: the program's own are of the twentieth century unless small.
            fix.year = year < 100 ? (year < 50 ? 2000 + year : 1900 + year) : year;
            fix.month = month;
            fix.day = day;
            fix.hour = hour % 12 + (r->isPM ? 12 : 0);
            fix.minute = minute;
        }
        if (track.year == 0 && fix.hasTime)
            track.year = fix.year;
        track.fixes.push_back(fix);
    }
    return track;
}

} // namespace chart
