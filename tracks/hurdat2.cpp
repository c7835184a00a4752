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

// NHC's archive writes ET beside EX for an extratropical fix; both are read.
constexpr std::array<std::string_view, 10> kStatuses = {"TD", "TS", "HU", "EX", "ET",
                                                        "SD", "SS", "LO", "WV", "DB"};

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

} // namespace

CHurdat2Reader::CHurdat2Reader(TrackReaderSetup setup) : CTrackReader(std::move(setup)) {}

bool CHurdat2Reader::Line(std::string_view line, int number, std::string* error) {
    if (m_stopped)
        return true;
    // The archive is published both with and without carriage returns.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (TrimBlanks(line).empty())
        return true;
    if (m_passing > 0 && !StartsHurdat2Storm(line)) {
        --m_passing;
        ++m_found;
        return true;
    }
    SplitCommaFields(line, &m_fields);
    DropClosingComma(&m_fields);
    if (IsStormId(m_fields[0]))
        return CloseStorm(error) && StartStorm(number, error);
    if (!m_inStorm)
        return Fail(number,
                    IsDigits(m_fields[0], 8)
                        ? "data line before any storm header"
                        : "neither a storm header nor a data line: " + Quoted(line),
                    error);
    if (m_bad)
        return true; // the rest of a storm already passed over
    std::string reason;
    if (!IsDigits(m_fields[0], 8))
        reason = "neither a storm header nor a data line: " + Quoted(line);
    else if (m_found == m_expected)
        reason = "more data lines than the header of " + m_storm.id + " (line " +
                 std::to_string(m_storm.line) + ") gives (" + std::to_string(m_expected) + ")";
    else
        reason = ReadFix(number);
    if (reason.empty())
        return true;
    m_bad = true;
    return SkipStorm(number, reason, m_storm.id, error);
}

bool CHurdat2Reader::StartStorm(int line, std::string* error) {
    m_storm = BestTrackStorm{};
    m_storm.id = std::string(m_fields[0]);
    m_storm.line = line;
    ParseWholeInt(m_fields[0].substr(4), &m_storm.year);
    m_storm.season = m_storm.year;
    m_inStorm = true;
    m_bad = false;
    m_found = 0;
    m_passing = 0;
    m_expected = 0;
    SawStormId(m_storm.id, line);
    std::string reason;
    int count = 0;
    const bool digits = m_fields.size() == 3 && !m_fields[2].empty() &&
                        m_fields[2].find_first_not_of("0123456789") == std::string_view::npos;
    if (m_fields.size() != 3)
        reason = "a storm header has 3 fields (id, name, number of data lines), found " +
                 std::to_string(m_fields.size());
    else if (digits && !ParseWholeInt(m_fields[2], &count))
        reason = "number of data lines " + Quoted(m_fields[2]) +
                 " is too large for a storm (at most " +
                 std::to_string(std::numeric_limits<int>::max()) + ")";
    else if (!ParseWholeInt(m_fields[2], &count) || count < 1)
        reason = "number of data lines " + Quoted(m_fields[2]) + " is not a positive whole number";
    if (!reason.empty()) {
        m_bad = true;
        return SkipStorm(line, reason, m_storm.id, error);
    }
    m_storm.name = CappedText(m_fields[1], "storm name", Setup().fileName, line, Setup().warn);
    m_expected = count;
    m_keeping = Wanted(m_storm);
    m_passing = !m_keeping && Setup().passOverUnkept ? count : 0;
    // The count is a hint for the allocation only, and a small one at that.
    if (m_keeping)
        m_storm.fixes.reserve(static_cast<std::size_t>(std::min(count, 200)));
    return true;
}

bool CHurdat2Reader::CloseStorm(std::string* error) {
    if (!m_inStorm)
        return true;
    m_inStorm = false;
    if (m_bad)
        return true;
    if (m_found != m_expected) {
        m_bad = true;
        return SkipStorm(m_storm.line,
                         "the header of " + m_storm.id + " gives " + std::to_string(m_expected) +
                             " data lines, but " + std::to_string(m_found) + " follow",
                         m_storm.id, error);
    }
    if (!Done(std::move(m_storm), m_keeping))
        m_stopped = true;
    return true;
}

bool CHurdat2Reader::Finish(std::string* error) {
    if (m_stopped)
        return true;
    if (!CloseStorm(error))
        return false;
    WarnRepeatedIds();
    return true;
}

