#pragma once

#include "tracks/saffirsimpson.h"
#include "tracks/units.h"

#include <QColor>
#include <string>

// The chart's colours: the track palette public track maps use, on a land and
// sea dark enough to keep every category clear of them.
namespace chart {

QColor CategoryColour(StormCategory category);
// The category of a wind in knots, or in miles per hour on their own bands.
StormCategory CategoryOf(int wind, WindUnit unit);

// The wind range of a category in knots or miles per hour: "34-63 kt", "< 39 mph",
// ">= 137 kt"; empty for Unknown.
std::string CategoryRange(StormCategory category, WindUnit unit);

inline const QColor kSeaColour(24, 46, 72);
inline const QColor kLandColour(74, 86, 66);
inline const QColor kCoastColour(120, 134, 112);
inline const QColor kBorderColour(150, 160, 142);
inline const QColor kStateColour(118, 128, 110);
inline const QColor kGraticuleColour(255, 255, 255, 46);
inline const QColor kTrackOutline(16, 16, 16);
inline const QColor kPaper(255, 255, 255);
inline const QColor kInk(20, 24, 30);

} // namespace chart
