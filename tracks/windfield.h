#pragma once

#include "tracks/besttrack.h"
#include "tracks/geo.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The wind field of a storm: where its winds of 34, 50 or 64 kt blow, from the
// radii the best track gives in each quadrant. Quadrants are fixed to the
// compass around the centre, as the National Hurricane Center defines them.
// Between two fixes the centre moves along the great circle and each
// quadrant's radius changes linearly with time.

// The extent of one threshold's winds around a centre at one time.
struct WindField {
    GeoPosition centre;
    std::array<double, 4> radiiNm{}; // north-east, south-east, south-west, north-west
    double windKnots = -1.0;         // the storm's wind then; -1 when not given
};

// The quadrant a bearing from the centre falls in: 0 north-east (bearings 0
// to 90), 1 south-east (90 to 180), 2 south-west, 3 north-west.
int QuadrantOfBearing(double bearingDegrees);

// The field of a threshold (an index of kWindRadiiKnots) at a fix; nothing
// when the fix does not give all four radii. A fix whose wind is below the
// threshold has an empty field, whatever radii it gives.
std::optional<WindField> FixWindField(const BestTrackFix& fix, int threshold);

// The field of a threshold at each fix of a storm. A fix without radii
// between two fixes with radii no more than 12 hours apart (a landfall or
// another fix between the six-hourly ones, which HURDAT2 often writes without
// radii) takes their radii interpolated in time, around its own centre.
std::vector<std::optional<WindField>> StormWindFields(const BestTrackStorm& storm, int threshold);

// The field a fraction (0 to 1) of the way in time from fix a to fix b;
// nothing when either fix gives no field.
std::optional<WindField> InterpolatedWindField(const BestTrackFix& a, const BestTrackFix& b,
                                               double fraction, int threshold);

// True when the place is inside the field (on its edge counts).
bool IsInsideField(const WindField& field, GeoPosition place);

// How far from a centre each threshold's winds may reach, in nautical miles,
// a little beyond the widest fields on record: a storm that came this near a
// place where its file gives no radii may have reached it.
inline constexpr std::array<double, 3> kWindReachNm = {500.0, 300.0, 200.0};

struct WindExposureQuery {
    GeoPosition place;
    int threshold = 0;    // index of kWindRadiiKnots
    int minCategory = -1; // -1 keeps every storm, 0 tropical storm, 1 to 5
};

// A storm whose field covered the place, or that passed within reach of it
// where the file gives no radii.
struct WindExposure {
    std::string id;
    std::string name;
    int year = 0;
    bool covered = false;       // inside the field at some time
    long long firstMinutes = 0; // first and last minute inside, since 1970 UTC
    long long lastMinutes = 0;
    double hoursInside = 0.0;
    double closestMiles = 0.0; // the centre's closest approach of what was examined
    long long closestMinutes = 0;
    // The strongest category while inside (without radii: while within reach).
    int maxCategory = -1;
    bool radiiMissing = false; // covered, but part of its passage within reach has no radii
};

// Nothing when the storm neither covered the place nor passed within reach
// without radii, or when it does not reach the query's category.
std::optional<WindExposure> FindWindExposure(const BestTrackStorm& storm,
                                             const WindExposureQuery& query);

// Covered storms by their first time inside, the others by their closest approach.
void SortWindExposures(std::vector<WindExposure>* exposures);
