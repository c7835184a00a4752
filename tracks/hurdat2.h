#pragma once

#include "tracks/besttrack.h"

#include <string>
#include <string_view>

// Reads the National Hurricane Center's HURDAT2 best-track text: header lines
// "AL041992, ANDREW, 43," each followed by its data lines, in the older layout
// that ends every line with a comma and in the newer one without (which adds the
// radius of maximum wind). fileName only names the file in messages. On failure
// *error holds "FILE:LINE: message" and *file is left empty.
bool ParseHurdat2(std::string_view text, std::string_view fileName, BestTrackFile* file,
                  std::string* error);

// True when the line has the shape of a HURDAT2 storm header.
bool IsHurdat2Header(std::string_view line);
