#include "tracks/windfield.h"

#include "tracks/stormstage.h"
#include "tracks/windradii.h"

#include <algorithm>
#include <cmath>

namespace {

// Minutes between samples of a segment whose file gives no radii: enough to
// find the closest approach, which is all such a segment tells.
constexpr long long kCoarseStepMinutes = 30;

// The longest time between two fixes with radii across which a fix without
// them takes theirs.
constexpr long long kRadiiBridgeMinutes = 12 * 60;

double Lerp(double a, double b, double f) {
    return a + (b - a) * f;
}

double MaxRadius(const WindField& field) {
    return *std::max_element(field.radiiNm.begin(), field.radiiNm.end());
}

int CategoryOfUnrounded(double knots) {
    return knots < 0.0 ? -1 : CategoryOfWind(static_cast<int>(std::floor(knots)));
}

struct Scan {
    const WindExposureQuery& query;
    WindExposure exposure;
    long long minutesInside = 0;
    double closest = -1.0;
    bool missing = false; // a sample within reach without radii
    int missingCategory = -1;

    // The sample stands for the minute from it on, unless it is the instant ending a track.
    void Sample(const BestTrackFix& a, const BestTrackFix& b, const std::optional<WindField>& fa,
                const std::optional<WindField>& fb, long long minute, bool instant = false) {
        const long long t0 = FixMinutes(a);
        const long long t1 = FixMinutes(b);
        const double f =
            t1 > t0 ? static_cast<double>(minute - t0) / static_cast<double>(t1 - t0) : 0.0;
        const GeoPosition centre =
            GreatCirclePoint({a.latitude, a.longitude}, {b.latitude, b.longitude}, f);
        const double miles = GreatCircleMiles(centre.latitude, centre.longitude,
                                              query.place.latitude, query.place.longitude);
        if (closest < 0.0 || miles < closest) {
            closest = miles;
            exposure.closestMiles = miles;
            exposure.closestMinutes = minute;
        }
        const double wind = a.windKnots >= 0 && b.windKnots >= 0
                                ? Lerp(a.windKnots, b.windKnots, f)
                                : (a.windKnots >= 0 ? a.windKnots : b.windKnots);
        // At a fix itself its own field holds, whatever the next one gives.
        const std::optional<WindField>& ends = minute == t0 ? fa : fb;
        const bool atFix = (minute == t0 || minute == t1) && ends;
        if ((!fa || !fb) && !atFix) {
            const double threshold = kWindRadiiKnots[static_cast<std::size_t>(query.threshold)];
            const double reach = kWindReachNm[static_cast<std::size_t>(query.threshold)];
            if (miles <= reach * kMilesPerNauticalMile && (wind < 0.0 || wind >= threshold)) {
                missing = true;
                missingCategory = std::max(missingCategory, CategoryOfUnrounded(wind));
            }
            return;
        }
        WindField field = fa && fb ? *fa : *ends;
        field.centre = centre;
        for (std::size_t q = 0; q < 4 && fa && fb; ++q)
            field.radiiNm[q] = Lerp(fa->radiiNm[q], fb->radiiNm[q], f);
        if (!IsInsideField(field, query.place))
            return;
        if (!exposure.covered)
            exposure.firstMinutes = minute;
        exposure.covered = true;
        exposure.lastMinutes = minute;
        if (!instant)
            ++minutesInside;
        exposure.maxCategory = std::max(exposure.maxCategory, CategoryOfUnrounded(wind));
    }

    // Minutes from a to b, b itself only when last.
    void Segment(const BestTrackFix& a, const BestTrackFix& b, const std::optional<WindField>& fa,
                 const std::optional<WindField>& fb, bool last) {
        const GeoPosition place = query.place;
        const double toA =
            GreatCircleMiles(a.latitude, a.longitude, place.latitude, place.longitude);
        const double toB =
            GreatCircleMiles(b.latitude, b.longitude, place.latitude, place.longitude);
        const double length = GreatCircleMiles(a.latitude, a.longitude, b.latitude, b.longitude);
        // No point of the segment is nearer the place than this.
        const double nearest = std::min(toA, toB) - length;
        const double reach = fa && fb ? std::max(MaxRadius(*fa), MaxRadius(*fb))
                                      : kWindReachNm[static_cast<std::size_t>(query.threshold)];
        if (nearest > reach * kMilesPerNauticalMile) {
            // Too far to matter, yet it may hold the closest approach of a storm seen nowhere else.
            Sample(a, b, fa, fb, FixMinutes(a));
            return;
        }
        const long long t0 = FixMinutes(a);
        const long long t1 = FixMinutes(b);
        const long long step = fa && fb ? 1 : kCoarseStepMinutes;
        for (long long m = t0; m < t1; m += step)
            Sample(a, b, fa, fb, m);
        if (last || t1 == t0)
            Sample(a, b, fa, fb, t1, true);
    }
};

} // namespace

int QuadrantOfBearing(double bearingDegrees) {
    double b = std::fmod(bearingDegrees, 360.0);
    if (b < 0.0)
        b += 360.0;
    return std::min(3, static_cast<int>(b / 90.0));
}

