#pragma once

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

// Resource path of the picture of a slot.
const char* PicturePath(int slot);

// The warning flag for a wind speed in miles per hour (0 means unknown).
PictureSlot FlagForWindSpeed(int windSpeed);
