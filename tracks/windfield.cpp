#include "tracks/windfield.h"

#include "tracks/stormstage.h"
#include "tracks/windradii.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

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

// A point of the unit sphere: positions as vectors, so that a minute's test
// of a segment takes a few products instead of a dozen sines.
struct Vec {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Vec UnitOf(double latitude, double longitude) {
    const double phi = latitude * std::numbers::pi / 180.0;
    const double lambda = longitude * std::numbers::pi / 180.0;
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

double Dot(const Vec& a, const Vec& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec Cross(const Vec& a, const Vec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Norm(const Vec& a) {
    return std::sqrt(Dot(a, a));
}

// The angle between two unit vectors, accurate for small angles too.
double AngleBetween(const Vec& a, const Vec& b) {
    return std::atan2(Norm(Cross(a, b)), Dot(a, b));
}

// The quadrant of the place q seen from the centre p, by the signs of its
// east and north components there (as QuadrantOfBearing divides bearings).
// A place due north of the centre (the same longitude) lies in the north-east
// quadrant, as its bearing of 0 does: components within rounding of 0 are 0.
int QuadrantFrom(const Vec& p, const Vec& q) {
    const auto exact = [](double value) { return std::abs(value) < 1e-12 ? 0.0 : value; };
    const double east = exact(p.x * q.y - p.y * q.x);
    const double north = exact((p.x * p.x + p.y * p.y) * q.z - p.z * (p.x * q.x + p.y * q.y));
    if (north > 0.0)
        return east >= 0.0 ? 0 : 3;
    if (north == 0.0)
        return east > 0.0 ? 1 : 3;
    return east > 0.0 ? 1 : 2;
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
        if (IsInsideField(field, query.place))
            Inside(a, b, minute, instant);
    }

    // The minutes of a segment whose both ends give fields, as Sample takes
    // them: the centre turns along the great circle a constant angle a minute.
    void FieldSegment(const BestTrackFix& a, const BestTrackFix& b, const WindField& fa,
                      const WindField& fb, bool last) {
        const long long t0 = FixMinutes(a);
        const long long t1 = FixMinutes(b);
        const Vec q = UnitOf(query.place.latitude, query.place.longitude);
        const Vec from = UnitOf(a.latitude, a.longitude);
        const Vec to = UnitOf(b.latitude, b.longitude);
        const Vec axis = Cross(from, to);
        const double sinTotal = Norm(axis);
        const double total = std::atan2(sinTotal, Dot(from, to));
        const long long span = std::max<long long>(1, t1 - t0);
        const double step = sinTotal > 0.0 ? total / static_cast<double>(span) : 0.0;
        const Vec n =
            sinTotal > 0.0 ? Vec{axis.x / sinTotal, axis.y / sinTotal, axis.z / sinTotal} : Vec{};
        const double cosStep = std::cos(step);
        const double sinStep = std::sin(step);
        double widest = 0.0;
        double narrowest = std::numeric_limits<double>::max();
        for (std::size_t k = 0; k < 4; ++k) {
            widest = std::max({widest, fa.radiiNm[k], fb.radiiNm[k]});
            narrowest = std::min({narrowest, fa.radiiNm[k], fb.radiiNm[k]});
        }
        const double toAngle = kMilesPerNauticalMile / kEarthRadiusMiles;
        // Beyond the widest radius of the segment, or within its narrowest, no quadrant matters.
        const double cosWidest = std::cos(widest * toAngle);
        const double cosNarrowest = narrowest > 0.0 ? std::cos(narrowest * toAngle) : 2.0;
        Vec p = from;
        Vec nearest = from;
        double nearestDot = -2.0;
        long long nearestMinute = t0;
        const long long end = last || t1 == t0 ? t1 : t1 - 1;
        for (long long m = t0; m <= end; ++m) {
            const double dot = Dot(p, q);
            if (dot > nearestDot) {
                nearestDot = dot;
                nearest = p;
                nearestMinute = m;
            }
            bool inside = dot > cosNarrowest;
            if (!inside && dot >= cosWidest) {
                const double f = static_cast<double>(m - t0) / static_cast<double>(span);
                const double angle = AngleBetween(p, q);
                const std::size_t k = static_cast<std::size_t>(QuadrantFrom(p, q));
                inside = angle == 0.0 ? widest > 0.0
                                      : angle <= Lerp(fa.radiiNm[k], fb.radiiNm[k], f) * toAngle;
            }
            if (inside)
                Inside(a, b, m, m == t1 && (last || t1 == t0));
            // Turned about the axis of the great circle: p stays a unit vector in its plane.
            const Vec turn = Cross(n, p);
            p = {p.x * cosStep + turn.x * sinStep, p.y * cosStep + turn.y * sinStep,
                 p.z * cosStep + turn.z * sinStep};
        }
        const double miles = AngleBetween(nearest, q) * kEarthRadiusMiles;
        if (closest < 0.0 || miles < closest) {
            closest = miles;
            exposure.closestMiles = miles;
            exposure.closestMinutes = nearestMinute;
        }
    }

    void Inside(const BestTrackFix& a, const BestTrackFix& b, long long minute, bool instant) {
        const long long t0 = FixMinutes(a);
        const long long t1 = FixMinutes(b);
        const double f =
            t1 > t0 ? static_cast<double>(minute - t0) / static_cast<double>(t1 - t0) : 0.0;
        const double wind = a.windKnots >= 0 && b.windKnots >= 0
                                ? Lerp(a.windKnots, b.windKnots, f)
                                : (a.windKnots >= 0 ? a.windKnots : b.windKnots);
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
        if (fa && fb) {
            FieldSegment(a, b, *fa, *fb, last);
            return;
        }
        const long long t0 = FixMinutes(a);
        const long long t1 = FixMinutes(b);
        const long long step = kCoarseStepMinutes;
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
