#include "tracks/season.h"

#include "tracks/saffirsimpson.h"
#include "tracks/stormstage.h"

#include <algorithm>

namespace {

bool IsSynopticHour(const BestTrackFix& fix) {
    const CivilTime clock = CivilOf(fix.time);
    return clock.minute == 0 && clock.hour % 6 == 0;
}

} // namespace

double StormAce(const BestTrackStorm& storm) {
    double sum = 0.0;
    for (const BestTrackFix& fix : storm.fixes) {
        if (IsSynopticHour(fix) && IsTropicalOrSubtropical(fix.status) &&
            CategoryForKnots(fix.windKnots) >= StormCategory::TropicalStorm)
            sum += static_cast<double>(fix.windKnots) * fix.windKnots;
    }
    return sum * 1e-4;
}

void AddSeasonStorm(const BestTrackStorm& storm, SeasonSummary* summary) {
    SeasonStorm row;
    row.id = storm.id;
    row.name = storm.name.empty() ? "UNNAMED" : storm.name;
    // A subtropical storm counts as a storm, never as a hurricane: the
    // categories belong to the tropical stages.
    int stormPeak = -1;
    int tropicalPeak = -1;
    for (const BestTrackFix& fix : storm.fixes) {
        row.peakWindKnots = std::max(row.peakWindKnots, fix.windKnots);
        if (IsTropicalOrSubtropical(fix.status))
            stormPeak = std::max(stormPeak, fix.windKnots);
        if (StageOfStatus(fix.status) == StormStage::Tropical)
            tropicalPeak = std::max(tropicalPeak, fix.windKnots);
        if (fix.pressureMb > 0 &&
            (row.lowestPressureMb < 0 || fix.pressureMb < row.lowestPressureMb))
            row.lowestPressureMb = fix.pressureMb;
        if (fix.landfall)
            ++row.landfalls;
    }
    if (!storm.fixes.empty()) {
        row.firstMinutes = FixMinutes(storm.fixes.front());
        row.lastMinutes = FixMinutes(storm.fixes.back());
    }
    row.category = tropicalPeak < 0 ? -2 : CategoryOfWind(tropicalPeak);
    row.ace = StormAce(storm);
    summary->namedStorms += CategoryForKnots(stormPeak) >= StormCategory::TropicalStorm ? 1 : 0;
    summary->hurricanes += CategoryForKnots(tropicalPeak) >= StormCategory::Category1 ? 1 : 0;
    summary->majorHurricanes += CategoryForKnots(tropicalPeak) >= StormCategory::Category3 ? 1 : 0;
    summary->ace += row.ace;
    summary->storms.push_back(std::move(row));
}