bool CHurdat2Reader::FinishPart(std::string* error) {
    return m_stopped || CloseStorm(error);
}

std::string CHurdat2Reader::ReadFix(int line) {
    const std::vector<std::string_view>& f = m_fields;
    if (f.size() != kOldFieldCount && f.size() != kNewFieldCount)
        return ("a data line has 20 fields (21 with the radius of maximum wind), found " +
                std::to_string(f.size()));
    for (std::size_t i = 0; i < 8; ++i) {
        if (f[i].empty() && i != 2)
            return ("field " + std::to_string(i + 1) + " is empty");
    }
    BestTrackFix fix;
    fix.line = line;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    ParseWholeInt(f[0].substr(0, 4), &year);
    ParseWholeInt(f[0].substr(4, 2), &month);
    ParseWholeInt(f[0].substr(6, 2), &day);
    if (!IsValidDate(year, month, day))
        return ("date " + Quoted(f[0]) + " is not a day of the calendar (YYYYMMDD)");
    if (!IsDigits(f[1], 4))
        return ("time " + Quoted(f[1]) + " is not HHMM");
    ParseWholeInt(f[1].substr(0, 2), &hour);
    ParseWholeInt(f[1].substr(2, 2), &minute);
    if (hour > 23 || minute > 59)
        return ("time " + Quoted(f[1]) + " is not a time of day");
    fix.time = FixTimeOf(year, month, day, hour, minute);
    if (f[2].size() > 1)
        return ("record identifier " + Quoted(f[2]) + " is not one letter");
    if (std::find(kStatuses.begin(), kStatuses.end(), f[3]) == kStatuses.end())
        return ("unknown status " + Quoted(f[3]));
    fix.status = std::string(f[3]);
    fix.landfall = f[2] == "L";
    if (!ParseHemisphere(f[4], 'N', 'S', 90.0, &fix.latitude))
        return ("latitude " + Quoted(f[4]) + " is not 0 to 90 degrees with N or S");
    double east = 0.0;
    // 180 to 360 degrees has one meaning, the other way round: NHC's archive
    // writes two fixes of 1952 as 359.1W and 358.4W.
    if (!ParseHemisphere(f[5], 'E', 'W', 360.0, &east))
        return ("longitude " + Quoted(f[5]) + " is not 0 to 360 degrees with E or W");
    fix.longitude = WrapLongitude(east);
    int wind = 0;
    if (!ParseWholeInt(f[6], &wind))
        return ("maximum wind " + Quoted(f[6]) + " is not a whole number of knots");
    if (wind == -99 || wind == -999)
        wind = -1;
    else if (wind < 0 || wind > 300)
        return ("maximum wind of " + std::to_string(wind) + " knots is out of range");
    fix.windKnots = wind;
    int pressure = 0;
    if (!ParseWholeInt(f[7], &pressure))
        return ("minimum pressure " + Quoted(f[7]) + " is not a whole number of mb");
    if (pressure == -999 || pressure == -99)
        pressure = -1;
    else if (pressure < 800 || pressure > 1100)
        return ("minimum pressure of " + std::to_string(pressure) +
                " mb is out of range (800 to 1100)");
    fix.pressureMb = pressure;
    if (m_found > 0 && !IsLater(fix, m_last))
        return ("this report is not later than the one on line " + std::to_string(m_last.line));
    // Fields 9 to 20: the radii of 34, 50 and 64 kt winds, NE, SE, SW and NW.
    for (std::size_t i = 0; i < 12; ++i) {
        int radius = 0;
        if (!ParseWholeInt(f[8 + i], &radius) || (radius < 0 && radius != -999 && radius != -99))
            return "wind radius " + Quoted(f[8 + i]) + " is not a whole number of nautical miles";
        QuadrantRadii& radii = fix.windRadii[i / 4];
        int* const quadrant[] = {&radii.northEast, &radii.southEast, &radii.southWest,
                                 &radii.northWest};
        *quadrant[i % 4] = radius < 0 ? -1 : radius;
    }
    ++m_found;
    m_last.time = fix.time;
    m_last.line = fix.line;
    if (m_keeping)
        m_storm.fixes.push_back(std::move(fix));
    return {};
}

bool StartsHurdat2Storm(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return IsStormId(TrimBlanks(line.substr(0, line.find(','))));
}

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
    return ReadWholeText(text, fileName, file, error, [](TrackReaderSetup setup) {
        return std::make_unique<CHurdat2Reader>(std::move(setup));
    });
}
