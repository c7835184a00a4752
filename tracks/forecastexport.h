#pragma once

#include "tracks/besttrack.h"
#include "tracks/forecastadvisory.h"

#include <string>

// The present position and the forecast points of an advisory as a
// best-track storm, for the commands that make tracks of any format.
BestTrackStorm ForecastTrack(const ForecastAdvisory& advisory);

// A GeoJSON FeatureCollection of an advisory: the cone of the whole forecast
// and of its first 72 hours as Polygons (when the basin has a cone), the
// forecast track as a LineString, and a Point for the present position and
// for each forecast (with the letter NHC marks it with). The collection's
// properties say when the storm dissipates, when the advisory says so. Times
// are ISO 8601 UTC, positions longitude first, east positive.
std::string ForecastGeoJson(const ForecastAdvisory& advisory);
