#include "cli/swathareas.h"

#include "tracks/windradii.h"
#include "tracks/windswath.h"

#include <string>

void AddSwathAreas(const BestTrackStorm& storm, bool legend, std::vector<chart::ChartArea>* areas) {
    // Yellow, orange and red, as wind-history maps shade tropical-storm, 50 kt
    // and hurricane-force winds.
    const QColor fills[] = {QColor(250, 220, 70, 110), QColor(245, 140, 40, 130),
                            QColor(215, 35, 35, 150)};
    for (std::size_t t = 0; t < kWindRadiiKnots.size(); ++t) {
        bool named = !legend;
        for (const SwathPolygon& polygon : WindSwath(storm, static_cast<int>(t))) {
            chart::ChartArea area;
            for (const SwathPoint& p : polygon.outer())
                area.ring.emplace_back(p.x(), p.y());
            area.fill = fills[t];
            area.outline = fills[t].darker(130);
            if (!named)
                area.legendLabel = std::to_string(kWindRadiiKnots[t]) + " kt winds";
            named = true;
            areas->push_back(std::move(area));
        }
    }
}
