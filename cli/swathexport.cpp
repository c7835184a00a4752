#include "cli/swathexport.h"

#include "cli/jsonout.h"
#include "tracks/windradii.h"
#include "tracks/windswath.h"

#include <cmath>

namespace {

// A coordinate to the sixth decimal, about a tenth of a metre.
double Rounded(double value) {
    return std::round(value * 1e6) / 1e6;
}

Json Ring(const SwathPolygon::ring_type& ring) {
    Json points = Json::array();
    for (const SwathPoint& p : ring)
        points.push_back({Rounded(p.x()), Rounded(p.y())});
    return points;
}

} // namespace

std::string WindSwathGeoJson(const std::vector<BestTrackStorm>& storms) {
    Json features = Json::array();
    for (const BestTrackStorm& storm : storms) {
        for (std::size_t t = 0; t < kWindRadiiKnots.size(); ++t) {
            const SwathArea swath = WindSwath(storm, static_cast<int>(t));
            if (swath.empty())
                continue;
            Json polygons = Json::array();
            for (const SwathPolygon& polygon : swath) {
                // GeoJSON rings run counter-clockwise outside, clockwise in holes;
                // Boost.Geometry's default polygon is the other way round.
                Json rings = Json::array();
                SwathPolygon::ring_type outer(polygon.outer().rbegin(), polygon.outer().rend());
                rings.push_back(Ring(outer));
                for (const SwathPolygon::ring_type& inner : polygon.inners())
                    rings.push_back(Ring({inner.rbegin(), inner.rend()}));
                polygons.push_back(std::move(rings));
            }
            features.push_back(
                {{"type", "Feature"},
                 {"properties",
                  {{"id", JsonText(storm.id)},
                   {"name", JsonText(storm.name)},
                   {"year", storm.year},
                   {"windKt", kWindRadiiKnots[t]}}},
                 {"geometry", {{"type", "MultiPolygon"}, {"coordinates", std::move(polygons)}}}});
        }
    }
    return JsonDocument({{"type", "FeatureCollection"}, {"features", std::move(features)}});
}
