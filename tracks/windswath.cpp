#include "tracks/windswath.h"

#include "tracks/geo.h"
#include "tracks/windradii.h"

#include <algorithm>
#include <cmath>

// GCC sees uninitialised boxes in Boost.Geometry's own code where there are none.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/geometry.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace bg = boost::geometry;

namespace {

// Degrees between the points of a quadrant's arc: a chord then falls within
// half a nautical mile of a 500 nm circle.
constexpr double kArcStepDegrees = 5.0;

// The longest time one piece of the swath spans: the hull of a quadrant's
// two ends follows its sweep closely over this much.
constexpr long long kPieceMinutes = 180;

// The pie slice of one quadrant, as points (no ring order yet).
void AddSector(const WindField& field, int quadrant, double longitudeBase,
               bg::model::multi_point<SwathPoint>* points) {
    const double radius = field.radiiNm[static_cast<std::size_t>(quadrant)];
    const auto add = [&](GeoPosition p) {
        // Keep every point of a storm on the side of its first longitude.
        const double x = longitudeBase + WrapLongitude(p.longitude - longitudeBase);
        bg::append(*points, SwathPoint(x, p.latitude));
    };
    add(field.centre);
    for (double b = 90.0 * quadrant; b <= 90.0 * (quadrant + 1) + 1e-9; b += kArcStepDegrees)
        add(DestinationPoint(field.centre, b, radius * kMilesPerNauticalMile));
}

SwathArea Union(std::vector<SwathArea>& pieces) {
    // In pairs, so that each union stays small.
    while (pieces.size() > 1) {
        std::vector<SwathArea> next;
        next.reserve((pieces.size() + 1) / 2);
        for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
            SwathArea joined;
            bg::union_(pieces[i], pieces[i + 1], joined);
            next.push_back(std::move(joined));
        }
        if (pieces.size() % 2 == 1)
            next.push_back(std::move(pieces.back()));
        pieces = std::move(next);
    }
    return pieces.empty() ? SwathArea{} : std::move(pieces.front());
}

} // namespace

SwathPolygon FieldOutline(const WindField& field) {
    SwathPolygon polygon;
    if (*std::max_element(field.radiiNm.begin(), field.radiiNm.end()) <= 0.0)
        return polygon;
    const double base = field.centre.longitude;
    for (int q = 0; q < 4; ++q) {
        const double radius = field.radiiNm[static_cast<std::size_t>(q)];
        for (double b = 90.0 * q; b <= 90.0 * (q + 1) + 1e-9; b += kArcStepDegrees) {
            const GeoPosition p = DestinationPoint(field.centre, b, radius * kMilesPerNauticalMile);
            bg::append(polygon.outer(),
                       SwathPoint(base + WrapLongitude(p.longitude - base), p.latitude));
        }
    }
    bg::append(polygon.outer(), polygon.outer().front());
    return polygon;
}

SwathArea WindSwath(const BestTrackStorm& storm, int threshold) {
    const std::vector<std::optional<WindField>> fields = StormWindFields(storm, threshold);
    std::vector<SwathArea> pieces;
    const double base = storm.fixes.empty() ? 0.0 : storm.fixes.front().longitude;
    for (std::size_t i = 0; i + 1 < storm.fixes.size(); ++i) {
        const std::optional<WindField>& fa = fields[i];
        const std::optional<WindField>& fb = fields[i + 1];
        if (!fa || !fb)
            continue;
        const long long minutes = FixMinutes(storm.fixes[i + 1]) - FixMinutes(storm.fixes[i]);
        const long long count =
            std::max<long long>(1, (minutes + kPieceMinutes - 1) / kPieceMinutes);
        std::vector<WindField> steps;
        for (long long k = 0; k <= count; ++k) {
            const double f = static_cast<double>(k) / static_cast<double>(count);
            WindField field;
            field.centre = GreatCirclePoint(fa->centre, fb->centre, f);
            for (std::size_t q = 0; q < 4; ++q)
                field.radiiNm[q] = fa->radiiNm[q] + (fb->radiiNm[q] - fa->radiiNm[q]) * f;
            steps.push_back(field);
        }
        for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
            for (int q = 0; q < 4; ++q) {
                if (steps[k].radiiNm[static_cast<std::size_t>(q)] <= 0.0 &&
                    steps[k + 1].radiiNm[static_cast<std::size_t>(q)] <= 0.0)
                    continue;
                bg::model::multi_point<SwathPoint> points;
                AddSector(steps[k], q, base, &points);
                AddSector(steps[k + 1], q, base, &points);
                SwathPolygon hull;
                bg::convex_hull(points, hull);
                if (bg::area(hull) > 0.0)
                    pieces.push_back(SwathArea{hull});
            }
        }
    }
    return Union(pieces);
}
