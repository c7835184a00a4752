#include "tracks/bdeck.h"

#include "io/textfields.h"
#include "tracks/geo.h"
#include "tracks/windradii.h"

#include <cctype>
#include <cstdio>
#include <map>

namespace {

// Fields up to the pressure are required; the storm name is the 28th.
constexpr std::size_t kRequiredFields = 10;
constexpr std::size_t kNameField = 27;

bool IsBasin(std::string_view text) {
    return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
           std::isalpha(static_cast<unsigned char>(text[1]));
}

bool IsCycloneNumber(std::string_view text) {
    return IsDigits(text, 1) || IsDigits(text, 2);
}

std::string Quoted(std::string_view text) {
    std::string out = "'";
    out.append(text.substr(0, 40));
    out += '\'';
    return out;
}

// "255N": tenths of a degree and a hemisphere letter.
bool ParseTenths(std::string_view text, char positive, char negative, int limit, double* degrees) {
    if (text.size() < 2)
        return false;
    const char hemisphere = text.back();
    if (hemisphere != positive && hemisphere != negative)
        return false;
    const std::string_view digits = text.substr(0, text.size() - 1);
    int tenths = 0;
    if (digits.empty() || digits[0] == '-' || !ParseWholeInt(digits, &tenths) || tenths > limit)
        return false;
    const double value = tenths / 10.0;
    *degrees = hemisphere == positive ? value : -value;
    return true;
}

class CBDeckReader {
public:
    CBDeckReader(std::string_view fileName, std::string* error)
        : m_fileName(fileName), m_error(error) {}
    bool Read(std::string_view text, BestTrackFile* file);

private:
    bool Fail(int line, std::string_view message) {
        *m_error = TrackError(m_fileName, line, message);
        return false;
    }
    bool ReadLine(std::string_view text, int line, BestTrackFile* file);

    std::string_view m_fileName;
    std::string* m_error;
    std::vector<std::string_view> m_fields;
    std::map<std::string, std::size_t> m_stormIndex; // "AL04" -> index in the file
};

bool CBDeckReader::Read(std::string_view text, BestTrackFile* file) {
    CLineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(&line)) {
        const int number = cursor.LineNumber();
        // Archives publish b-decks both with and without carriage returns.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (TrimBlanks(line).empty())
            continue;
        if (!ReadLine(line, number, file))
            return false;
    }
    return true;
}

bool CBDeckReader::ReadLine(std::string_view text, int line, BestTrackFile* file) {
    SplitCommaFields(text, &m_fields);
    const std::vector<std::string_view>& f = m_fields;
    if (f.size() < kRequiredFields)
        return Fail(line, "a b-deck line has at least 10 fields (up to the pressure), found " +
                              std::to_string(f.size()));
    if (!IsBasin(f[0]))
        return Fail(line, "basin " + Quoted(f[0]) + " is not two letters");
    if (!IsCycloneNumber(f[1]))
        return Fail(line, "cyclone number " + Quoted(f[1]) + " is not a number of two digits");
    if (f[4] != "BEST")
        return Fail(line,
                    "technique " + Quoted(f[4]) + " is not BEST: only best-track lines are read");
    BestTrackFix fix;
    fix.line = line;
    if (!IsDigits(f[2], 10))
        return Fail(line, "time " + Quoted(f[2]) + " is not YYYYMMDDHH");
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    ParseWholeInt(f[2].substr(0, 4), &year);
    ParseWholeInt(f[2].substr(4, 2), &month);
    ParseWholeInt(f[2].substr(6, 2), &day);
    ParseWholeInt(f[2].substr(8, 2), &hour);
    if (!IsValidDate(year, month, day) || hour > 23)
        return Fail(line, "time " + Quoted(f[2]) + " is not a time of the calendar (YYYYMMDDHH)");
    if (!f[3].empty() && (!ParseWholeInt(f[3], &minute) || minute < 0 || minute > 59))
        return Fail(line, "minutes " + Quoted(f[3]) + " are not 0 to 59");
    fix.time = FixTimeOf(year, month, day, hour, minute);
    if (!ParseTenths(f[6], 'N', 'S', 900, &fix.latitude))
        return Fail(line,
                    "latitude " + Quoted(f[6]) + " is not tenths of 0 to 90 degrees with N or S");
    double east = 0.0;
    // 180 to 360 degrees has one meaning: the other way round.
    if (!ParseTenths(f[7], 'E', 'W', 3600, &east))
        return Fail(line,
                    "longitude " + Quoted(f[7]) + " is not tenths of 0 to 360 degrees with E or W");
    fix.longitude = WrapLongitude(east);
    int wind = 0;
    if (!ParseWholeInt(f[8], &wind) || wind < 0 || wind > 300)
        return Fail(line, "wind " + Quoted(f[8]) + " is not 0 to 300 knots");
    fix.windKnots = wind;
    int pressure = 0;
    if (!ParseWholeInt(f[9], &pressure) || (pressure != 0 && (pressure < 800 || pressure > 1100)))
        return Fail(line, "pressure " + Quoted(f[9]) + " is not 800 to 1100 mb (0 when missing)");
    fix.pressureMb = pressure == 0 ? -1 : pressure; // a b-deck writes 0 for a missing pressure
    if (f.size() > 10)
        fix.status = std::string(f[10]);
    if (const std::string reason = ReadBDeckRadii(f, &fix); !reason.empty())
        return Fail(line, reason);

    int cyclone = 0;
    ParseWholeInt(f[1], &cyclone);
    std::string key = std::string(f[0]) + std::to_string(cyclone);
    auto [it, inserted] = m_stormIndex.try_emplace(key, file->storms.size());
    if (inserted) {
        BestTrackStorm& storm = file->storms.emplace_back();
        char id[16];
        std::snprintf(id, sizeof id, "%c%c%02d%04d",
                      std::toupper(static_cast<unsigned char>(f[0][0])),
                      std::toupper(static_cast<unsigned char>(f[0][1])), cyclone, year);
        storm.id = id;
        storm.year = year;
        storm.season = year;
        storm.line = line;
    }
    BestTrackStorm& storm = file->storms[it->second];
    if (f.size() > kNameField && !f[kNameField].empty())
        storm.name = std::string(f[kNameField]); // the latest name wins: INVEST becomes ANDREW
    if (!storm.fixes.empty()) {
        BestTrackFix& last = storm.fixes.back();
        if (FixMinutes(fix) == FixMinutes(last)) {
            // Another wind-radius line of the same report.
            if (fix.latitude != last.latitude || fix.longitude != last.longitude)
                return Fail(line,
                            "another position for the time of line " + std::to_string(last.line));
            MergeGivenRadii(fix, &last);
            return true;
        }
        if (!IsLater(fix, last))
            return Fail(line, "this report is not later than the one on line " +
                                  std::to_string(last.line));
    }
    storm.fixes.push_back(std::move(fix));
    return true;
}

} // namespace

bool IsBDeckLine(std::string_view line) {
    std::vector<std::string_view> fields;
    SplitCommaFields(line, &fields);
    return fields.size() >= 5 && IsBasin(fields[0]) && IsCycloneNumber(fields[1]) &&
           IsDigits(fields[2], 10);
}

bool ParseBDeck(std::string_view text, std::string_view fileName, BestTrackFile* file,
                std::string* error) {
    BestTrackFile result;
    CBDeckReader reader(fileName, error);
    if (!reader.Read(text, &result)) {
        file->storms.clear();
        return false;
    }
    *file = std::move(result);
    return true;
}
