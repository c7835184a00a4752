#pragma once

#include "tracks/besttrack.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The wind speeds whose extent the sources give, in the order of
// BestTrackFix::windRadii.
inline constexpr std::array<int, 3> kWindRadiiKnots = {34, 50, 64};

// The index in BestTrackFix::windRadii of a threshold in knots, or -1.
int WindRadiiIndex(int knots);

// The radius of one quadrant: 0 north-east, 1 south-east, 2 south-west,
// 3 north-west.
int QuadrantRadius(const QuadrantRadii& radii, int quadrant);

// The radii of a b-deck line (fields 12 to 17: RAD, WINDCODE, RAD1 to RAD4)
// into *fix. A threshold above the fix's wind gets 0 in every quadrant, as a
// b-deck writes no line for it. Empty, or why the radii cannot be read.
std::string ReadBDeckRadii(const std::vector<std::string_view>& fields, BestTrackFix* fix);

// A line of wind radii of an NHC forecast advisory, "64 KT... 25NE 20SE
// 15SW 20NW." (the present position's has more dots). False when the line is
// not of that form (the sea radii, "12 FT SEAS..", are not). Otherwise true,
// and either *error is empty and *index holds the threshold's index (-1 for
// one not among kWindRadiiKnots) with its radii in *radii, or *error says
// why the radii do not read.
bool ReadAdvisoryRadii(std::string_view line, int* index, QuadrantRadii* radii, std::string* error);

// Another line of the same time gives more thresholds: the radii it gives are
// added to *into.
void MergeGivenRadii(const BestTrackFix& from, BestTrackFix* into);

// The columns USA_R34_NE ... USA_R64_NW of an IBTrACS file, found by their
// names in the heading row; a column the file lacks and a blank value are not
// given.
class CIbtracsRadiiColumns {
public:
    void Find(const std::vector<std::string_view>& heading);
    // Empty, or why the radii of the row cannot be read.
    std::string Read(const std::vector<std::string_view>& row, BestTrackFix* fix) const;

private:
    std::array<int, 12> m_column{}; // index of each column in a row, -1 when absent
};
