#pragma once

#include <string>
#include <string_view>
#include <vector>

// One fix of a best-track file (HURDAT2 or ATCF b-deck), still in the file's own
// units: UTC date and time, knots, millibars.
struct BestTrackFix {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    double latitude = 0.0;  // degrees, north positive
    double longitude = 0.0; // degrees, west positive (the track's own sign)
    int windKnots = -1;     // -1 when the file says it is missing
    int pressureMb = -1;    // -1 when the file says it is missing
    std::string status;     // "HU", "TS", ... as the file gives it; may be empty
    char identifier = ' ';  // HURDAT2's record identifier: 'L' landfall, ' ' none
    int line = 0;           // 1-based line of the file the fix comes from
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
    int lowestPressureMb = 0; // 0 when no fix has a pressure
};

// Minutes since 1 January 1970, UTC, of a fix: orders fixes and gives the time
// between two of them.
long long FixMinutes(const BestTrackFix& fix);
bool IsLater(const BestTrackFix& a, const BestTrackFix& b);

// Minutes since 1970 UTC as an ISO 8601 time, "2022-10-01T06:00Z".
std::string IsoMinutes(long long minutes);

// A fix with the date and time of minutes since 1970 UTC, the rest unset.
BestTrackFix FixAtMinutes(long long minutes);

BestTrackSummary SummarizeStorm(const BestTrackStorm& storm);

// Picks a storm by id ("AL041992", any case) or by name and year.
struct StormChoice {
    std::string id;
    std::string name;
    int year = 0;
    bool empty() const { return id.empty() && name.empty(); }
};

// True when the storm is the one chosen (an empty choice takes every storm).
// The year of a choice matches the storm's first year or its season.
bool MatchesChoice(const BestTrackStorm& storm, const StormChoice& choice);

// Returns the chosen storm, or null with a message in *error. With no choice a
// file of one storm yields that storm; a file of several is refused with their list.
const BestTrackStorm* ChooseStorm(const BestTrackFile& file, const StormChoice& choice,
                                  std::string_view fileName, std::string* error);

// "FILE:LINE: message", the form of every message about a track file.
std::string TrackError(std::string_view fileName, int line, std::string_view message);

// A table of the storms of a file, one line each, with a heading line.
std::string FormatStormList(const BestTrackFile& file);
std::string FormatStormList(const std::vector<const BestTrackStorm*>& storms);
