#pragma once

#include "model/coordinfo.h"

#include <cstdint>
#include <string>

// Milliseconds since the program started. Delay busy-waits on it; tests
// replace it with SetMillisecondClock so that they need not wait.
using MillisecondClock = std::int64_t (*)();
std::int64_t ProgramMilliseconds();
// Installs another clock; null restores the real one. Returns the old clock.
MillisecondClock SetMillisecondClock(MillisecondClock clock);

// Chronological key of a record: year, month, day, 24-hour hour and minute,
// two digits each, as a number (08/24/92 11:30 P.M. gives 9208242330). The
// parsers' results are not checked: what they stored (0 where nothing) is used.
double ComputeTimeKey(const char* dateText, const char* timeText, int isPM);

// Stateless helpers of the track: time and date texts, text columns,
// distance, and every structural change of the track list.
class CStormUtil {
public:
    virtual ~CStormUtil() = default;

    // Busy-waits: no events are handled meanwhile.
    virtual void Delay(std::int32_t milliseconds);
    // "%02d:%02d" of hour and minute.
    virtual void FormatTime(TextField& dest, std::int16_t hour, std::int16_t minute);
    // "%02d/%02d/%02d" of month, day and year.
    virtual void FormatDate(TextField& dest, std::int16_t month, std::int16_t day,
                            std::int16_t year);
    // 0 when text is a valid "H:MM"/"HH:MM" 12-hour time, else -1. Out values
    // are stored as they are parsed, before their range is tested.
    virtual int ParseTime(const char* text, int& hour, int& minute);
    // 0 when text is a valid "M/D/YY" date (month 1-12, day 1-31, year 0-99).
    virtual int ParseDate(const char* text, int& month, int& day, int& year);
    // Keeps count characters from 1-based position pos. 0, or -1 for a bad
    // position or count (text unchanged); a text shorter than pos becomes empty.
    virtual int MidString(std::string& text, int pos, int count);
    // Removes trailing / leading space characters (not tabs).
    virtual void TrimRight(std::string& text);
    virtual void TrimLeft(std::string& text);
    // Great-circle statute miles between two positions in degrees (GreatCircleMiles).
    virtual double Distance(double lat1, double lon1, double lat2, double lon2);

    // Links a new zeroed record behind *last (null or the last record of its
    // list) and points *last at it; returns it, or null (nothing changed) when
    // memory runs out.
    virtual CoordInfo* AppendRecord(CoordInfo** last);
    // Frees the whole list holding *list (any record of it) and nulls *list.
    virtual void FreeList(CoordInfo** list);
    // Stable sort of the track by timeKey; relinks, never copies; the current
    // record stays current.
    virtual void SortList();
    // Unlinks and frees the current record; its predecessor becomes current,
    // or its successor when it was the first.
    virtual void DeleteCurrent();
    // Replaces g_backupRecord by a deep copy of the track.
    virtual void BackupList();
    // Frees the track and makes the backup the track.
    virtual void RestoreList();
};
