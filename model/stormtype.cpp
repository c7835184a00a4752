#include "model/stormtype.h"

#include "model/coordinfo.h"

#include <array>

std::int16_t StormTypeForWind(int mph) {
    if (mph <= kDepressionMaxWind)
        return kTropicalDepression;
    if (mph <= kTropicalStormMaxWind)
        return kTropicalStorm;
    return kHurricane;
}

const char* StormTypeName(int type, const char* unknown) {
    static constexpr std::array<const char*, 3> names = {"Tropical Depression", "Tropical Storm",
                                                         "Hurricane"};
    return type >= 0 && type < static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(type)]
               : unknown;
}

const char* CompassName(int direction, const char* unknown) {
    return direction >= 0 && direction < static_cast<int>(compassNames.size())
               ? compassNames[static_cast<std::size_t>(direction)]
               : unknown;
}
