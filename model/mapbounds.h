#pragma once

#include "model/coordinfo.h"

// The part of the map whose positions the storm information dialog accepts:
// latitude 10 to 45 degrees north, longitude 47 to 105 degrees west.
inline constexpr double kMapSouth = 10;
inline constexpr double kMapNorth = 45;
inline constexpr double kMapEast = 47;
inline constexpr double kMapWest = 105;

bool IsOnMap(const CoordInfo& record);

// How many records of the track holding record (any record, or null) lie off the map.
int CountOffMap(const CoordInfo* record);

// Keeps only the records on the map, in their order: *track (the last record,
// or null) then points at the last record kept, or is null when none is.
// False, with the track as it was, when memory runs out.
bool KeepOnMap(CoordInfo** track);
