#pragma once

#include "cli/jsonout.h"
#include "tracks/besttrack.h"
#include "tracks/currentstorms.h"
#include "tracks/exposure.h"
#include "tracks/units.h"

#include <string>

// How live shows NHC's active storms and a storm's best track: the lines of
// its tables and its JSON.

// The table of active storms: its heading and one line a storm.
std::string StormHeading();
std::string StormLine(const ActiveStorm& s, bool local, WindUnit unit);
Json StormJson(const ActiveStorm& s, WindUnit unit);

// A storm's best track so far, one fix a line after a heading, or as JSON.
std::string TrackText(const ActiveStorm& storm, const BestTrackStorm& track, WindUnit unit);
Json TrackJson(const BestTrackStorm& track, WindUnit unit);

// The place of --near and what the forecast says of it.
struct NearAnswer {
    std::string place;
    GeoPosition position;
    ForecastExposure exposure;
};
