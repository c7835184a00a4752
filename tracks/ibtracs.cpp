#include "tracks/ibtracs.h"

#include "io/textfields.h"
#include "tracks/geo.h"

#include <array>
#include <cctype>
#include <cmath>

namespace {

enum Column {
    kSid,
    kSeason,
    kBasin,
    kName,
    kIsoTime,
    kNature,
    kLat,
    kLon,
    kWmoWind,
    kWmoPres,
    kUsaWind,
    kUsaPres,
    kUsaRecord,
    kColumnCount
};

constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "SID", "SEASON",   "BASIN",    "NAME",     "ISO_TIME", "NATURE",    "LAT",
    "LON", "WMO_WIND", "WMO_PRES", "USA_WIND", "USA_PRES", "USA_RECORD"};

// USA_RECORD is the only column a file may lack.
constexpr int kRequiredColumns = kUsaRecord;

constexpr std::array<std::string_view, 6> kNatures = {"TS", "SS", "ET", "DS", "MX", "NR"};

constexpr std::size_t kMaxSid = 20;

std::string Quoted(std::string_view text) {
    std::string out = "'";
    out.append(text.substr(0, 40));
    out += '\'';
    return out;
}

bool IsSid(std::string_view sid) {
    if (sid.empty() || sid.size() > kMaxSid)
        return false;
    for (char c : sid) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// "2022-09-28 12:00:00"
bool ParseIsoTime(std::string_view text, BestTrackFix* fix) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return false;
    int second = 0;
    if (!IsDigits(text.substr(0, 4), 4) || !IsDigits(text.substr(5, 2), 2) ||
        !IsDigits(text.substr(8, 2), 2) || !IsDigits(text.substr(11, 2), 2) ||
        !IsDigits(text.substr(14, 2), 2) || !IsDigits(text.substr(17, 2), 2))
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    ParseWholeInt(text.substr(0, 4), &year);
    ParseWholeInt(text.substr(5, 2), &month);
    ParseWholeInt(text.substr(8, 2), &day);
    ParseWholeInt(text.substr(11, 2), &hour);
    ParseWholeInt(text.substr(14, 2), &minute);
    ParseWholeInt(text.substr(17, 2), &second);
    if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return false;
    fix->time = FixTimeOf(year, month, day, hour, minute);
    return true;
}

// A blank field is a missing value (-1); else a whole number in range.
bool ParseOptional(std::string_view text, int low, int high, int* value) {
    if (text.empty()) {
        *value = -1;
        return true;
    }
    return ParseWholeInt(text, value) && *value >= low && *value <= high;
}

} // namespace

CIbtracsReader::CIbtracsReader(TrackReaderSetup setup) : CTrackReader(std::move(setup)) {}

CIbtracsReader::CIbtracsReader(std::string_view fileName, Keep keep, Sink sink)
    : CTrackReader(TrackReaderSetup{std::string(fileName), std::move(keep), std::move(sink), {}}) {}

bool CIbtracsReader::Line(std::string_view line, int number, std::string* error) {
    if (m_stopped)
        return true;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (m_column.empty())
        return ReadHeading(line, number, error);
    if (TrimBlanks(line).empty())
        return true;
    SplitCommaFields(line, &m_fields);
    if (!m_sawUnits) {
        m_sawUnits = true;
        // The units row leaves the SID column blank.
        if (m_fields.size() > static_cast<std::size_t>(m_column[kSid]) &&
            m_fields[static_cast<std::size_t>(m_column[kSid])].empty())
            return true;
    }
    // The rest of a storm already passed over.
    const std::size_t sidColumn = static_cast<std::size_t>(m_column[kSid]);
    const std::string_view sid = sidColumn < m_fields.size() ? m_fields[sidColumn] : "";
    if (m_inStorm && m_bad && sid == m_storm.id)
        return true;
    const std::string reason = ReadRow(number);
    if (reason.empty())
        return true;
    if (!m_inStorm || sid != m_storm.id) {
        // The first row of a storm: its other rows are passed over with it.
        CloseStorm();
        m_storm = BestTrackStorm{};
        m_storm.id = std::string(sid.substr(0, 40));
        m_storm.line = number;
        m_inStorm = true;
    }
    m_bad = true;
    m_keeping = false;
    m_storm.fixes.clear();
    return SkipStorm(number, reason, m_storm.id, error);
}

bool CIbtracsReader::ReadHeading(std::string_view text, int line, std::string* error) {
    SplitCommaFields(text, &m_fields);
    m_column.assign(kColumnCount, -1);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        for (int c = 0; c < kColumnCount; ++c) {
            if (m_fields[i] == kColumnNames[static_cast<std::size_t>(c)] && m_column[c] < 0)
                m_column[c] = static_cast<int>(i);
        }
    }
    for (int c = 0; c < kRequiredColumns; ++c) {
        if (m_column[c] < 0) {
            m_column.clear();
            return Fail(line,
                        "the heading row has no column " +
                            std::string(kColumnNames[static_cast<std::size_t>(c)]) +
                            " (an IBTrACS version 4 CSV file starts with SID,SEASON,...)",
                        error);
        }
    }
    m_fieldCount = m_fields.size();
    m_radiiColumns.Find(m_fields);
    return true;
}

