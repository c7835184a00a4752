#include "tracks/besttrack.h"

#include "io/charset.h"
#include "io/textfields.h"
#include "tracks/units.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

std::string ShownName(const std::string& name) {
    return name.empty() ? std::string("UNNAMED") : name;
}

} // namespace

long long FixMinutes(const BestTrackFix& fix) {
    return fix.time.time_since_epoch().count();
}

bool IsLater(const BestTrackFix& a, const BestTrackFix& b) {
    return a.time > b.time;
}

FixTime FixTimeOf(int year, int month, int day, int hour, int minute) {
    using namespace std::chrono;
    const sys_days date = std::chrono::year(year) /
                          std::chrono::month(static_cast<unsigned>(month)) /
                          std::chrono::day(static_cast<unsigned>(day));
    return FixTime(date) + hours(hour) + minutes(minute);
}

FixTime FixTimeOfMinutes(long long minutes) {
    return FixTime(std::chrono::minutes(minutes));
}

CivilTime CivilOf(FixTime time) {
    using namespace std::chrono;
    const sys_days date = floor<days>(time);
    const year_month_day ymd(date);
    const hh_mm_ss<minutes> clock(time - date);
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count())};
}

BestTrackSummary SummarizeStorm(const BestTrackStorm& storm) {
    BestTrackSummary summary;
    summary.id = storm.id;
    summary.name = ShownName(storm.name);
    summary.year = storm.year;
    summary.reports = static_cast<int>(storm.fixes.size());
    for (const BestTrackFix& fix : storm.fixes) {
        summary.peakWindMph = std::max(summary.peakWindMph, KnotsToMph(fix.windKnots));
        summary.peakWindKnots = std::max(summary.peakWindKnots, fix.windKnots);
        if (fix.pressureMb > 0 &&
            (summary.lowestPressureMb == 0 || fix.pressureMb < summary.lowestPressureMb))
            summary.lowestPressureMb = fix.pressureMb;
    }
    return summary;
}

std::string TrackError(std::string_view fileName, int line, std::string_view message) {
    std::string text(fileName);
    if (line > 0) {
        text += ':';
        text += std::to_string(line);
    }
    text += ": ";
    text += message;
    return text;
}

std::string FormatStormList(const BestTrackFile& file, WindUnit unit) {
    std::vector<const BestTrackStorm*> storms;
    storms.reserve(file.storms.size());
    for (const BestTrackStorm& storm : file.storms)
        storms.push_back(&storm);
    return FormatStormList(storms, unit);
}

std::string FormatStormList(const std::vector<const BestTrackStorm*>& storms, WindUnit unit) {
    std::vector<BestTrackSummary> summaries;
    summaries.reserve(storms.size());
    for (const BestTrackStorm* storm : storms)
        summaries.push_back(SummarizeStorm(*storm));
    return FormatStormList(summaries, unit);
}

std::string FormatStormList(const std::vector<BestTrackSummary>& storms, WindUnit unit) {
    // IBTrACS ids are longer than the eight characters of HURDAT2's.
    int width = 9;
    for (const BestTrackSummary& storm : storms)
        width = std::max(width, static_cast<int>(std::min<std::size_t>(storm.id.size(), 20)));
    char line[200];
    std::snprintf(line, sizeof line,
                  "%-*s NAME         YEAR  REPORTS  %15s  LOWEST PRESSURE (MB)\n", width, "ID",
                  ("PEAK WIND (" + WindUnitHeading(unit) + ")").c_str());
    std::string out = line;
    for (const BestTrackSummary& s : storms) {
        const std::string pressure =
            s.lowestPressureMb > 0 ? std::to_string(s.lowestPressureMb) : "-";
        const std::string wind =
            s.peakWindKnots > 0 ? std::to_string(WindFromKnots(s.peakWindKnots, unit)) : "-";
        // Names are decoded as every output of the tool decodes them.
        std::snprintf(line, sizeof line, "%-*.20s %-12.40s %4d  %7d  %15s  %20s\n", width,
                      Utf8OrCp1252(s.id).c_str(), Utf8OrCp1252(s.name).c_str(), s.year, s.reports,
                      wind.c_str(), pressure.c_str());
        out += line;
    }
    return out;
}

bool SameStormId(std::string_view a, std::string_view b) {
    return EqualNoCase(a, b);
}

bool MatchesChoice(const BestTrackStorm& storm, const StormChoice& choice) {
    if (choice.empty())
        return true;
    if (!choice.id.empty())
        return EqualNoCase(storm.id, choice.id);
    return EqualNoCase(ShownName(storm.name), choice.name) &&
           (choice.year == 0 || storm.year == choice.year ||
            (storm.season != 0 && storm.season == choice.year));
}

const BestTrackStorm* ChooseStorm(const BestTrackFile& file, const StormChoice& choice,
                                  std::string_view fileName, std::string* error) {
    if (file.storms.empty()) {
        *error = TrackError(fileName, 0, "the file holds no storm");
        return nullptr;
    }
    std::vector<const BestTrackStorm*> matches;
    for (const BestTrackStorm& storm : file.storms) {
        if (MatchesChoice(storm, choice))
            matches.push_back(&storm);
    }
    if (matches.size() == 1)
        return matches.front();
    if (matches.empty()) {
        std::string wanted = !choice.id.empty() ? choice.id : choice.name;
        if (choice.id.empty() && choice.year != 0)
            wanted += " " + std::to_string(choice.year);
        *error = TrackError(fileName, 0, "no storm " + wanted + " in the file");
        return nullptr;
    }
    std::vector<BestTrackSummary> summaries;
    for (const BestTrackStorm* storm : matches)
        summaries.push_back(SummarizeStorm(*storm));
    *error = ManyStormsError(fileName, choice, summaries);
    return nullptr;
}

std::string ManyStormsError(std::string_view fileName, const StormChoice& choice,
                            const std::vector<BestTrackSummary>& matches) {
    std::string list = FormatStormList(matches);
    list.pop_back(); // the message ends without a line break, like every other
    return TrackError(fileName, 0,
                      (choice.empty() ? "the file holds " : "") + std::to_string(matches.size()) +
                          (choice.empty() ? " storms" : " storms match") +
                          "; choose one with --storm ID or --name NAME --year YEAR:\n" + list);
}

std::string IsoMinutes(long long minutes) {
    const CivilTime f = CivilOf(FixTimeOfMinutes(minutes));
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02dZ", f.year, f.month, f.day, f.hour,
                  f.minute);
    return text;
}

namespace {

std::string StormKey(const BestTrackStorm& storm) {
    if (!storm.id.empty())
        return "id " + storm.id;
    std::string key = "name " + storm.name;
    if (!storm.fixes.empty()) {
        const BestTrackFix& first = storm.fixes.front();
        key += " " + std::to_string(FixMinutes(first)) + " " + std::to_string(first.latitude) +
               " " + std::to_string(first.longitude);
    }
    return key;
}

} // namespace

bool CStormsAcrossFiles::FirstTime(const BestTrackStorm& storm) {
    std::string key = StormKey(storm);
    if (std::binary_search(m_earlier.begin(), m_earlier.end(), key)) {
        ++m_repeats;
        return false;
    }
    m_current.push_back(std::move(key));
    return true;
}

void CStormsAcrossFiles::NextFile() {
    m_earlier.insert(m_earlier.end(), m_current.begin(), m_current.end());
    m_current.clear();
    std::sort(m_earlier.begin(), m_earlier.end());
}
