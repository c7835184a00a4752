#pragma once

#include "tracks/besttrack.h"
#include "tracks/nearsearch.h"

// Which storms of a best-track file are taken: one by id or by name and year,
// a season, the storms that passed near a place (with the near filters), or,
// with none of them, every storm of the file.
struct StormSelection {
    StormChoice choice;
    int season = 0; // 0: any
    bool near = false;
    NearQuery query;
};

// True when the storm is in the season (the file's own count of seasons:
// July to June in the south for IBTrACS).
bool InSeason(const BestTrackStorm& storm, int season);

// True when the storm is selected.
bool IsSelected(const StormSelection& selection, const BestTrackStorm& storm);
