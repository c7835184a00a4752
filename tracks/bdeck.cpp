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

} // namespace

CBDeckReader::CBDeckReader(TrackReaderSetup setup) : CTrackReader(std::move(setup)) {}

bool CBDeckReader::Line(std::string_view text, int line, std::string* error) {
    // Archives publish b-decks both with and without carriage returns.
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    if (TrimBlanks(text).empty())
        return true;
    SplitCommaFields(text, &m_fields);
    const std::vector<std::string_view>& f = m_fields;
    int cyclone = 0;
    const bool known =
        f.size() >= 2 && IsBasin(f[0]) && IsCycloneNumber(f[1]) && ParseWholeInt(f[1], &cyclone);
    const std::string key = known ? std::string(f[0]) + std::to_string(cyclone) : std::string();
    // A line that names no storm belongs to the storm of the lines before it.
    const auto found = m_index.find(key);
    const std::size_t index = found != m_index.end() ? found->second : m_latest;
    if (index < m_storms.size() && m_storms[index].bad)
        return true; // the rest of a storm already passed over
    const std::string reason = ReadLine(line);
    if (reason.empty()) {
        m_latest = m_index.find(key)->second;
        return true;
    }
    if (index >= m_storms.size())
        return SkipStorm(line, reason, {}, error);
    m_storms[index].bad = true;
    return SkipStorm(line, reason, m_storms[index].storm.id, error);
}

bool CBDeckReader::Finish(std::string* /*error*/) {
    // A storm's name may come late (INVEST becomes ANDREW), so storms are
    // chosen at the end; a b-deck holds one storm or a few.
    for (Entry& entry : m_storms) {
        if (!entry.bad && !Done(std::move(entry.storm), Wanted(entry.storm)))
            break;
    }
    m_storms.clear();
    return true;
}

std::string CBDeckReader::ReadLine(int line) {
    const std::vector<std::string_view>& f = m_fields;
    if (f.size() < kRequiredFields)
        return ("a b-deck line has at least 10 fields (up to the pressure), found " +
                std::to_string(f.size()));
    if (!IsBasin(f[0]))
        return ("basin " + Quoted(f[0]) + " is not two letters");
    if (!IsCycloneNumber(f[1]))
        return ("cyclone number " + Quoted(f[1]) + " is not a number of two digits");
    if (f[4] != "BEST")
        return ("technique " + Quoted(f[4]) + " is not BEST: only best-track lines are read");
    BestTrackFix fix;
    fix.line = line;
    if (!IsDigits(f[2], 10))
        return ("time " + Quoted(f[2]) + " is not YYYYMMDDHH");
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    ParseWholeInt(f[2].substr(0, 4), &year);
    ParseWholeInt(f[2].substr(4, 2), &month);
    ParseWholeInt(f[2].substr(6, 2), &day);
    ParseWholeInt(f[2].substr(8, 2), &hour);
    if (!IsValidDate(year, month, day) || hour > 23)
        return ("time " + Quoted(f[2]) + " is not a time of the calendar (YYYYMMDDHH)");
    if (!f[3].empty() && (!ParseWholeInt(f[3], &minute) || minute < 0 || minute > 59))
        return ("minutes " + Quoted(f[3]) + " are not 0 to 59");
    fix.time = FixTimeOf(year, month, day, hour, minute);
    if (!ParseTenths(f[6], 'N', 'S', 900, &fix.latitude))
        return ("latitude " + Quoted(f[6]) + " is not tenths of 0 to 90 degrees with N or S");
    double east = 0.0;
    // 180 to 360 degrees has one meaning: the other way round.
    if (!ParseTenths(f[7], 'E', 'W', 3600, &east))
        return ("longitude " + Quoted(f[7]) + " is not tenths of 0 to 360 degrees with E or W");
    fix.longitude = WrapLongitude(east);
    int wind = 0;
    if (!ParseWholeInt(f[8], &wind) || wind < 0 || wind > 300)
        return ("wind " + Quoted(f[8]) + " is not 0 to 300 knots");
    fix.windKnots = wind;
    int pressure = 0;
    if (!ParseWholeInt(f[9], &pressure) || (pressure != 0 && (pressure < 800 || pressure > 1100)))
        return ("pressure " + Quoted(f[9]) + " is not 800 to 1100 mb (0 when missing)");
    fix.pressureMb = pressure == 0 ? -1 : pressure; // a b-deck writes 0 for a missing pressure
    if (f.size() > 10)
        fix.status = CappedText(f[10], "stage", Setup().fileName, line, Setup().warn);
    if (std::string reason = ReadBDeckRadii(f, &fix); !reason.empty())
        return reason;

    int cyclone = 0;
    ParseWholeInt(f[1], &cyclone);
    std::string key = std::string(f[0]) + std::to_string(cyclone);
    auto [it, inserted] = m_index.try_emplace(key, m_storms.size());
    if (inserted) {
        BestTrackStorm& storm = m_storms.emplace_back().storm;
        char id[16];
        std::snprintf(id, sizeof id, "%c%c%02d%04d",
                      std::toupper(static_cast<unsigned char>(f[0][0])),
                      std::toupper(static_cast<unsigned char>(f[0][1])), cyclone, year);
        storm.id = id;
        storm.year = year;
        storm.season = year;
        storm.line = line;
    }
    BestTrackStorm& storm = m_storms[it->second].storm;
    if (f.size() > kNameField && !f[kNameField].empty())
        // the latest name wins: INVEST becomes ANDREW
        storm.name = CappedText(f[kNameField], "storm name", Setup().fileName, line, Setup().warn);
    if (!storm.fixes.empty()) {
        BestTrackFix& last = storm.fixes.back();
        if (FixMinutes(fix) == FixMinutes(last)) {
            // Another wind-radius line of the same report.
            if (fix.latitude != last.latitude || fix.longitude != last.longitude)
                return ("another position for the time of line " + std::to_string(last.line));
            MergeGivenRadii(fix, &last);
            return {};
        }
        if (!IsLater(fix, last))
            return ("this report is not later than the one on line " + std::to_string(last.line));
    }
    storm.fixes.push_back(std::move(fix));
    return {};
}

bool IsBDeckLine(std::string_view line) {
    std::vector<std::string_view> fields;
    SplitCommaFields(line, &fields);
    return fields.size() >= 5 && IsBasin(fields[0]) && IsCycloneNumber(fields[1]) &&
           IsDigits(fields[2], 10);
}

bool ParseBDeck(std::string_view text, std::string_view fileName, BestTrackFile* file,
                std::string* error) {
    return ReadWholeText(text, fileName, file, error, [](TrackReaderSetup setup) {
        return std::make_unique<CBDeckReader>(std::move(setup));
    });
}
