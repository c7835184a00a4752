#pragma once

#include "tracks/besttrack.h"

#include <string>
#include <vector>

// One storm of a season summary.
struct SeasonStorm {
    std::string id;
    std::string name;
    long long firstMinutes = 0; // first and last fix, minutes since 1970 UTC
    long long lastMinutes = 0;
    int peakWindKnots = -1;    // strongest wind of any fix; -1 when none has one
    int category = -2;         // of the strongest wind while tropical; -2 never was
    int lowestPressureMb = -1; // -1 when no fix has one
    double ace = 0.0;          // 10^4 kt^2
    int landfalls = 0;         // fixes marked L
};

struct SeasonSummary {
    int season = 0;
    int namedStorms = 0;     // tropical or subtropical storms: 34 kt or more
    int hurricanes = 0;      // 64 kt or more while tropical
    int majorHurricanes = 0; // 96 kt or more
    double ace = 0.0;
    std::vector<SeasonStorm> storms; // in the order they were added
};

// Accumulated Cyclone Energy of a storm: the sum of the squares of the maximum
// wind in knots at 00, 06, 12 and 18 UTC while the storm is tropical or
// subtropical at 34 kt or more, times 10^-4. Other fixes do not count.
double StormAce(const BestTrackStorm& storm);

// Adds a storm (one of the season's, as the caller chose them) to the summary.
void AddSeasonStorm(const BestTrackStorm& storm, SeasonSummary* summary);
