#pragma once

#include "tracks/besttrack.h"
#include "tracks/units.h"

#include <string>
#include <vector>

// The exports of best-track storms, one row or Point per fix with the columns
// id, name, time, latitudeNorth, longitudeEast, stage, windKt, pressureMb,
// category, landfall (the wind column named after its unit), and one
// LineString per storm with its summary. Each GeoJSON file holds one
// geometry type, as a GIS layer does.

// CSV with a header row.
std::string BestTrackCsv(const std::vector<BestTrackStorm>& storms, WindUnit unit);

// A FeatureCollection of the fixes as Points.
std::string BestTrackPointsGeoJson(const std::vector<BestTrackStorm>& storms, WindUnit unit);

// A FeatureCollection of the tracks as LineStrings, with id, name, year, peak
// wind, lowest pressure and ACE.
std::string BestTrackLinesGeoJson(const std::vector<BestTrackStorm>& storms, WindUnit unit);
