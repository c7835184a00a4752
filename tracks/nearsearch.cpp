#include "tracks/nearsearch.h"

#include "tracks/geo.h"
#include "tracks/stormstage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using Vec = std::array<double, 3>;

double Dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec Cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Norm(const Vec& a) {
    return std::sqrt(Dot(a, a));
}

Vec Scaled(const Vec& a, double s) {
    return {a[0] * s, a[1] * s, a[2] * s};
}

Vec Sum(const Vec& a, const Vec& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

// Degrees north and east to a unit vector.
Vec ToVector(double latitude, double longitude) {
    const double p = latitude * std::numbers::pi / 180.0;
    const double l = longitude * std::numbers::pi / 180.0;
    return {std::cos(p) * std::cos(l), std::cos(p) * std::sin(l), std::sin(p)};
}

void ToDegrees(const Vec& v, double* latitude, double* longitude) {
    *latitude = std::asin(std::clamp(v[2] / Norm(v), -1.0, 1.0)) * 180.0 / std::numbers::pi;
    *longitude = std::atan2(v[1], v[0]) * 180.0 / std::numbers::pi;
}

// The angle between two unit vectors, in radians: well conditioned at any
// angle, unlike an arc cosine of their dot product near 0.
double AngleBetween(const Vec& a, const Vec& b) {
    return std::atan2(Norm(Cross(a, b)), Dot(a, b));
}

// False when no point of the arc between unit vectors a and b comes within
// the angle (radius) whose cosine and sine are given of the place p: the arc lies in
// the cap around its midpoint that reaches its ends, so it stays out when
// the place is farther from the midpoint than the radius and that cap
// together. Dot products and a square root, no trigonometry.
bool MayReach(const Vec& a, const Vec& b, const Vec& p, double cosRadius, double sinRadius) {
    const Vec sum = Sum(a, b);
    const double length = Norm(sum);
    if (length < 1e-9)
        return true; // ends opposite each other: no one arc between them
    const double cosHalf = length / 2.0;
    const double sinHalf = std::sqrt(std::max(0.0, 1.0 - cosHalf * cosHalf));
    // A radius under a quarter of the sphere and a half arc of at most one
    // keep the two together under half of it, where the cosine falls.
    if (cosRadius <= 0.0)
        return true;
    const double cosBoth = cosRadius * cosHalf - sinRadius * sinHalf;
    return Dot(p, sum) / length >= cosBoth - 1e-12;
}

// One segment of a track between two fixes, with the place to measure from;
// positions are unit vectors, made once a fix.
class CSegment {
public:
    CSegment(const BestTrackFix& from, const BestTrackFix& to, const Vec& a, const Vec& b,
             const Vec& place)
        : m_from(from), m_to(to), m_p(place), m_a(a), m_b(b) {
        const Vec axis = Cross(m_a, m_b);
        m_angle = std::atan2(Norm(axis), Dot(m_a, m_b));
    }

    // The point a fraction t of the way along, as the great circle runs.
    Vec At(double t) const {
        if (m_angle < 1e-12 || t == 0.0)
            return m_a;
        if (t == 1.0)
            return m_b;
        const double s = std::sin(m_angle);
        return Sum(Scaled(m_a, std::sin((1.0 - t) * m_angle) / s),
                   Scaled(m_b, std::sin(t * m_angle) / s));
    }

    double MilesAt(double t) const {
        const Vec v = At(t);
        return kEarthRadiusMiles * AngleBetween(m_p, Scaled(v, 1.0 / Norm(v)));
    }

    // The fraction of the way at which the segment comes closest to the place.
    double Closest() const {
        if (m_angle < 1e-12)
            return 0.0;
        const Vec& p = m_p;
        Vec n = Cross(m_a, m_b);
        n = Scaled(n, 1.0 / Norm(n));
        const Vec c = Sum(p, Scaled(n, -Dot(p, n)));
        if (Norm(c) > 1e-12) {
            const double along = std::atan2(Dot(Cross(m_a, c), n), Dot(m_a, c)) / m_angle;
            if (along >= 0.0 && along <= 1.0)
                return along;
        }
        return MilesAt(0.0) <= MilesAt(1.0) ? 0.0 : 1.0;
    }

    // Distance grows away from the closest point, so the edge of the circle
    // is found by halving the interval between a point inside and one outside.
    double Edge(double inside, double outside, double radius) const {
        for (int i = 0; i < 48; ++i) {
            const double mid = (inside + outside) / 2.0;
            if (MilesAt(mid) <= radius)
                inside = mid;
            else
                outside = mid;
        }
        return inside;
    }

    // Unrounded: a category is chosen from it, and only printing rounds.
    double WindAt(double t) const {
        const int a = m_from.windKnots;
        const int b = m_to.windKnots;
        if (a >= 0 && b >= 0)
            return a + t * (b - a);
        return t < 0.5 ? a : b;
    }

    long long MinutesAt(double t) const {
        const long long a = FixMinutes(m_from);
        const long long b = FixMinutes(m_to);
        return a + std::llround(t * static_cast<double>(b - a));
    }

    const BestTrackFix& Nearer(double t) const { return t < 0.5 ? m_from : m_to; }

private:
    const BestTrackFix& m_from;
    const BestTrackFix& m_to;
    const Vec& m_p;
    const Vec& m_a;
    const Vec& m_b;
    double m_angle = 0.0;
};

bool InRange(int value, int from, int to) {
    if (from <= to)
        return value >= from && value <= to;
    return value >= from || value <= to; // a range across the new year
}

} // namespace

