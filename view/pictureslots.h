#pragma once

#include <cstdint>

// The ten pictures of the view, in loading order.
enum PictureSlot : int {
    kMapSlot = 0,
    kSymbolFrame1 = 1,
    kSymbolFrame2 = 2,
    kSymbolFrame3 = 3,
    kSymbolFrame4 = 4,
    kFlagNoSignal = 5,
    kFlagOnePennant = 6,
    kFlagTwoPennants = 7,
    kFlagOneSquare = 8,
    kFlagTwoSquares = 9,
    kPictureCount = 10,
};

// The sizes of a loaded picture: the rectangle it is copied from and the size
// it is drawn at on screen (the same, as read from the picture; printing scales
// the display size).
struct PictureSize {
    std::int16_t sourceWidth;
    std::int16_t sourceHeight;
    std::int16_t displayWidth;
    std::int16_t displayHeight;
};
static_assert(sizeof(PictureSize) == 4 * sizeof(std::int16_t));

// Resource path of the picture of a slot.
const char* PicturePath(int slot);

// The warning flag for a wind speed in miles per hour (0 means unknown).
PictureSlot FlagForWindSpeed(int windSpeed);
