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

// One segment of a track between two fixes, with the place to measure from.
class CSegment {
public:
    CSegment(const BestTrackFix& from, const BestTrackFix& to, double latitude, double longitude)
        : m_from(from), m_to(to), m_latitude(latitude), m_longitude(longitude),
          m_a(ToVector(from.latitude, from.longitude)), m_b(ToVector(to.latitude, to.longitude)) {
        const Vec axis = Cross(m_a, m_b);
        m_angle = std::atan2(Norm(axis), Dot(m_a, m_b));
    }

    // The point a fraction t of the way along, as the great circle runs.
    Vec At(double t) const {
        if (m_angle < 1e-12)
            return m_a;
        const double s = std::sin(m_angle);
        return Sum(Scaled(m_a, std::sin((1.0 - t) * m_angle) / s),
                   Scaled(m_b, std::sin(t * m_angle) / s));
    }

    double MilesAt(double t) const {
        double latitude = 0.0;
        double longitude = 0.0;
        ToDegrees(At(t), &latitude, &longitude);
        return GreatCircleMiles(m_latitude, m_longitude, latitude, longitude);
    }

    // The fraction of the way at which the segment comes closest to the place.
    double Closest() const {
        if (m_angle < 1e-12)
            return 0.0;
        const Vec p = ToVector(m_latitude, m_longitude);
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
    double m_latitude;
    double m_longitude;
    Vec m_a;
    Vec m_b;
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
    // Every point of a segment lies within half its length of one of its
    // ends: a storm none of whose segments can reach the circle is passed
    // over at the cost of two distances a fix.
    bool reachable = false;
    double previous = 0.0;
    for (std::size_t i = 0; i < fixes.size() && !reachable; ++i) {
        const double miles = GreatCircleMiles(query.latitude, query.longitude, fixes[i].latitude,
                                              fixes[i].longitude);
        if (i == 0) {
            reachable = miles <= query.radiusMiles;
        } else {
            const double half = GreatCircleMiles(fixes[i - 1].latitude, fixes[i - 1].longitude,
                                                 fixes[i].latitude, fixes[i].longitude) /
                                2.0;
            reachable = std::min(previous, miles) <= query.radiusMiles + half + 1e-6;
        }
        previous = miles;
    }
    if (!reachable)
        return std::nullopt;
    NearPass pass;
    bool found = false;
    double maxWind = -1;
    double passWind = -1;
    int maxCategory = -2;
    bool inside = false;
    // A storm of one fix is a segment from the fix to itself.
    const std::size_t segments = fixes.size() == 1 ? 1 : fixes.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const CSegment segment(fixes[i], fixes[std::min(i + 1, fixes.size() - 1)], query.latitude,
                               query.longitude);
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
