#pragma once

#include "model/coordinfo.h"
#include "tracks/units.h"

#include <string>
#include <string_view>
#include <vector>

// Writers of a track into text formats other programs read.
enum class ExportFormat { Advisory, Csv, GeoJson };

bool ParseExportFormat(std::string_view name, ExportFormat* format);

// The name of a storm file's wind in CSV and JSON: its own windSpeed in mph,
// else named after the unit (windKt, windKmh).
std::string StormFileWindField(WindUnit unit);

struct ExportOptions {
    // The century of the two-digit years for the ISO 8601 times of CSV and
    // GeoJSON; -1 takes 19 for years 69 to 99 and 20 for 00 to 68.
    int century = -1;
    // The four-digit years of the reports in track order, when the file the
    // track came from had them (HURDAT2, b-deck); they are used instead of
    // century for every report they cover.
    std::vector<int> years;
    // The times are UTC (HURDAT2, b-deck): the ISO 8601 times end in "Z".
    // Storm and advisory files keep local time of no known zone.
    bool utc = false;
    // The unit of the wind in CSV and GeoJSON. The storm file holds mph, in
    // the field windSpeed; another unit names the field after itself (windKt).
    WindUnit windUnit = WindUnit::Mph;
};

// The whole track (given any of its records, or null for an empty one) as the
// text of the format, reports in track order. Fails, naming the report, when a
// record cannot be written in the format (a date or time that does not parse
// for the advisory form, a position that is not a number).
bool FormatTrack(const CoordInfo* track, ExportFormat format, const ExportOptions& options,
                 std::string* text, std::string* error);

// The time of a record on the 24-hour clock; false when its date or time does
// not parse by the program's own rules.
struct ReportClock {
    int year2 = 0; // as the record holds it, 0 to 99
    int month = 0;
    int day = 0;
    int hour = 0; // 0 to 23
    int minute = 0;
};
bool ReadReportClock(const CoordInfo& record, ReportClock* clock);

// The year of a record's two digits: 69 to 99 in 1900, 00 to 68 in 2000.
int FourDigitYear(int year2);

// "1992-08-24T09:05:00", or empty when the date is not a day of the calendar.
std::string IsoTime(const ReportClock& clock, int century);
