#pragma once

#include "model/coordinfo.h"
#include "model/distance.h"
#include "tracks/besttrack.h"
#include "tracks/units.h"

#include <cstdint>

// The one conversion from a best-track storm (HURDAT2 or b-deck) to a track.

// 16-point compass index into compassNames (1 N, 5 E, 9 S, 13 W) of the movement
// from one position to another (degrees north, degrees west); 0 "UNKNOWN" when
// the positions are the same.
std::int16_t CompassIndex(double fromLatitude, double fromLongitude, double toLatitude,
                          double toLongitude);

// Speed of the movement between two fixes in whole miles per hour, capped at the
// storm dialog's 100; 0 when no time passes between them.
std::int16_t TravelSpeedMph(const BestTrackFix& from, const BestTrackFix& to);

// Appends one record per fix, in file order, behind *track (null for a new
// track); *track ends on the last record, which a loaded track makes current.
// Returns false when memory runs out; the records made so far stay in *track.
bool ConvertBestTrack(const BestTrackStorm& storm, CoordInfo** track);
