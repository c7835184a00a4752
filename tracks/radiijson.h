#pragma once

#include "tracks/besttrack.h"

#include <array>
#include <nlohmann/json.hpp>

// The 34, 50 and 64 kt radii of a time as JSON, for every output that gives
// them: an array of {"windsKt", "northEast", "southEast", "southWest",
// "northWest"} in nautical miles, one a threshold whose four radii are given.
nlohmann::ordered_json WindRadiiJson(const std::array<QuadrantRadii, 3>& radii);
