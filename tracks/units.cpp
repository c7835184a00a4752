#include "tracks/units.h"

#include "tracks/geo.h"

#include <cmath>

int KnotsToMph(int knots) {
    if (knots <= 0)
        return 0;
    return static_cast<int>(std::lround(knots * kMilesPerNauticalMile));
}
