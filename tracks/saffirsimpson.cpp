#include "tracks/saffirsimpson.h"

#include <array>

namespace {

// The lowest wind of each category from the tropical storm up.
StormCategory FromBands(double wind, const std::array<int, 6>& lows) {
    int band = 0;
    while (band < 6 && wind >= lows[band])
        ++band;
    return static_cast<StormCategory>(static_cast<int>(StormCategory::TropicalDepression) + band);
}

} // namespace

StormCategory CategoryForKnots(double knots) {
    if (knots < 0)
        return StormCategory::Unknown;
    return FromBands(knots, kBandLowestKnots);
}

StormCategory CategoryForMph(int mph) {
    if (mph <= 0)
        return StormCategory::Unknown;
    return FromBands(mph, kBandLowestMph);
}

const char* CategoryName(StormCategory category) {
    switch (category) {
    case StormCategory::Unknown:
        return "Unknown";
    case StormCategory::TropicalDepression:
        return "Tropical depression";
    case StormCategory::TropicalStorm:
        return "Tropical storm";
    case StormCategory::Category1:
        return "Category 1";
    case StormCategory::Category2:
        return "Category 2";
    case StormCategory::Category3:
        return "Category 3";
    case StormCategory::Category4:
        return "Category 4";
    case StormCategory::Category5:
        return "Category 5";
    }
    return "";
}