std::optional<WindField> FixWindField(const BestTrackFix& fix, int threshold) {
    WindField field;
    field.centre = {fix.latitude, fix.longitude};
    field.windKnots = fix.windKnots;
    if (fix.windKnots >= 0 && fix.windKnots < kWindRadiiKnots[static_cast<std::size_t>(threshold)])
        return field; // no winds of that strength anywhere
    const QuadrantRadii& radii = fix.windRadii[static_cast<std::size_t>(threshold)];
    for (int q = 0; q < 4; ++q) {
        const int radius = QuadrantRadius(radii, q);
        if (radius < 0)
            return std::nullopt;
        field.radiiNm[static_cast<std::size_t>(q)] = radius;
    }
    return field;
}

std::vector<std::optional<WindField>> StormWindFields(const BestTrackStorm& storm, int threshold) {
    std::vector<std::optional<WindField>> fields;
    fields.reserve(storm.fixes.size());
    for (const BestTrackFix& fix : storm.fixes)
        fields.push_back(FixWindField(fix, threshold));
    for (std::size_t i = 1; i + 1 < fields.size(); ++i) {
        if (fields[i])
            continue;
        std::size_t before = i - 1;
        std::size_t after = i + 1;
        while (after + 1 < fields.size() && !fields[after])
            ++after;
        const std::optional<WindField>& fa = fields[before];
        const std::optional<WindField>& fb = fields[after];
        const long long t0 = FixMinutes(storm.fixes[before]);
        const long long t1 = FixMinutes(storm.fixes[after]);
        if (!fa || !fb || t1 - t0 > kRadiiBridgeMinutes || t1 <= t0)
            continue;
        WindField field;
        field.centre = {storm.fixes[i].latitude, storm.fixes[i].longitude};
        field.windKnots = storm.fixes[i].windKnots;
        const double f =
            static_cast<double>(FixMinutes(storm.fixes[i]) - t0) / static_cast<double>(t1 - t0);
        for (std::size_t q = 0; q < 4; ++q)
            field.radiiNm[q] = Lerp(fa->radiiNm[q], fb->radiiNm[q], f);
        fields[i] = field;
    }
    return fields;
}

std::optional<WindField> InterpolatedWindField(const BestTrackFix& a, const BestTrackFix& b,
                                               double fraction, int threshold) {
    const std::optional<WindField> fa = FixWindField(a, threshold);
    const std::optional<WindField> fb = FixWindField(b, threshold);
    if (!fa || !fb)
        return std::nullopt;
    WindField field;
    field.centre = GreatCirclePoint(fa->centre, fb->centre, fraction);
    for (std::size_t q = 0; q < 4; ++q)
        field.radiiNm[q] = Lerp(fa->radiiNm[q], fb->radiiNm[q], fraction);
    field.windKnots =
        a.windKnots >= 0 && b.windKnots >= 0 ? Lerp(a.windKnots, b.windKnots, fraction) : -1.0;
    return field;
}

bool IsInsideField(const WindField& field, GeoPosition place) {
    const double miles = GreatCircleMiles(field.centre.latitude, field.centre.longitude,
                                          place.latitude, place.longitude);
    if (miles == 0.0)
        return MaxRadius(field) > 0.0;
    const int quadrant = QuadrantOfBearing(InitialBearingDegrees(
        field.centre.latitude, field.centre.longitude, place.latitude, place.longitude));
    return miles <= field.radiiNm[static_cast<std::size_t>(quadrant)] * kMilesPerNauticalMile;
}

std::optional<WindExposure> FindWindExposure(const BestTrackStorm& storm,
                                             const WindExposureQuery& query) {
    if (storm.fixes.empty())
        return std::nullopt;
    Scan scan{query, {}};
    scan.exposure.id = storm.id;
    scan.exposure.name = storm.name;
    scan.exposure.year = storm.year;
    const std::vector<std::optional<WindField>> fields = StormWindFields(storm, query.threshold);
    if (storm.fixes.size() == 1)
        scan.Segment(storm.fixes[0], storm.fixes[0], fields[0], fields[0], true);
    for (std::size_t i = 0; i + 1 < storm.fixes.size(); ++i)
        scan.Segment(storm.fixes[i], storm.fixes[i + 1], fields[i], fields[i + 1],
                     i + 2 == storm.fixes.size());
    WindExposure& e = scan.exposure;
    if (!e.covered && !scan.missing)
        return std::nullopt;
    e.radiiMissing = e.covered && scan.missing;
    e.hoursInside = static_cast<double>(scan.minutesInside) / 60.0;
    if (!e.covered)
        e.maxCategory = scan.missingCategory;
    if (query.minCategory >= 0 && e.maxCategory < query.minCategory)
        return std::nullopt;
    return e;
}

void SortWindExposures(std::vector<WindExposure>* exposures) {
    std::stable_sort(exposures->begin(), exposures->end(),
                     [](const WindExposure& a, const WindExposure& b) {
                         if (a.covered != b.covered)
                             return a.covered;
                         const long long ta = a.covered ? a.firstMinutes : a.closestMinutes;
                         const long long tb = b.covered ? b.firstMinutes : b.closestMinutes;
                         if (ta != tb)
                             return ta < tb;
                         return a.id < b.id;
                     });
}
