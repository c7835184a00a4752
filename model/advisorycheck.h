#pragma once

#include <string>
#include <string_view>

// The strict reading of an advisory file that galeplot-tool gives before it
// builds a storm from it (the window's import takes any line as it comes):
// every line holds exactly the six fields, a date MM/DD/YY, a 24-hour time
// HH:MM, latitude and longitude in degrees, a whole wind speed in mph that the
// storm file can hold (0 to 32767) and a pressure. False with
// "NAME:LINE: what is wrong" in *error at the first line that does not.
bool CheckAdvisoryText(std::string_view text, std::string_view name, std::string* error);

// The largest wind the storm file's 16-bit field holds.
inline constexpr int kMaxStoredWind = 32767;
