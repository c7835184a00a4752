#pragma once

#include "cli/jsonout.h"
#include "tracks/besttrack.h"
#include "tracks/currentstorms.h"
#include "tracks/units.h"

#include <string>

// How live shows NHC's active storms and a storm's best track: the lines of
// its tables and its JSON.

// An id as NHC's lists write it: "al092022" is AL092022.
std::string Upper(std::string text);

// The table of active storms: its heading and one line a storm.
std::string StormHeading();
std::string StormLine(const ActiveStorm& s, bool local, WindUnit unit);
Json StormJson(const ActiveStorm& s, WindUnit unit);

// A storm's best track so far, one fix a line after a heading, or as JSON.
std::string TrackText(const ActiveStorm& storm, const BestTrackStorm& track, WindUnit unit);
Json TrackJson(const BestTrackStorm& track, WindUnit unit);

// "Tampa lies in the cone from forecast hour 12 (2022-09-28T18:00Z)."
struct NearAnswer {
    std::string place;
    double latitude = 0.0;
    double longitude = 0.0;
    int hour = -1;
    long long minutes = 0;
};

std::string NearText(const NearAnswer& n);
