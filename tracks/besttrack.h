#pragma once

#include "tracks/units.h"

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// The time of a fix: UTC, to the minute.
using FixTime = std::chrono::sys_time<std::chrono::minutes>;

// The extent of one wind speed in each quadrant, in nautical miles; -1 where
// the source gives none (0 is a real value: the wind does not reach there).
struct QuadrantRadii {
    int northEast = -1;
    int southEast = -1;
    int southWest = -1;
    int northWest = -1;
};

// One fix of a storm, from any format, in the sources' own units: knots and
// millibars.
struct BestTrackFix {
    FixTime time{};
    double latitude = 0.0;  // degrees, north positive
    double longitude = 0.0; // degrees, east positive, -180 to 180
    int windKnots = -1;     // -1 when the file says it is missing
    int pressureMb = -1;    // -1 when the file says it is missing
    std::string status;     // the stage as the source codes it ("HU", "TS", "EX", "ET", ...)
    bool landfall = false;  // HURDAT2's record identifier L
    // The radii of 34, 50 and 64 kt winds.
    std::array<QuadrantRadii, 3> windRadii;
    int line = 0; // 1-based line of the file the fix comes from
};

struct BestTrackStorm {
    std::string id;   // basin, number and year: "AL041992"
    std::string name; // "ANDREW"; "UNNAMED" or empty when the file has none
    int year = 0;
    int season = 0; // the season the file counts it in (IBTrACS: July to June in the south)
    int line = 0;   // line of the header (HURDAT2) or of the first fix (b-deck, IBTrACS)
    std::vector<BestTrackFix> fixes;
};

struct BestTrackFile {
    std::vector<BestTrackStorm> storms;
};

// What `list` shows of a storm.
struct BestTrackSummary {
    std::string id;
    std::string name;
    int year = 0;
    int reports = 0;
    int peakWindMph = 0;      // 0 when no fix has a wind
    int peakWindKnots = -1;   // -1 when no fix has a wind
    int lowestPressureMb = 0; // 0 when no fix has a pressure
};

// Minutes since 1 January 1970, UTC, of a fix: orders fixes and gives the time
// between two of them.
long long FixMinutes(const BestTrackFix& fix);
bool IsLater(const BestTrackFix& a, const BestTrackFix& b);

// The time of a date of the calendar and a time of day; the caller has checked
// the date (IsValidDate).
FixTime FixTimeOf(int year, int month, int day, int hour, int minute);
FixTime FixTimeOfMinutes(long long minutes);

// A fix time as the calendar and the clock show it.
struct CivilTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};
CivilTime CivilOf(FixTime time);

// Minutes since 1970 UTC as an ISO 8601 time, "2022-10-01T06:00Z".
std::string IsoMinutes(long long minutes);

BestTrackSummary SummarizeStorm(const BestTrackStorm& storm);

// Picks a storm by id ("AL041992", any case) or by name and year.
struct StormChoice {
    std::string id;
    std::string name;
    int year = 0;
    bool empty() const { return id.empty() && name.empty(); }
};

// Storm ids are the same in any case: "al041992" is AL041992.
bool SameStormId(std::string_view a, std::string_view b);

// True when the storm is the one chosen (an empty choice takes every storm).
// The year of a choice matches the storm's first year or its season.
bool MatchesChoice(const BestTrackStorm& storm, const StormChoice& choice);

// Returns the chosen storm, or null with a message in *error. With no choice a
// file of one storm yields that storm; a file of several is refused with their list.
const BestTrackStorm* ChooseStorm(const BestTrackFile& file, const StormChoice& choice,
                                  std::string_view fileName, std::string* error);

// The message for a choice that several storms meet, with their list.
std::string ManyStormsError(std::string_view fileName, const StormChoice& choice,
                            const std::vector<BestTrackSummary>& matches);

// "FILE:LINE: message", the form of every message about a track file.
std::string TrackError(std::string_view fileName, int line, std::string_view message);

// A table of the storms of a file, one line each, with a heading line.
std::string FormatStormList(const BestTrackFile& file, WindUnit unit = WindUnit::Knots);
std::string FormatStormList(const std::vector<const BestTrackStorm*>& storms,
                            WindUnit unit = WindUnit::Knots);
std::string FormatStormList(const std::vector<BestTrackSummary>& storms,
                            WindUnit unit = WindUnit::Knots);

// Storms read from several files: a storm is one storm by its id (by its name
// and first fix when it has none), and the first file that holds it wins.
class CStormsAcrossFiles {
public:
    // True when no earlier file held the storm; repeats within one file are
    // storms of their own.
    bool FirstTime(const BestTrackStorm& storm);
    // Called before the storms of each further file.
    void NextFile();
    // Storms left out because an earlier file held them.
    int Repeats() const { return m_repeats; }

private:
    std::vector<std::string> m_earlier; // sorted keys of the files before
    std::vector<std::string> m_current;
    int m_repeats = 0;
};
