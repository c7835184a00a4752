#pragma once

#include "tracks/besttrack.h"

#include <string>
#include <string_view>
#include <vector>

// The data lines of HURDAT2: "19920824, 0905, L, HU, 25.5N,  80.3W, 150,  922, ..."
// with eight fields, twelve wind radii and, in the newer layout, the radius of
// maximum wind; the older layout closes every line with a comma.

// Cuts a line (header or data) into its fields, blanks trimmed, without the
// empty field a closing comma leaves.
void SplitHurdat2Fields(std::string_view line, std::vector<std::string_view>* fields);

// Reads the fields of a data line into *fix (all but its line). previous is
// the storm's fix before, or null for its first. Returns empty, or why the
// line is malformed.
std::string ReadHurdat2Fix(const std::vector<std::string_view>& fields,
                           const BestTrackFix* previous, BestTrackFix* fix);

// The same reading in one pass over the line, for the lines whose every field
// is plainly well formed: true with *fix as ReadHurdat2Fix gives it (but for
// its order, which the caller checks), false for a line that needs the full
// reading above, which says what is wrong with it. It takes under half the
// time of cutting the line into fields first, and the data lines are nearly
// all of an archive.
bool ReadPlainHurdat2Fix(std::string_view line, BestTrackFix* fix);
