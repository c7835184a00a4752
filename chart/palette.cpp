#include "chart/palette.h"

namespace chart {

QColor CategoryColour(StormCategory category) {
    switch (category) {
    case StormCategory::Unknown:
        return QColor(0xb0, 0xb0, 0xb0);
    case StormCategory::TropicalDepression:
        return QColor(0x5e, 0xba, 0xff);
    case StormCategory::TropicalStorm:
        return QColor(0x00, 0xfa, 0xf4);
    case StormCategory::Category1:
        return QColor(0xff, 0xff, 0xcc);
    case StormCategory::Category2:
        return QColor(0xff, 0xe7, 0x75);
    case StormCategory::Category3:
        return QColor(0xff, 0xc1, 0x40);
    case StormCategory::Category4:
        return QColor(0xff, 0x8f, 0x20);
    case StormCategory::Category5:
        return QColor(0xff, 0x60, 0x60);
    }
    return QColor();
}

StormCategory CategoryOf(int wind, WindUnit unit) {
    return unit == WindUnit::Mph ? CategoryForMph(wind) : CategoryForKnots(wind);
}

std::string CategoryRange(StormCategory category, WindUnit unit) {
    const std::array<int, 6>& lows = unit == WindUnit::Mph ? kBandLowestMph : kBandLowestKnots;
    const std::string u = unit == WindUnit::Mph ? " mph" : " kt";
    const int band =
        static_cast<int>(category) - static_cast<int>(StormCategory::TropicalDepression);
    if (band < 0)
        return {};
    const auto low = [&](int i) { return std::to_string(lows[static_cast<std::size_t>(i)]); };
    if (band == 0)
        return "< " + low(0) + u;
    if (band == 6)
        return "\u2265 " + low(5) + u;
    return low(band - 1) + "\u2013" + std::to_string(lows[static_cast<std::size_t>(band)] - 1) + u;
}

} // namespace chart
