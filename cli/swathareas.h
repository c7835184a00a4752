#pragma once

#include "chart/chartcontent.h"
#include "tracks/besttrack.h"

#include <vector>

// The wind swath of a storm as areas of the map: 34, 50 and 64 kt in three
// shades, the weakest first so that the stronger lie over it; the legend
// names each shade once.
void AddSwathAreas(const BestTrackStorm& storm, bool legend, std::vector<chart::ChartArea>* areas);

// The wind fields of a storm at its fixes of 00, 06, 12 and 18 UTC (every
// fix: a forecast's present position and points), each threshold an outline
// in the same three shades.
void AddWindRadiiAreas(const BestTrackStorm& storm, bool legend,
                       std::vector<chart::ChartArea>* areas, bool everyFix = false);
