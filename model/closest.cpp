#include "model/closest.h"

#include "io/inputfile.h"
#include "model/citytable.h"
#include "model/distance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {} // namespace

std::vector<CityApproach> FindClosestApproaches(const CoordInfo* track,
                                                const std::vector<std::string>& cityLines) {
    std::vector<CityApproach> approaches;
    if (track == nullptr)
        return approaches;
    for (const std::string& line : cityLines) {
        const CityFields fields = ParseCityLine(line);
        CityApproach city;
        city.name = fields.name;
        city.latitude = fields.latitude;
        city.longitude = fields.longitude;
        int index = 0;
        for (const CoordInfo* r = track->head; r != nullptr; r = r->next) {
            ++index;
            // A report at no number has no distance to compare.
            if (!std::isfinite(r->latitude) || !std::isfinite(r->longitude))
                continue;
            // City first, report second, as the labels do.
            const double d =
                GreatCircleMiles(city.latitude, city.longitude, r->latitude, r->longitude);
            if (city.record == nullptr || d < city.distance) {
                city.record = r;
                city.report = index;
                city.distance = d;
            }
        }
        if (city.record != nullptr && std::isfinite(city.distance))
            approaches.push_back(std::move(city));
    }
    std::stable_sort(
        approaches.begin(), approaches.end(),
        [](const CityApproach& a, const CityApproach& b) { return a.distance < b.distance; });
    return approaches;
}

bool LoadCityLines(const std::string& path, std::vector<std::string>* lines, std::string* error) {
    std::string text;
    if (ReadInputFile(path, InputKind::fileOrStream, text, error, kMaxCityFileBytes) != 0)
        return false;
    return ParseCityLines(path, text, lines, error);
}

bool ParseCityLines(const std::string& name, std::string_view text, std::vector<std::string>* lines,
                    std::string* error) {
    if (ReadCityText(text) != 0) {
        *error = name + ": not a city file (its first line lacks [citys])";
        return false;
    }
    lines->assign(g_cityLines.begin(),
                  g_cityLines.begin() + std::clamp<int>(g_cityCount, 0, kCitySlots));
    return true;
}

std::string FormatClosestApproaches(const std::vector<CityApproach>& approaches) {
    std::string out = "CITY                       MILES  REPORT  DATE      TIME\n";
    char line[200];
    for (const CityApproach& a : approaches) {
        // Cut to whole miles without a cast: a storm file may place a report
        // so far away (or at no number at all) that no integer holds the distance.
        std::snprintf(line, sizeof line, "%-25.25s %7.0f  %6d  %-8.20s  %s %s\n", a.name.c_str(),
                      std::trunc(a.distance), a.report, a.record->dateText.data(),
                      a.record->timeText.data(), a.record->isPM ? "P.M." : "A.M.");
        out += line;
    }
    return out;
}
