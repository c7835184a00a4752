#pragma once

#include "tracks/besttrack.h"

#include <optional>
#include <string>
#include <vector>

// Which storms passed within a radius of a place. A track is the chain of
// great-circle segments between its fixes, so a storm that crosses the circle
// between two fixes is found too.
struct NearQuery {
    double latitude = 0.0;  // degrees, north positive
    double longitude = 0.0; // degrees, east positive
    double radiusMiles = 0.0;
    int minCategory = -1; // -1 keeps every storm, 0 tropical storm, 1 to 5
    int yearFrom = 0;     // 0: any year
    int yearTo = 0;
    int monthFrom = 0; // 0: any month; a range may wrap (11-2)
    int monthTo = 0;
};

struct NearPass {
    std::string id;
    std::string name;
    int year = 0;
    double distanceMiles = 0.0;
    long long minutes = 0;      // time of closest approach, minutes since 1970 UTC
    double latitude = 0.0;      // the closest point of the track, degrees north
    double longitude = 0.0;     // degrees east
    int windKnots = -1;         // interpolated there; -1 when the fixes give none
    int category = -2;          // of that wind while tropical (see FixCategory); -2 none
    std::string stage;          // status of the nearer fix
    int maxWindInside = -1;     // strongest wind on the track inside the radius
    int maxCategoryInside = -2; // strongest category while tropical inside the radius
};

// True when the storm has a fix in the query's years and months.
bool MatchesNearDates(const BestTrackStorm& storm, const NearQuery& query);

// The storm's closest approach to the place when it comes within the radius
// (and meets the query's category); nothing otherwise. Dates are not checked.
std::optional<NearPass> FindNearPass(const BestTrackStorm& storm, const NearQuery& query);

// Nearest first; equal distances by time, then id.
void SortNearPasses(std::vector<NearPass>* passes);
