#include "view/pictureslots.h"

#include "model/stormtype.h"

#include <array>

const char* PicturePath(int slot) {
    static constexpr std::array<const char*, kPictureCount> paths = {
        ":/pictures/map.png",    ":/pictures/storm1.png", ":/pictures/storm2.png",
        ":/pictures/storm3.png", ":/pictures/storm4.png", ":/pictures/flag1.png",
        ":/pictures/flag2.png",  ":/pictures/flag3.png",  ":/pictures/flag4.png",
        ":/pictures/flag5.png",
    };
    return slot >= 0 && slot < kPictureCount ? paths[static_cast<std::size_t>(slot)] : "";
}

PictureSlot FlagForWindSpeed(int windSpeed) {
    // Below the storm bands the signals split a tropical storm's band once more:
    // two pennants up to a gale's 54 mph.
    constexpr int kGaleMaxWind = 54;
    if (windSpeed <= 0)
        return kFlagNoSignal;
    if (windSpeed <= kDepressionMaxWind)
        return kFlagOnePennant;
    if (windSpeed <= kGaleMaxWind)
        return kFlagTwoPennants;
    if (windSpeed <= kTropicalStormMaxWind)
        return kFlagOneSquare;
    return kFlagTwoSquares;
}