bool MatchesNearDates(const BestTrackStorm& storm, const NearQuery& query) {
    for (const BestTrackFix& fix : storm.fixes) {
        const CivilTime date = CivilOf(fix.time);
        const bool year =
            query.yearFrom == 0 || (date.year >= query.yearFrom && date.year <= query.yearTo);
        const bool month =
            query.monthFrom == 0 || InRange(date.month, query.monthFrom, query.monthTo);
        if (year && month)
            return true;
    }
    return false;
}

std::optional<NearPass> FindNearPass(const BestTrackStorm& storm, const NearQuery& query) {
    const std::vector<BestTrackFix>& fixes = storm.fixes;
    if (fixes.empty())
        return std::nullopt;
    const Vec place = ToVector(query.latitude, query.longitude);
    const double radius = query.radiusMiles / kEarthRadiusMiles;
    const double cosRadius = std::cos(radius);
    const double sinRadius = std::sin(radius);
    NearPass pass;
    bool found = false;
    double maxWind = -1;
    double passWind = -1;
    int maxCategory = -2;
    bool inside = false;
    // A storm of one fix is a segment from the fix to itself.
    const std::size_t segments = fixes.size() == 1 ? 1 : fixes.size() - 1;
    Vec to = ToVector(fixes[0].latitude, fixes[0].longitude);
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec from = to;
        const BestTrackFix& next = fixes[std::min(i + 1, fixes.size() - 1)];
        to = ToVector(next.latitude, next.longitude);
        // A segment that cannot reach the circle is neither inside it nor
        // the closest of a storm that comes inside.
        if (!MayReach(from, to, place, cosRadius, sinRadius))
            continue;
        const CSegment segment(fixes[i], next, from, to, place);
        const double t = segment.Closest();
        const double miles = segment.MilesAt(t);
        if (!found || miles < pass.distanceMiles) {
            found = true;
            pass.distanceMiles = miles;
            pass.minutes = segment.MinutesAt(t);
            double latitude = 0.0;
            double longitude = 0.0;
            ToDegrees(segment.At(t), &latitude, &longitude);
            pass.latitude = latitude;
            pass.longitude = longitude;
            passWind = segment.WindAt(t);
            pass.stage = segment.Nearer(t).status;
        }
        if (miles <= query.radiusMiles) {
            inside = true;
            // The wind changes linearly along the segment: its strongest
            // inside the circle is where the segment enters or leaves it.
            const double enter = segment.MilesAt(0.0) <= query.radiusMiles
                                     ? 0.0
                                     : segment.Edge(t, 0.0, query.radiusMiles);
            const double leave = segment.MilesAt(1.0) <= query.radiusMiles
                                     ? 1.0
                                     : segment.Edge(t, 1.0, query.radiusMiles);
            for (const double at : {enter, leave, t}) {
                const double wind = segment.WindAt(at);
                maxWind = std::max(maxWind, wind);
                maxCategory = std::max(maxCategory, FixCategory(segment.Nearer(at).status, wind));
            }
        }
    }
    if (!inside)
        return std::nullopt;
    pass.id = storm.id;
    pass.name = storm.name.empty() ? "UNNAMED" : storm.name;
    pass.year = storm.year;
    pass.windKnots = passWind < 0 ? -1 : static_cast<int>(std::lround(passWind));
    pass.category = FixCategory(pass.stage, passWind);
    pass.maxWindInside = maxWind < 0 ? -1 : static_cast<int>(std::lround(maxWind));
    pass.maxCategoryInside = maxCategory;
    if (query.minCategory >= 0 && pass.maxCategoryInside < query.minCategory)
        return std::nullopt;
    return pass;
}

void SortNearPasses(std::vector<NearPass>* passes) {
    std::stable_sort(passes->begin(), passes->end(), [](const NearPass& a, const NearPass& b) {
        if (a.distanceMiles != b.distanceMiles)
            return a.distanceMiles < b.distanceMiles;
        if (a.minutes != b.minutes)
            return a.minutes < b.minutes;
        return a.id < b.id;
    });
}
