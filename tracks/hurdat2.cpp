#include "tracks/hurdat2.h"

#include "io/textfields.h"
#include "tracks/geo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

namespace {

// The field count of a data line: eight fields, then twelve wind radii, then in
// the newer layout the radius of maximum wind.
constexpr std::size_t kOldFieldCount = 20;
constexpr std::size_t kNewFieldCount = 21;

constexpr std::array<std::string_view, 9> kStatuses = {"TD", "TS", "HU", "EX", "SD",
                                                       "SS", "LO", "WV", "DB"};

bool IsStormId(std::string_view id) {
    return id.size() == 8 && std::isupper(static_cast<unsigned char>(id[0])) &&
           std::isupper(static_cast<unsigned char>(id[1])) && IsDigits(id.substr(2), 6);
}

// Drops the empty field that a closing comma leaves.
void DropClosingComma(std::vector<std::string_view>* fields) {
    if (fields->size() > 1 && fields->back().empty())
        fields->pop_back();
}

std::string Quoted(std::string_view text) {
    std::string out = "'";
    out.append(text.substr(0, 40));
    out += '\'';
    return out;
}

class CHurdat2Reader {
public:
    CHurdat2Reader(std::string_view fileName, std::string* error)
        : m_fileName(fileName), m_error(error) {}

    bool Read(std::string_view text, BestTrackFile* file);

private:
    bool Fail(int line, std::string_view message) {
        *m_error = TrackError(m_fileName, line, message);
        return false;
    }
    bool StartStorm(int line, BestTrackFile* file);
    bool CloseStorm();
    bool ReadFix(int line);

    std::string_view m_fileName;
    std::string* m_error;
    std::vector<std::string_view> m_fields;
    BestTrackStorm* m_storm = nullptr;
    int m_expected = 0;
};

bool CHurdat2Reader::Read(std::string_view text, BestTrackFile* file) {
    CLineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(&line)) {
        const int number = cursor.LineNumber();
        // The archive is published both with and without carriage returns.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (TrimBlanks(line).empty())
            continue;
        SplitCommaFields(line, &m_fields);
        DropClosingComma(&m_fields);
        if (IsStormId(m_fields[0])) {
            if (!CloseStorm() || !StartStorm(number, file))
                return false;
        } else if (IsDigits(m_fields[0], 8)) {
            if (m_storm == nullptr)
                return Fail(number, "data line before any storm header");
            if (static_cast<int>(m_storm->fixes.size()) == m_expected)
                return Fail(number, "more data lines than the header of " + m_storm->id +
                                        " (line " + std::to_string(m_storm->line) + ") gives (" +
                                        std::to_string(m_expected) + ")");
            if (!ReadFix(number))
                return false;
        } else {
            return Fail(number, "neither a storm header nor a data line: " + Quoted(line));
        }
    }
    return CloseStorm();
}

bool CHurdat2Reader::StartStorm(int line, BestTrackFile* file) {
    if (m_fields.size() != 3)
        return Fail(line, "a storm header has 3 fields (id, name, number of data lines), found " +
                              std::to_string(m_fields.size()));
    int count = 0;
    const bool digits = !m_fields[2].empty() &&
                        m_fields[2].find_first_not_of("0123456789") == std::string_view::npos;
    if (digits && !ParseWholeInt(m_fields[2], &count))
        return Fail(line, "number of data lines " + Quoted(m_fields[2]) +
                              " is too large for a storm (at most " +
                              std::to_string(std::numeric_limits<int>::max()) + ")");
    if (!ParseWholeInt(m_fields[2], &count) || count < 1)
        return Fail(line, "number of data lines " + Quoted(m_fields[2]) +
                              " is not a positive whole number");
    BestTrackStorm& storm = file->storms.emplace_back();
    storm.id = std::string(m_fields[0]);
    storm.name = std::string(m_fields[1]);
    ParseWholeInt(m_fields[0].substr(4), &storm.year);
    storm.season = storm.year;
    storm.line = line;
    // The count is a hint for the allocation only, and a small one at that.
    storm.fixes.reserve(static_cast<std::size_t>(std::min(count, 200)));
    m_storm = &storm;
    m_expected = count;
    return true;
}

bool CHurdat2Reader::CloseStorm() {
    if (m_storm == nullptr)
        return true;
    const int found = static_cast<int>(m_storm->fixes.size());
    if (found != m_expected)
        return Fail(m_storm->line, "the header of " + m_storm->id + " gives " +
                                       std::to_string(m_expected) + " data lines, but " +
                                       std::to_string(found) + " follow");
    return true;
}

