#pragma once

#include "tracks/besttrack.h"

#include <string>
#include <vector>

// The wind swaths of storms as GeoJSON: a FeatureCollection of a MultiPolygon
// per storm and threshold that blew (34, 50 and 64 kt), with id, name, year
// and windKt, longitude first.
std::string WindSwathGeoJson(const std::vector<BestTrackStorm>& storms);
