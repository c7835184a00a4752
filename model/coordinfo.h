#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A text field of a record: NUL-terminated, at most 79 characters.
using TextField = std::array<char, 80>;

inline constexpr std::size_t kTextFieldMax = 79;

// Stores text into a field, cut to 79 characters.
void SetText(TextField& field, std::string_view text);
// The field's text up to its NUL (or its 79th character, whichever comes first).
std::string_view GetText(const TextField& field);

// One position report of a storm track; a node of the doubly linked track list.
struct CoordInfo {
    double longitude;         // degrees West, positive
    double latitude;          // degrees North
    std::int16_t stormType;   // 0 tropical depression, 1 tropical storm, 2 hurricane
    std::int16_t direction;   // index into compassNames
    std::int16_t travelSpeed; // speed of travel
    std::int16_t windSpeed;   // miles per hour; 0 unknown
    double pressure;          // > 100 millibars, (0, 100] inches, <= 0 unknown
    TextField dateText;       // "MM/DD/YY"
    TextField timeText;       // "HH:MM", 12-hour clock
    std::int16_t isPM;        // 0 A.M., 1 P.M.
    double timeKey;           // chronological key, see ComputeTimeKey
    CoordInfo* head;          // first record of this record's list
    CoordInfo* next;          // null for the last record
    CoordInfo* prev;          // null for the first record
};

// Storm type codes.
enum : std::int16_t { kTropicalDepression = 0, kTropicalStorm = 1, kHurricane = 2 };

// The open storm's track, null exactly when it is empty; it also marks the
// record the user is looking at.
extern CoordInfo* g_currentRecord;
// Copy of the track taken while the storm information dialog is open, pointing
// at the copy of the record that was current; null when there is no copy.
extern CoordInfo* g_backupRecord;

// Names of the 17 directions of travel, indexed by CoordInfo::direction.
extern const std::array<const char*, 17> compassNames;
