#pragma once

#include "cli/jsonout.h"
#include "cli/unitsarg.h"
#include "tracks/forecastadvisory.h"

#include <string>

// What `forecast` prints of an advisory, as text or as a JSON object, winds
// in the unit given; `live` prints the same.
std::string ForecastText(const ForecastAdvisory& advisory, WindUnit unit);
Json ForecastJson(const ForecastAdvisory& advisory, WindUnit unit);
