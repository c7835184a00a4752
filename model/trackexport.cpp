#include "model/trackexport.h"

#include "io/jsontext.h"
#include "io/textfields.h"
#include "model/stormtype.h"
#include "model/stormutil.h"
#include "model/trackconvert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The advisory import reads 79 characters of a line at a time.
constexpr std::size_t kMaxAdvisoryLine = 79;

std::vector<const CoordInfo*> Records(const CoordInfo* track) {
    std::vector<const CoordInfo*> records;
    for (const CoordInfo* r = track ? track->head : nullptr; r != nullptr; r = r->next)
        records.push_back(r);
    return records;
}

// Shortest text that reads back as the same double; never "-0".
std::string Number(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0);
    return std::string(buffer, result.ptr);
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string ReportError(std::size_t index, std::string_view message) {
    return "report " + std::to_string(index + 1) + ": " + std::string(message);
}

// The ISO time of report index, from the file's own year where it is known.
std::string IsoTimeOf(const ReportClock& clock, const ExportOptions& options, std::size_t index) {
    std::string iso;
    if (index < options.years.size() && options.years[index] % 100 == clock.year2) {
        const int year = options.years[index];
        iso = IsoTime(clock, (year - clock.year2) / 100);
    } else {
        iso = IsoTime(clock, options.century);
    }
    return iso.empty() || !options.utc ? iso : iso + "Z";
}

bool CheckNumbers(const CoordInfo& r, std::size_t index, std::string* error) {
    if (!std::isfinite(r.latitude) || !std::isfinite(r.longitude) || !std::isfinite(r.pressure) ||
        !std::isfinite(r.timeKey)) {
        *error = ReportError(index, "a position, pressure or key that is not a number");
        return false;
    }
    return true;
}

bool WriteAdvisory(const std::vector<const CoordInfo*>& records, std::string* text,
                   std::string* error) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CoordInfo& r = *records[i];
        ReportClock clock;
        if (!ReadReportClock(r, &clock)) {
            *error = ReportError(i, "date '" + std::string(r.dateText.data()) + "' or time '" +
                                        r.timeText.data() + "' does not parse");
            return false;
        }
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d", clock.hour, clock.minute);
        // The date goes out as the record holds it: the import copies it unchanged.
        // White space in it would split the line into other fields or lines.
        if (std::string_view(r.dateText.data()).find_first_of(" \t\r\n\v\f") !=
            std::string_view::npos) {
            *error = ReportError(i, "date '" + std::string(r.dateText.data()) +
                                        "' holds white space, which the advisory form cannot");
            return false;
        }
        const std::string head = std::string(r.dateText.data()) + " " + time + " ";
        const std::string tail = " " + std::to_string(r.windSpeed) + " ";
        std::string line =
            head + Number(r.latitude) + " " + Number(r.longitude) + tail + Number(r.pressure);
        if (line.size() > kMaxAdvisoryLine)
            line = head + Fixed(r.latitude, 4) + " " + Fixed(r.longitude, 4) + tail +
                   Fixed(r.pressure, 2);
        if (line.size() > kMaxAdvisoryLine) {
            *error = ReportError(i, "does not fit the 79 characters of an advisory line");
            return false;
        }
        *text += line;
        *text += '\n';
    }
    return true;
}

std::string CsvField(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

bool WriteCsv(const std::vector<const CoordInfo*>& records, const ExportOptions& options,
              std::string* text) {
    *text += "report,dateText,timeText,isPM,time,latitudeNorth,longitudeEast,stormType,"
             "stormTypeName," +
             StormFileWindField(options.windUnit) +
             ",pressure,direction,directionName,travelSpeed,timeKey\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CoordInfo& r = *records[i];
        ReportClock clock;
        const std::string iso = ReadReportClock(r, &clock) ? IsoTimeOf(clock, options, i) : "";
        const std::string fields[] = {std::to_string(i + 1),
                                      CsvField(r.dateText.data()),
                                      CsvField(r.timeText.data()),
                                      std::to_string(r.isPM),
                                      iso,
                                      Number(r.latitude),
                                      Number(LongitudeEast(r)),
                                      std::to_string(r.stormType),
                                      StormTypeName(r.stormType),
                                      std::to_string(WindFromMph(r.windSpeed, options.windUnit)),
                                      Number(r.pressure),
                                      std::to_string(r.direction),
                                      CompassName(r.direction),
                                      std::to_string(r.travelSpeed),
                                      Number(r.timeKey)};
        for (std::size_t f = 0; f < std::size(fields); ++f) {
            if (f > 0)
                *text += ',';
            *text += fields[f];
        }
        *text += "\n";
    }
    return true;
}

// GeoJSON positions are longitude first.
std::string Position(const CoordInfo& r) {
    return "[" + Number(LongitudeEast(r)) + ", " + Number(r.latitude) + "]";
}

