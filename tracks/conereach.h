#pragma once

#include "tracks/forecastadvisory.h"

// The first forecast hour whose cone (the cone of the advisory up to that
// hour) holds the place, or -1 when even the whole cone does not: "is my town
// in the cone, and from when". Also -1 when the basin has no cone.
int FirstConeHour(const ForecastAdvisory& advisory, double latitude, double longitude);