bool CHurdat2Reader::ReadFix(int line) {
    const std::vector<std::string_view>& f = m_fields;
    if (f.size() != kOldFieldCount && f.size() != kNewFieldCount)
        return Fail(line, "a data line has 20 fields (21 with the radius of maximum wind), found " +
                              std::to_string(f.size()));
    for (std::size_t i = 0; i < 8; ++i) {
        if (f[i].empty() && i != 2)
            return Fail(line, "field " + std::to_string(i + 1) + " is empty");
    }
    BestTrackFix fix;
    fix.line = line;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    ParseWholeInt(f[0].substr(0, 4), &year);
    ParseWholeInt(f[0].substr(4, 2), &month);
    ParseWholeInt(f[0].substr(6, 2), &day);
    if (!IsValidDate(year, month, day))
        return Fail(line, "date " + Quoted(f[0]) + " is not a day of the calendar (YYYYMMDD)");
    if (!IsDigits(f[1], 4))
        return Fail(line, "time " + Quoted(f[1]) + " is not HHMM");
    ParseWholeInt(f[1].substr(0, 2), &hour);
    ParseWholeInt(f[1].substr(2, 2), &minute);
    if (hour > 23 || minute > 59)
        return Fail(line, "time " + Quoted(f[1]) + " is not a time of day");
    fix.time = FixTimeOf(year, month, day, hour, minute);
    if (f[2].size() > 1)
        return Fail(line, "record identifier " + Quoted(f[2]) + " is not one letter");
    if (std::find(kStatuses.begin(), kStatuses.end(), f[3]) == kStatuses.end())
        return Fail(line, "unknown status " + Quoted(f[3]));
    fix.status = std::string(f[3]);
    fix.landfall = f[2] == "L";
    if (!ParseHemisphere(f[4], 'N', 'S', 90.0, &fix.latitude))
        return Fail(line, "latitude " + Quoted(f[4]) + " is not 0 to 90 degrees with N or S");
    double east = 0.0;
    // 180 to 360 degrees has one meaning, the other way round: NHC's archive
    // writes two fixes of 1952 as 359.1W and 358.4W.
    if (!ParseHemisphere(f[5], 'E', 'W', 360.0, &east))
        return Fail(line, "longitude " + Quoted(f[5]) + " is not 0 to 360 degrees with E or W");
    fix.longitude = WrapLongitude(east);
    int wind = 0;
    if (!ParseWholeInt(f[6], &wind))
        return Fail(line, "maximum wind " + Quoted(f[6]) + " is not a whole number of knots");
    if (wind == -99 || wind == -999)
        wind = -1;
    else if (wind < 0 || wind > 300)
        return Fail(line, "maximum wind of " + std::to_string(wind) + " knots is out of range");
    fix.windKnots = wind;
    int pressure = 0;
    if (!ParseWholeInt(f[7], &pressure))
        return Fail(line, "minimum pressure " + Quoted(f[7]) + " is not a whole number of mb");
    if (pressure == -999 || pressure == -99)
        pressure = -1;
    else if (pressure < 800 || pressure > 1100)
        return Fail(line, "minimum pressure of " + std::to_string(pressure) +
                              " mb is out of range (800 to 1100)");
    fix.pressureMb = pressure;
    if (!m_storm->fixes.empty() && !IsLater(fix, m_storm->fixes.back()))
        return Fail(line, "this report is not later than the one on line " +
                              std::to_string(m_storm->fixes.back().line));
    m_storm->fixes.push_back(std::move(fix));
    return true;
}

} // namespace

bool IsHurdat2Header(std::string_view line) {
    std::vector<std::string_view> fields;
    SplitCommaFields(line, &fields);
    DropClosingComma(&fields);
    // Any run of digits counts here, so that a count too large for a number
    // is reported at its line by the reader instead of hiding the format.
    std::string_view count = fields.size() == 3 ? fields[2] : std::string_view();
    if (!count.empty() && count[0] == '-')
        count.remove_prefix(1);
    return fields.size() == 3 && IsStormId(fields[0]) && !count.empty() &&
           count.find_first_not_of("0123456789") == std::string_view::npos;
}

bool ParseHurdat2(std::string_view text, std::string_view fileName, BestTrackFile* file,
                  std::string* error) {
    BestTrackFile result;
    CHurdat2Reader reader(fileName, error);
    if (!reader.Read(text, &result)) {
        file->storms.clear();
        return false;
    }
    *file = std::move(result);
    return true;
}
