#pragma once

#include "tracks/forecastadvisory.h"

#include <string>

// What `forecast` prints of an advisory, as text or as a JSON object; `live`
// prints the same.
std::string ForecastText(const ForecastAdvisory& advisory);
std::string ForecastJson(const ForecastAdvisory& advisory);
