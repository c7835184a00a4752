#pragma once

#include "chart/chartcontent.h"
#include "tracks/forecastadvisory.h"

#include <string>

namespace chart {

// An NHC forecast advisory as NHC draws it: the cone of the whole forecast
// lightly and of its first three days over it, the forecast track, each
// position marked with its letter and labelled with its time (UTC), the
// present position distinct, the dissipation when the advisory gives one,
// and the titles. The past track is the caller's, a track of the content
// like any other, added before: it is carried on to the present position.
void AddForecastMap(const ForecastAdvisory& advisory, const std::string& fileName,
                    ChartContent* content);

// "18Z Wed": a time of the forecast as its label shows it.
std::string ForecastTimeLabel(long long minutes);

} // namespace chart
