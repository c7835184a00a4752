#pragma once

#include "cli/command.h"
#include "cli/jsonout.h"
#include "tracks/exposure.h"
#include "tracks/forecastadvisory.h"
#include "tracks/nearsearch.h"

#include <string>
#include <vector>

// What exposure found for a list of places: from best tracks, the storms
// whose 34, 50 and 64 kt winds reached each place; from each forecast
// advisory, the cone and the forecast wind radii.
struct ExposureReport {
    std::vector<ExposurePlace> places;
    bool localTimes = false;                // the machine's local time beside each
    bool bestTracks = false;                // a best-track source was read
    std::vector<PlaceStormExposure> storms; // of the best tracks, any order
    struct Forecast {
        ForecastAdvisory advisory;
        std::vector<ForecastExposure> places; // one a place, in the order of places
    };
    std::vector<Forecast> forecasts;
};

// Reads every source into the report, and with --live ID the latest forecast
// advisory of that storm from NHC: a forecast advisory by itself, the
// storms of best-track files once each (the first file that holds a storm
// wins), only those with fixes in the years and months of dates. kExitOk, or
// the exit status with the message printed.
int ReadExposureSources(const CliArgs& args, const std::vector<std::string>& sources,
                        const NearQuery& dates, ExposureReport* report);

// Of the best tracks, a block a place: a line for each threshold with the
// storms that brought those winds (as near --winds shows them) and a count of
// those that passed without radii. Then a table for each advisory: a line a
// place with the first forecast hour of the cone and of each threshold.
std::string ExposureText(const ExposureReport& report);

// {"places": [{"name", "latitudeNorth", "longitudeEast", "winds": [{"windsKt",
// "storms", "withoutRadii"}], "forecasts": [{"id", "name", "advisory",
// "issued", "coneFromHour", "winds": [{"windsKt", "fromHour", "hours"}]}]}]}
Json ExposureJson(const ExposureReport& report);

// What live --near says of a place: whether it lies in the cone and from
// which forecast hour, then from which hour each threshold's forecast radii
// reach it ("Forecast 34 kt winds reach it from forecast hour 0
// (2022-09-28T09:00Z), 50 kt winds from hour 12 (...); no forecast 64 kt
// winds reach it."). The JSON object: "place", "inCone", "fromHour" and
// "winds" as ExposureJson gives them.
std::string ForecastNearText(const std::string& place, const ForecastAdvisory& advisory,
                             const ForecastExposure& exposure);
Json ForecastNearJson(const std::string& place, const ForecastExposure& exposure);
