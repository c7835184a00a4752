#include "cli/swathareas.h"

#include "tracks/windradii.h"
#include "tracks/windswath.h"

#include <string>

namespace {

// Yellow, orange and red, as wind-history maps shade tropical-storm, 50 kt
// and hurricane-force winds.
const QColor kFills[] = {QColor(250, 220, 70, 110), QColor(245, 140, 40, 130),
                         QColor(215, 35, 35, 150)};

std::string Label(std::size_t threshold) {
    return std::to_string(kWindRadiiKnots[threshold]) + " kt winds";
}

} // namespace

void AddSwathAreas(const BestTrackStorm& storm, bool legend, std::vector<chart::ChartArea>* areas) {
    const QColor* fills = kFills;
    for (std::size_t t = 0; t < kWindRadiiKnots.size(); ++t) {
        bool named = !legend;
        for (const SwathPolygon& polygon : WindSwath(storm, static_cast<int>(t))) {
            chart::ChartArea area;
            for (const SwathPoint& p : polygon.outer())
                area.ring.emplace_back(p.x(), p.y());
            area.fill = fills[t];
            area.outline = fills[t].darker(130);
            if (!named)
                area.legendLabel = Label(t);
            named = true;
            areas->push_back(std::move(area));
        }
    }
}

void AddWindRadiiAreas(const BestTrackStorm& storm, bool legend,
                       std::vector<chart::ChartArea>* areas, bool everyFix) {
    for (std::size_t t = 0; t < kWindRadiiKnots.size(); ++t) {
        bool named = !legend;
        for (const BestTrackFix& fix : storm.fixes) {
            const CivilTime civil = CivilOf(fix.time);
            if (!everyFix && (civil.minute != 0 || civil.hour % 6 != 0))
                continue;
            const std::optional<WindField> field = FixWindField(fix, static_cast<int>(t));
            if (!field)
                continue;
            const SwathPolygon outline = FieldOutline(*field);
            if (outline.outer().empty())
                continue;
            chart::ChartArea area;
            for (const SwathPoint& p : outline.outer())
                area.ring.emplace_back(p.x(), p.y());
            area.fill = QColor(kFills[t].red(), kFills[t].green(), kFills[t].blue(), 40);
            area.outline = kFills[t];
            if (!named)
                area.legendLabel = Label(t);
            named = true;
            areas->push_back(std::move(area));
        }
    }
}