std::string CIbtracsReader::ReadRow(int line) {
    const std::vector<std::string_view>& f = m_fields;
    if (f.size() != m_fieldCount)
        return ("a row has " + std::to_string(f.size()) + " fields, the heading row " +
                std::to_string(m_fieldCount));
    const auto field = [&](Column c) {
        return m_column[c] < 0 ? std::string_view() : f[static_cast<std::size_t>(m_column[c])];
    };
    const std::string_view sid = field(kSid);
    if (!IsSid(sid))
        return ("storm id (SID) " + Quoted(sid) + " is not letters and digits");
    if (!m_inStorm || sid != m_storm.id) {
        CloseStorm();
        if (m_stopped)
            return {};
        const auto done = m_done.find(sid);
        if (done != m_done.end())
            return ("the rows of " + std::string(sid) + " do not stand together (its first " +
                    "row is on line " + std::to_string(done->second) + ")");
        int season = 0;
        if (!ParseWholeInt(field(kSeason), &season) || season < 1800 || season > 2200)
            return ("season " + Quoted(field(kSeason)) + " is not a year");
        std::string_view name = field(kName);
        if (name == "NOT_NAMED")
            name = {};
        m_storm = BestTrackStorm{};
        m_storm.id = std::string(sid);
        m_storm.name = CappedText(name, "storm name (NAME)", Setup().fileName, line, Setup().warn);
        m_storm.season = season;
        m_storm.line = line;
        m_inStorm = true;
        m_bad = false;
        m_rows = 0;
    }
    BestTrackFix fix;
    fix.line = line;
    if (!ParseIsoTime(field(kIsoTime), &fix))
        return ("time (ISO_TIME) " + Quoted(field(kIsoTime)) +
                " is not a time of the calendar (YYYY-MM-DD HH:MM:SS)");
    const std::string_view nature = field(kNature);
    bool known = false;
    for (std::string_view n : kNatures)
        known = known || n == nature;
    if (!known)
        return ("unknown nature " + Quoted(nature) + " (TS, SS, ET, DS, MX or NR)");
    fix.status = std::string(nature);
    double latitude = 0.0;
    if (!ParseWholeDouble(field(kLat), &latitude) || latitude < -90.0 || latitude > 90.0)
        return ("latitude " + Quoted(field(kLat)) + " is not -90 to 90 degrees");
    double longitude = 0.0;
    // Tracks across the date line may go on past 180 east.
    if (!ParseWholeDouble(field(kLon), &longitude) || longitude < -180.0 || longitude > 360.0)
        return ("longitude " + Quoted(field(kLon)) + " is not -180 to 360 degrees");
    fix.latitude = latitude;
    fix.longitude = WrapLongitude(longitude);
    int usaWind = -1;
    int wmoWind = -1;
    if (!ParseOptional(field(kUsaWind), 0, 300, &usaWind))
        return ("wind (USA_WIND) " + Quoted(field(kUsaWind)) + " is not 0 to 300 knots");
    if (!ParseOptional(field(kWmoWind), 0, 300, &wmoWind))
        return ("wind (WMO_WIND) " + Quoted(field(kWmoWind)) + " is not 0 to 300 knots");
    fix.windKnots = usaWind >= 0 ? usaWind : wmoWind;
    int usaPressure = -1;
    int wmoPressure = -1;
    if (!ParseOptional(field(kUsaPres), 800, 1100, &usaPressure))
        return ("pressure (USA_PRES) " + Quoted(field(kUsaPres)) + " is not 800 to 1100 mb");
    if (!ParseOptional(field(kWmoPres), 800, 1100, &wmoPressure))
        return ("pressure (WMO_PRES) " + Quoted(field(kWmoPres)) + " is not 800 to 1100 mb");
    fix.pressureMb = usaPressure >= 0 ? usaPressure : wmoPressure;
    const std::string_view record = field(kUsaRecord);
    if (record.size() > 1)
        return ("record identifier (USA_RECORD) " + Quoted(record) + " is not one letter");
    fix.landfall = record == "L";
    if (std::string reason = m_radiiColumns.Read(f, &fix); !reason.empty())
        return reason;

    if (m_rows++ == 0) {
        m_storm.year = CivilOf(fix.time).year;
        m_keeping = Wanted(m_storm);
    } else if (!IsLater(fix, m_last)) {
        return ("this row is not later than the one on line " + std::to_string(m_last.line));
    }
    m_last = fix;
    if (m_keeping)
        m_storm.fixes.push_back(std::move(fix));
    return {};
}

void CIbtracsReader::CloseStorm() {
    if (!m_inStorm)
        return;
    m_inStorm = false;
    m_done.emplace(m_storm.id, m_storm.line);
    if (!m_bad && !Done(std::move(m_storm), m_keeping))
        m_stopped = true;
    m_keeping = false;
    m_bad = false;
}

bool CIbtracsReader::Finish(std::string* error) {
    if (m_stopped)
        return true;
    if (m_column.empty())
        return Fail(0, "the file is empty: an IBTrACS file starts with its heading row", error);
    CloseStorm();
    return true;
}

bool IsIbtracsHeading(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::vector<std::string_view> fields;
    SplitCommaFields(line, &fields);
    if (fields.empty() || fields[0] != "SID")
        return false;
    int found = 0;
    for (std::string_view field : fields) {
        if (field == "ISO_TIME" || field == "LAT" || field == "LON")
            ++found;
    }
    return found == 3;
}

bool ParseIbtracs(std::string_view text, std::string_view fileName, BestTrackFile* file,
                  std::string* error) {
    return ReadWholeText(text, fileName, file, error, [](TrackReaderSetup setup) {
        return std::make_unique<CIbtracsReader>(std::move(setup));
    });
}