bool WriteGeoJson(const std::vector<const CoordInfo*>& records, const ExportOptions& options,
                  std::string* text) {
    std::vector<std::string> features;
    // RFC 7946 asks two positions or more of a LineString.
    if (records.size() >= 2) {
        std::string line = "{\"type\": \"Feature\", \"properties\": {\"reports\": " +
                           std::to_string(records.size()) +
                           "}, \"geometry\": {\"type\": \"LineString\", \"coordinates\": [";
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i > 0)
                line += ", ";
            line += Position(*records[i]);
        }
        line += "]}}";
        features.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CoordInfo& r = *records[i];
        std::string point = "{\"type\": \"Feature\", \"properties\": {";
        point += "\"report\": " + std::to_string(i + 1);
        ReportClock clock;
        if (ReadReportClock(r, &clock)) {
            const std::string iso = IsoTimeOf(clock, options, i);
            if (!iso.empty())
                point += ", \"time\": " + JsonQuoteCp1252(iso);
        }
        point += ", \"dateText\": " + JsonQuoteCp1252(r.dateText.data());
        point += ", \"timeText\": " + JsonQuoteCp1252(r.timeText.data());
        point += ", \"isPM\": " + std::to_string(r.isPM);
        point += ", \"latitudeNorth\": " + Number(r.latitude);
        point += ", \"longitudeEast\": " + Number(LongitudeEast(r));
        point += ", \"stormType\": " + std::to_string(r.stormType);
        point += ", \"stormTypeName\": " + JsonQuoteCp1252(StormTypeName(r.stormType));
        point += ", \"" + StormFileWindField(options.windUnit) +
                 "\": " + std::to_string(WindFromMph(r.windSpeed, options.windUnit));
        point += ", \"pressure\": " + Number(r.pressure);
        point += ", \"direction\": " + std::to_string(r.direction);
        point += ", \"directionName\": " + JsonQuoteCp1252(CompassName(r.direction));
        point += ", \"travelSpeed\": " + std::to_string(r.travelSpeed);
        point += ", \"timeKey\": " + Number(r.timeKey);
        point += "}, \"geometry\": {\"type\": \"Point\", \"coordinates\": " + Position(r) + "}}";
        features.push_back(std::move(point));
    }
    *text += "{\"type\": \"FeatureCollection\", \"features\": [";
    for (std::size_t i = 0; i < features.size(); ++i) {
        *text += i == 0 ? "\n  " : ",\n  ";
        *text += features[i];
    }
    *text += "\n]}\n";
    return true;
}

} // namespace

std::string StormFileWindField(WindUnit unit) {
    return unit == WindUnit::Mph ? "windSpeed" : WindKey("wind", unit);
}

bool ParseExportFormat(std::string_view name, ExportFormat* format) {
    if (name == "advisory")
        *format = ExportFormat::Advisory;
    else if (name == "csv")
        *format = ExportFormat::Csv;
    else if (name == "geojson")
        *format = ExportFormat::GeoJson;
    else
        return false;
    return true;
}

bool ReadReportClock(const CoordInfo& record, ReportClock* clock) {
    CStormUtil util;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
    if (util.ParseDate(record.dateText.data(), month, day, year) != 0 ||
        util.ParseTime(record.timeText.data(), hour, minute) != 0)
        return false;
    // The program's own 12-to-24-hour step, as its key uses it.
    if (record.isPM == 0 && hour == 12)
        hour = 0;
    else if (record.isPM == 1 && hour != 12)
        hour += 12;
    clock->year2 = year;
    clock->month = month;
    clock->day = day;
    clock->hour = hour;
    clock->minute = minute;
    return true;
}

int FourDigitYear(int year2) {
    return (year2 >= 69 ? 1900 : 2000) + year2;
}

std::string IsoTime(const ReportClock& clock, int century) {
    const int year = century < 0 ? FourDigitYear(clock.year2) : century * 100 + clock.year2;
    if (!IsValidDate(year, clock.month, clock.day) || clock.hour > 23)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:00", year, clock.month, clock.day,
                  clock.hour, clock.minute);
    return text;
}

bool FormatTrack(const CoordInfo* track, ExportFormat format, const ExportOptions& options,
                 std::string* text, std::string* error) {
    const std::vector<const CoordInfo*> records = Records(track);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!CheckNumbers(*records[i], i, error))
            return false;
    }
    text->clear();
    switch (format) {
    case ExportFormat::Advisory:
        return WriteAdvisory(records, text, error);
    case ExportFormat::Csv:
        return WriteCsv(records, options, text);
    case ExportFormat::GeoJson:
        return WriteGeoJson(records, options, text);
    }
    return false;
}
