#include "view/pictureslots.h"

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
    if (windSpeed <= 0)
        return kFlagNoSignal;
    if (windSpeed <= 38)
        return kFlagOnePennant;
    if (windSpeed <= 54)
        return kFlagTwoPennants;
    if (windSpeed <= 73)
        return kFlagOneSquare;
    return kFlagTwoSquares;
}
