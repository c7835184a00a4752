#include "tracks/radiijson.h"

#include "tracks/windradii.h"

nlohmann::ordered_json WindRadiiJson(const std::array<QuadrantRadii, 3>& radii) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (std::size_t t = 0; t < kWindRadiiKnots.size(); ++t) {
        const QuadrantRadii& r = radii[t];
        if (r.northEast < 0 || r.southEast < 0 || r.southWest < 0 || r.northWest < 0)
            continue;
        out.push_back({{"windsKt", kWindRadiiKnots[t]},
                       {"northEast", r.northEast},
                       {"southEast", r.southEast},
                       {"southWest", r.southWest},
                       {"northWest", r.northWest}});
    }
    return out;
}
