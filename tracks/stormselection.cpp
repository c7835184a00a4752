#include "tracks/stormselection.h"

bool InSeason(const BestTrackStorm& storm, int season) {
    return storm.season == season;
}

bool IsSelected(const StormSelection& selection, const BestTrackStorm& storm) {
    if (!MatchesChoice(storm, selection.choice))
        return false;
    if (selection.season != 0 && !InSeason(storm, selection.season))
        return false;
    return !selection.near ||
           (MatchesNearDates(storm, selection.query) && FindNearPass(storm, selection.query));
}
