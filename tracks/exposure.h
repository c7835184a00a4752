#pragma once

#include "tracks/besttrack.h"
#include "tracks/forecastadvisory.h"
#include "tracks/geo.h"
#include "tracks/windfield.h"

#include <array>
#include <string>
#include <vector>

// Exposure of a list of places (the city table, say) to storms' winds: for a
// best track, the storms whose 34, 50 or 64 kt winds reached each place and
// when; for a forecast advisory, whether each place lies in the cone and at
// which forecast hours the forecast wind radii reach it.

struct ExposurePlace {
    std::string name;
    GeoPosition position;
};

// What one storm brought to one place at one threshold (an index of kWindRadiiKnots).
struct PlaceStormExposure {
    std::size_t place = 0; // index in the list of places
    int threshold = 0;
    WindExposure exposure; // covered, or passed within reach without radii
};

// Every place and threshold the storm's winds reached, or passed without
// radii, in the order of places, then thresholds. Safe to call from several threads.
std::vector<PlaceStormExposure> FindStormExposures(const BestTrackStorm& storm,
                                                   const std::vector<ExposurePlace>& places);

// The forecast of an advisory for one place.
struct ForecastExposure {
    int coneHour = -1; // the first forecast hour whose cone holds the place; -1 none
    // For each threshold, the forecast hours (0 the present position) whose
    // wind radii reach the place, in order. A time whose radii the advisory
    // does not give (the extended outlook) is never among them.
    std::array<std::vector<int>, 3> windHours;
};

ForecastExposure FindForecastExposure(const ForecastAdvisory& advisory, GeoPosition place);
