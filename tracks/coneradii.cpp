#include "tracks/coneradii.h"

namespace {

const ConeColumn& ColumnOf(const ConeTable& table, std::string_view basin) {
    if (basin == "AL")
        return table.atlantic;
    if (basin == "EP")
        return table.eastPacific;
    return table.centralPacific;
}

// The table of the season for one column, or none when no table gives it.
std::optional<ConeRadii> ChooseColumn(std::string_view basin, int season) {
    const ConeTable* earliest = nullptr;
    const ConeTable* chosen = nullptr;
    for (const ConeTable& table : ConeTables()) {
        if (!HasConeColumn(ColumnOf(table, basin)))
            continue;
        if (earliest == nullptr)
            earliest = &table;
        if (table.season <= season)
            chosen = &table;
    }
    if (chosen == nullptr)
        chosen = earliest;
    if (chosen == nullptr)
        return std::nullopt;
    const std::string_view name = basin == "AL" ? "AL" : basin == "EP" ? "EP" : "CP";
    return ConeRadii{chosen->season, name, chosen->source, &ColumnOf(*chosen, basin)};
}

} // namespace

double ConeRadii::RadiusNm(int hour) const {
    if (hour <= 0)
        return 0.0;
    double lastHour = 0.0;
    double lastRadius = 0.0;
    for (std::size_t i = 0; i < kConeHours; ++i) {
        const int nm = (*column)[i];
        if (nm == kConeNone)
            continue;
        if (hour <= kConeHour[i])
            return lastRadius + (nm - lastRadius) * (hour - lastHour) / (kConeHour[i] - lastHour);
        lastHour = kConeHour[i];
        lastRadius = nm;
    }
    return lastRadius;
}

std::optional<ConeRadii> ChooseConeRadii(std::string_view basin, int season) {
    if (basin != "AL" && basin != "EP" && basin != "CP")
        return std::nullopt;
    if (basin == "CP") {
        // Before CPHC had a column of its own, its cone used the eastern Pacific's.
        std::optional<ConeRadii> own = ChooseColumn("CP", season);
        if (own && own->season <= season)
            return own;
        return ChooseColumn("EP", season);
    }
    return ChooseColumn(basin, season);
}

bool ConeRadiusNm(std::string_view basin, int season, int hour, double* radiusNm) {
    const std::optional<ConeRadii> radii = ChooseConeRadii(basin, season);
    if (!radii)
        return false;
    *radiusNm = radii->RadiusNm(hour);
    return true;
}
