#pragma once

// The program's one distance: great-circle statute miles between two positions
// (degrees north, degrees west), by the haversine formula on a sphere of
// 3,958.8 miles. The city labels, the city dialog, closest approach and the
// travel speed of converted tracks all measure with it.
double GreatCircleMiles(double latitude1, double longitude1, double latitude2, double longitude2);
