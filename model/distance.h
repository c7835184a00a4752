#pragma once

// The window's one distance is the tracks' great circle (tracks/geo.h):
// statute miles between two positions given in degrees north and degrees west.
// The city labels, the city dialog, closest approach and the travel speed of
// converted tracks all measure with it.
#include "tracks/geo.h"
