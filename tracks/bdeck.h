#pragma once

#include "tracks/besttrack.h"

#include <string>
#include <string_view>

// Reads an ATCF b-deck ("bal042023.dat"): comma-separated BEST lines of basin,
// cyclone number, YYYYMMDDHH, minutes, BEST, tau, latitude and longitude in tenths
// with a hemisphere letter, wind in knots, pressure in mb, and more that is ignored
// but the storm name. A time may stand on several lines (one per wind-radius
// threshold); they make one report. Storms are told apart by basin and number.
// On failure *error holds "FILE:LINE: message" and *file is left empty.
bool ParseBDeck(std::string_view text, std::string_view fileName, BestTrackFile* file,
                std::string* error);

// True when the line has the shape of a b-deck line.
bool IsBDeckLine(std::string_view line);
