#include "tracks/stormstage.h"

#include "tracks/saffirsimpson.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 7> kTropical = {"TD", "TS", "HU", "TY", "ST", "TC", "MH"};
constexpr std::array<std::string_view, 2> kSubtropical = {"SD", "SS"};
constexpr std::array<std::string_view, 2> kExtratropical = {"EX", "ET"};
constexpr std::array<std::string_view, 4> kDisturbance = {"LO", "WV", "DB", "DS"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view status) {
    for (std::string_view s : list) {
        if (s == status)
            return true;
    }
    return false;
}

} // namespace

StormStage StageOfStatus(std::string_view status) {
    if (Contains(kTropical, status))
        return StormStage::Tropical;
    if (Contains(kSubtropical, status))
        return StormStage::Subtropical;
    if (Contains(kExtratropical, status))
        return StormStage::Extratropical;
    if (Contains(kDisturbance, status))
        return StormStage::Disturbance;
    return StormStage::Other;
}

bool IsTropicalOrSubtropical(std::string_view status) {
    const StormStage stage = StageOfStatus(status);
    return stage == StormStage::Tropical || stage == StormStage::Subtropical;
}

int CategoryOfWind(double knots) {
    // The bands are the scale's own; -1 stands for a depression and for no wind.
    switch (CategoryForKnots(knots)) {
    case StormCategory::Unknown:
    case StormCategory::TropicalDepression:
        return -1;
    case StormCategory::TropicalStorm:
        return 0;
    case StormCategory::Category1:
        return 1;
    case StormCategory::Category2:
        return 2;
    case StormCategory::Category3:
        return 3;
    case StormCategory::Category4:
        return 4;
    case StormCategory::Category5:
        break;
    }
    return 5;
}

const char* CategoryLabel(int category) {
    static constexpr std::array<const char*, 7> kLabels = {"TD", "TS", "1", "2", "3", "4", "5"};
    if (category < -1 || category > 5)
        return "?";
    return kLabels[static_cast<std::size_t>(category + 1)];
}

int FixCategory(std::string_view status, double knots) {
    if (knots < 0 || StageOfStatus(status) != StormStage::Tropical)
        return -2;
    return CategoryOfWind(knots);
}

const char* FixCategoryLabel(std::string_view status, int knots) {
    const int category = FixCategory(status, knots);
    return category < -1 ? "" : CategoryLabel(category);
}
