#pragma once

#include <string>
#include <vector>

namespace chart {

// A position of an NHC forecast as its cone graphic marks it.
struct ChartForecastPoint {
    double longitude = 0; // degrees east
    double latitude = 0;  // degrees north
    char letter = 'S';    // D, S, H, M by intensity; L post-tropical or remnant low
    bool present = false; // the advisory's present position
    int windKnots = -1;
    std::string time; // "18Z Wed", UTC
};

// The marks of a forecast, drawn over its track and cone.
struct ChartForecast {
    std::vector<ChartForecastPoint> points; // the present position first
    std::string dissipation; // "dissipated by 00Z Fri" beside the last point; empty for none
};

} // namespace chart
