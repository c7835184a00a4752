#pragma once

#include "model/coordinfo.h"
#include "model/distance.h"
#include "tracks/besttrack.h"
#include "tracks/units.h"

#include <cstdint>
#include <string>
#include <vector>

// The one conversion between a best-track storm (HURDAT2 or b-deck) and a track
// of the window's records.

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

// A record's longitude east positive, as the tool writes every one (the track
// counts west positive); never -0.
double LongitudeEast(const CoordInfo& record);

// What a record keeps that a best-track fix cannot: its own whole miles per
// hour (knots would round them: 50 mph is 43.4 kt) and whether its date and
// time can be read at all.
struct RecordFacts {
    int windMph = 0; // 0 when unknown, as the storm file writes it
    bool timed = false;
};

// The records from first on as a best-track storm named name: north and east
// positive, knots rounded from the miles per hour, the records' clock as the
// fixes' time (two-digit years by FourDigitYear), no stage code. A record
// whose date or time cannot be read keeps the time 0 and is marked untimed
// in *facts, which gets one entry a fix.
BestTrackStorm StormOfRecords(const CoordInfo* first, const std::string& name,
                              std::vector<RecordFacts>* facts);
