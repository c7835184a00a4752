#include "tracks/exposure.h"

#include "tracks/conereach.h"
#include "tracks/forecastexport.h"
#include "tracks/windradii.h"

std::vector<PlaceStormExposure> FindStormExposures(const BestTrackStorm& storm,
                                                   const std::vector<ExposurePlace>& places) {
    std::vector<PlaceStormExposure> found;
    for (std::size_t p = 0; p < places.size(); ++p) {
        for (std::size_t t = 0; t < kWindRadiiKnots.size(); ++t) {
            WindExposureQuery query;
            query.place = places[p].position;
            query.threshold = static_cast<int>(t);
            if (std::optional<WindExposure> e = FindWindExposure(storm, query))
                found.push_back({p, static_cast<int>(t), std::move(*e)});
        }
    }
    return found;
}

ForecastExposure FindForecastExposure(const ForecastAdvisory& advisory, GeoPosition place) {
    ForecastExposure out;
    out.coneHour = FirstConeHour(advisory, place.latitude, place.longitude);
    // The track's first fix is the present position, then one a forecast point.
    const BestTrackStorm track = ForecastTrack(advisory);
    for (std::size_t t = 0; t < kWindRadiiKnots.size(); ++t) {
        for (std::size_t i = 0; i < track.fixes.size(); ++i) {
            const std::optional<WindField> field =
                FixWindField(track.fixes[i], static_cast<int>(t));
            if (field && IsInsideField(*field, place))
                out.windHours[t].push_back(i == 0 ? 0 : advisory.points[i - 1].hour);
        }
    }
    return out;
}
