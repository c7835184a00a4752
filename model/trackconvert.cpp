#include "model/trackconvert.h"

#include "io/textfields.h"
#include "model/distance.h"
#include "model/stormtype.h"
#include "model/stormutil.h"
#include "model/trackexport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr int kMaxTravelSpeed = 100;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Longitude difference folded into -180..180 so that a track across the date
// line moves the short way.
double LongitudeDelta(double from, double to) {
    double delta = std::fmod(to - from, 360.0);
    if (delta > 180.0)
        delta -= 360.0;
    else if (delta < -180.0)
        delta += 360.0;
    return delta;
}

void FillRecord(const BestTrackFix& fix, CoordInfo* record) {
    record->latitude = fix.latitude;
    record->longitude = -fix.longitude + 0.0; // the track counts west positive; + 0.0 avoids -0
    record->windSpeed = static_cast<std::int16_t>(KnotsToMph(fix.windKnots));
    record->stormType = StormTypeForWind(record->windSpeed);
    record->pressure = fix.pressureMb > 0 ? fix.pressureMb : 0.0;
    // The file's UTC clock, written in the program's 12-hour form.
    const CivilTime clock = CivilOf(fix.time);
    const int hour12 = clock.hour % 12 == 0 ? 12 : clock.hour % 12;
    record->isPM = clock.hour >= 12 ? 1 : 0;
    record->dateText.fill('\0');
    record->timeText.fill('\0');
    std::snprintf(record->dateText.data(), record->dateText.size(), "%02d/%02d/%02d", clock.month,
                  clock.day, clock.year % 100);
    std::snprintf(record->timeText.data(), record->timeText.size(), "%02d:%02d", hour12,
                  clock.minute);
    record->timeKey =
        ComputeTimeKey(record->dateText.data(), record->timeText.data(), record->isPM);
}

} // namespace

std::int16_t CompassIndex(double fromLatitude, double fromLongitude, double toLatitude,
                          double toLongitude) {
    const double north = toLatitude - fromLatitude;
    // West is positive in the track, so a growing longitude moves west.
    const double meanLatitude = Radians((fromLatitude + toLatitude) / 2.0);
    const double east = -LongitudeDelta(fromLongitude, toLongitude) * std::cos(meanLatitude);
    if (std::fabs(north) < 1e-9 && std::fabs(east) < 1e-9)
        return 0;
    double bearing = std::atan2(east, north) * 180.0 / std::numbers::pi;
    if (bearing < 0.0)
        bearing += 360.0;
    const int sector = static_cast<int>(std::floor((bearing + 11.25) / 22.5)) % 16;
    return static_cast<std::int16_t>(sector + 1);
}

std::int16_t TravelSpeedMph(const BestTrackFix& from, const BestTrackFix& to) {
    const long long minutes = FixMinutes(to) - FixMinutes(from);
    if (minutes == 0)
        return 0;
    const double miles = GreatCircleMiles(from.latitude, from.longitude, to.latitude, to.longitude);
    const double mph = std::fabs(miles / (static_cast<double>(minutes) / 60.0));
    if (mph >= kMaxTravelSpeed)
        return kMaxTravelSpeed;
    return static_cast<std::int16_t>(std::lround(mph));
}

bool ConvertBestTrack(const BestTrackStorm& storm, CoordInfo** track) {
    CStormUtil util;
    const std::vector<BestTrackFix>& fixes = storm.fixes;
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        CoordInfo* record = util.AppendRecord(track);
        if (record == nullptr)
            return false;
        FillRecord(fixes[i], record);
        // Each report moves from the one before; the first takes the movement to the second.
        const std::size_t from = i == 0 ? 0 : i - 1;
        const std::size_t to = i == 0 ? std::min<std::size_t>(1, fixes.size() - 1) : i;
        record->direction = CompassIndex(fixes[from].latitude, -fixes[from].longitude,
                                         fixes[to].latitude, -fixes[to].longitude);
        record->travelSpeed = TravelSpeedMph(fixes[from], fixes[to]);
    }
    return true;
}

double LongitudeEast(const CoordInfo& record) {
    return -record.longitude + 0.0; // + 0.0 turns -0 into 0
}

BestTrackStorm StormOfRecords(const CoordInfo* first, const std::string& name,
                              std::vector<RecordFacts>* facts) {
    BestTrackStorm storm;
    storm.name = name;
    facts->clear();
    for (const CoordInfo* r = first; r != nullptr; r = r->next) {
        BestTrackFix fix;
        fix.longitude = LongitudeEast(*r);
        fix.latitude = r->latitude;
        fix.windKnots = r->windSpeed > 0 ? WindFromMph(r->windSpeed, WindUnit::Knots) : -1;
        fix.pressureMb = r->pressure > 100 ? static_cast<int>(r->pressure + 0.5) : -1;
        RecordFacts record;
        record.windMph = std::max<int>(r->windSpeed, 0);
        ReportClock clock;
        if (ReadReportClock(*r, &clock)) {
            const int year = FourDigitYear(clock.year2);
            record.timed =
                IsValidDate(year, clock.month, clock.day) && clock.hour < 24 && clock.minute < 60;
            if (record.timed) {
                fix.time = FixTimeOf(year, clock.month, clock.day, clock.hour, clock.minute);
                if (storm.year == 0)
                    storm.year = year;
            }
        }
        storm.fixes.push_back(std::move(fix));
        facts->push_back(record);
    }
    storm.season = storm.year;
    return storm;
}
