#pragma once

#include <string_view>

// What the status of a best-track fix says about the storm: HURDAT2 and b-deck
// stages (TD, TS, HU, SD, SS, EX, LO, WV, DB, ...) and the IBTrACS natures
// (TS tropical, SS subtropical, ET extratropical, DS disturbance, MX agencies
// disagree, NR not reported).
enum class StormStage { Tropical, Subtropical, Extratropical, Disturbance, Other };

StormStage StageOfStatus(std::string_view status);

// Tropical or subtropical: the stages that count for storm counts and ACE.
bool IsTropicalOrSubtropical(std::string_view status);

// The Saffir-Simpson category of a wind in knots, unrounded (an interpolated
// 95.7 kt is category 2): -1 below tropical-storm strength (or unknown), 0
// tropical storm (34 to 63 kt), 1 to 5 hurricane.
int CategoryOfWind(double knots);

// The category of a fix: that of its wind while the stage is tropical; -2 for
// every other stage and for no wind.
int FixCategory(std::string_view status, double knots);

// "TD", "TS", "1" ... "5": how a category is shown.
const char* CategoryLabel(int category);

// The category of one fix: that of its wind while the stage is tropical
// ("TD" below 34 kt); empty for every other stage and for a fix with no wind,
// as Saffir-Simpson categories belong to tropical cyclones only.
const char* FixCategoryLabel(std::string_view status, int knots);
