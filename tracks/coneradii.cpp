#include "tracks/coneradii.h"

#include <array>

namespace {

constexpr std::size_t kHours = 8;
constexpr std::array<int, kHours> kHour = {12, 24, 36, 48, 60, 72, 96, 120};
constexpr int kNone = -1; // an hour the season's table does not give

struct ConeTable {
    int firstSeason;
    const char* source;
    std::array<int, kHours> atlantic; // nautical miles
    std::array<int, kHours> eastPacific;
    std::array<int, kHours> centralPacific; // all kNone: the eastern Pacific's is used
};

// One table per season it is known for, oldest first.
constexpr std::array<ConeTable, 2> kTables = {{
    {2015,
     "NHC, Definition of the NHC Track Forecast Cone, 2015 (errors of 2010-2014)",
     {32, 52, 71, 90, kNone, 122, 170, 225},
     {26, 42, 54, 69, kNone, 100, 143, 182},
     {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
    {2023,
     "NHC and CPHC, Definition of the NHC Track Forecast Cone, 2023 (errors of 2018-2022)",
     {26, 39, 53, 67, 81, 99, 145, 205},
     {25, 38, 51, 63, 78, 86, 110, 137},
     {34, 49, 66, 81, 95, 120, 137, 156}},
}};

const ConeTable& TableFor(int season) {
    const ConeTable* chosen = &kTables.front();
    for (const ConeTable& table : kTables) {
        if (table.firstSeason <= season)
            chosen = &table;
    }
    return *chosen;
}

// Interpolates over the hours the row gives, from 0 nm at hour 0.
double Interpolate(const std::array<int, kHours>& row, int hour) {
    double lastHour = 0.0;
    double lastRadius = 0.0;
    for (std::size_t i = 0; i < kHours; ++i) {
        if (row[i] == kNone)
            continue;
        if (hour <= kHour[i])
            return lastRadius + (row[i] - lastRadius) * (hour - lastHour) / (kHour[i] - lastHour);
        lastHour = kHour[i];
        lastRadius = row[i];
    }
    return lastRadius; // beyond the last hour the circle stays as large
}

} // namespace

bool ConeRadiusNm(std::string_view basin, int season, int hour, double* radiusNm) {
    const ConeTable& table = TableFor(season);
    const std::array<int, kHours>* row = nullptr;
    if (basin == "AL")
        row = &table.atlantic;
    else if (basin == "EP")
        row = &table.eastPacific;
    else if (basin == "CP")
        row = table.centralPacific[0] == kNone ? &table.eastPacific : &table.centralPacific;
    if (row == nullptr)
        return false;
    *radiusNm = hour <= 0 ? 0.0 : Interpolate(*row, hour);
    return true;
}

int ConeTableSeason(int season) {
    return TableFor(season).firstSeason;
}

std::string_view ConeTableSource(int season) {
    return TableFor(season).source;
}
