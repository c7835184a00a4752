#include "tracks/forecastadvisory.h"

#include "io/textfields.h"
#include "tracks/besttrack.h"
#include "tracks/stormstage.h"
#include "tracks/windradii.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace {

constexpr std::string_view kHeaderMark = "FORECAST/ADVISORY NUMBER";
constexpr std::size_t kMaxLines = 2000;
constexpr std::size_t kMaxName = 40;

constexpr std::array<std::string_view, 10> kKinds = {"POTENTIAL TROPICAL CYCLONE",
                                                     "POST-TROPICAL CYCLONE",
                                                     "SUBTROPICAL DEPRESSION",
                                                     "SUBTROPICAL STORM",
                                                     "TROPICAL DEPRESSION",
                                                     "TROPICAL STORM",
                                                     "REMNANTS OF",
                                                     "HURRICANE",
                                                     "TYPHOON",
                                                     "TROPICAL CYCLONE"};

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string Quoted(std::string_view text) {
    std::string out = "'";
    out.append(text.substr(0, 40));
    out += '\'';
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The leading digits of a word ("135" of "135" or of "135KT").
bool LeadingInt(std::string_view text, int* value) {
    std::size_t n = 0;
    while (n < text.size() && n < 9 && std::isdigit(static_cast<unsigned char>(text[n])))
        ++n;
    return n > 0 && ParseWholeInt(text.substr(0, n), value);
}

// The number that follows the given words in the line: "GUSTS TO 165 KT".
bool NumberAfter(std::string_view line, std::string_view words, int* value) {
    const std::size_t at = line.find(words);
    if (at == std::string_view::npos)
        return false;
    const std::vector<std::string_view> rest = SplitBlankFields(line.substr(at + words.size()));
    return !rest.empty() && LeadingInt(rest[0], value);
}

long long MinutesOf(int year, int month, int day, int hour, int minute) {
    return FixTimeOf(year, month, day, hour, minute).time_since_epoch().count();
}

class CAdvisoryReader {
public:
    CAdvisoryReader(std::string_view fileName, ForecastAdvisory* advisory, std::string* error)
        : m_fileName(fileName), m_advisory(advisory), m_error(error) {}
    bool Read(std::string_view text);

private:
    bool Fail(int line, std::string_view message) {
        *m_error = TrackError(m_fileName, line, message);
        return false;
    }
    bool ReadLine(std::string_view line, int number);
    bool ReadHeader(std::string_view line, int number);
    bool ReadIssueTime(const std::vector<std::string_view>& words, int number);
    bool ReadCenter(std::string_view line, int number);
    bool ReadForecast(std::string_view line, std::string_view mark, int number);
    bool ReadRadii(std::string_view line, int number);
    bool ReadTime(std::string_view text, int number, long long* minutes);
    bool ReadPosition(std::string_view latitude, std::string_view longitude, int number,
                      double* north, double* east);
    bool Finish(int lastLine);

    std::string_view m_fileName;
    ForecastAdvisory* m_advisory;
    std::string* m_error;
    int m_headerLine = 0;
    int m_issueLine = 0;
    int m_centerLine = 0;
    bool m_closed = false;
    int m_issueDay = 0;
    int m_issueMonth = 0;
};

bool CAdvisoryReader::Read(std::string_view text) {
    CLineCursor cursor(text);
    std::string_view raw;
    while (cursor.Next(&raw)) {
        const int number = cursor.LineNumber();
        if (static_cast<std::size_t>(number) > kMaxLines)
            return Fail(number, "more than " + std::to_string(kMaxLines) +
                                    " lines: not one forecast advisory");
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        const std::string line = UpperCase(TrimBlanks(raw.substr(0, 400)));
        if (!ReadLine(line, number))
            return false;
        if (m_closed)
            break;
    }
    return Finish(cursor.LineNumber());
}

bool CAdvisoryReader::ReadLine(std::string_view line, int number) {
    if (line.empty())
        return true;
    if (m_headerLine == 0) {
        if (line.find(kHeaderMark) != std::string_view::npos)
            return ReadHeader(line, number);
        return true; // the transmission lines before the header
    }
    const std::vector<std::string_view> words = SplitBlankFields(line);
    if (line == "$$") {
        m_closed = true;
        return true;
    }
    if (m_advisory->id.empty() && StartsWith(line, "NWS ")) {
        const std::string_view id = words.back();
        if (id.size() == 8 && std::isalpha(static_cast<unsigned char>(id[0])) &&
            std::isalpha(static_cast<unsigned char>(id[1])) && IsDigits(id.substr(2), 6))
            m_advisory->id = std::string(id);
        return true;
    }
    if (m_issueLine == 0 && words.size() == 6 && words[1] == "UTC")
        return ReadIssueTime(words, number);
    if (m_centerLine == 0 && !StartsWith(line, "REPEAT") &&
        line.find("CENTER LOCATED NEAR") != std::string_view::npos)
        return ReadCenter(line, number);
    if (StartsWith(line, "PRESENT MOVEMENT")) {
        // "...TOWARD THE NORTH-NORTHEAST OR  20 DEGREES AT   8 KT"
        int degrees = 0;
        int knots = 0;
        const std::size_t at = line.find(" OR ");
        if (at != std::string_view::npos && NumberAfter(line.substr(at), " OR ", &degrees) &&
            NumberAfter(line.substr(at), "DEGREES AT", &knots) && degrees <= 360) {
            m_advisory->movementDegrees = degrees;
            m_advisory->movementKnots = knots;
        }
        return true;
    }
    if (StartsWith(line, "ESTIMATED MINIMUM CENTRAL PRESSURE")) {
        int mb = 0;
        if (NumberAfter(line, "PRESSURE", &mb) && mb >= 800 && mb <= 1100)
            m_advisory->pressureMb = mb;
        return true;
    }
    if (StartsWith(line, "MAX SUSTAINED WINDS")) {
        int knots = 0;
        if (NumberAfter(line, "WINDS", &knots) && knots <= 300)
            m_advisory->windKnots = knots;
        if (NumberAfter(line, "GUSTS TO", &knots) && knots <= 400)
            m_advisory->gustKnots = knots;
        return true;
    }
    if (m_centerLine != 0 && std::isdigit(static_cast<unsigned char>(line.front())))
        return ReadRadii(line, number);
    if (StartsWith(line, "FORECAST VALID"))
        return ReadForecast(line, "FORECAST VALID", number);
    if (StartsWith(line, "OUTLOOK VALID"))
        return ReadForecast(line, "OUTLOOK VALID", number);
    if (StartsWith(line, "MAX WIND") && !m_advisory->points.empty() &&
        m_advisory->points.back().windKnots < 0) {
        ForecastPoint& point = m_advisory->points.back();
        int knots = 0;
        if (!NumberAfter(line, "MAX WIND", &knots) || knots > 300)
            return Fail(number, "maximum wind " + Quoted(line) + " is not a number of knots");
        point.windKnots = knots;
        if (NumberAfter(line, "GUSTS", &knots) && knots <= 400)
            point.gustKnots = knots;
        return true;
    }
    return true;
}

bool CAdvisoryReader::ReadHeader(std::string_view line, int number) {
    const std::size_t mark = line.find(kHeaderMark);
    std::string_view before = TrimBlanks(line.substr(0, mark));
    if (before.size() >= 8 && before.substr(before.size() - 8) == " SPECIAL")
        before = TrimBlanks(before.substr(0, before.size() - 8));
    int advisoryNumber = 0;
    const std::vector<std::string_view> after =
        SplitBlankFields(line.substr(mark + kHeaderMark.size()));
    if (after.empty() || !LeadingInt(after[0], &advisoryNumber))
        return Fail(number, "the header line has no advisory number");
    for (std::string_view kind : kKinds) {
        if (StartsWith(before, kind)) {
            m_advisory->kind = std::string(kind);
            before = TrimBlanks(before.substr(kind.size()));
            break;
        }
    }
    if (before.empty())
        return Fail(number, "the header line names no storm");
    m_advisory->name = std::string(before.substr(0, kMaxName));
    m_advisory->number = advisoryNumber;
    m_headerLine = number;
    return true;
}

// "0900 UTC WED SEP 28 2022"
bool CAdvisoryReader::ReadIssueTime(const std::vector<std::string_view>& w, int number) {
    int hhmm = 0;
    int day = 0;
    int year = 0;
    int month = 0;
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        if (w[3] == kMonths[m])
            month = static_cast<int>(m) + 1;
    }
    if (!IsDigits(w[0], 4) || !ParseWholeInt(w[0], &hhmm) || hhmm / 100 > 23 || hhmm % 100 > 59 ||
        month == 0 || !ParseWholeInt(w[4], &day) || !IsDigits(w[5], 4) ||
        !ParseWholeInt(w[5], &year) || !IsValidDate(year, month, day))
        return Fail(number, "issue time " + Quoted(std::string(w[0]) + " UTC ...") +
                                " is not 'HHMM UTC DAY MON DD YYYY'");
    m_advisory->issued = MinutesOf(year, month, day, hhmm / 100, hhmm % 100);
    m_advisory->issueYear = year;
    m_issueDay = day;
    m_issueMonth = month;
    m_issueLine = number;
    return true;
}

// "DD/HHMMZ", the month and year of the issue time, or of the month after.
bool CAdvisoryReader::ReadTime(std::string_view text, int number, long long* minutes) {
    if (m_issueLine == 0)
        return Fail(number, "a time before the issue time line ('HHMM UTC DAY MON DD YYYY')");
    int day = 0;
    int hhmm = 0;
    if (text.size() != 8 || text[2] != '/' || text[7] != 'Z' || !IsDigits(text.substr(0, 2), 2) ||
        !IsDigits(text.substr(3, 4), 4) || !ParseWholeInt(text.substr(0, 2), &day) ||
        !ParseWholeInt(text.substr(3, 4), &hhmm) || day < 1 || day > 31 || hhmm / 100 > 23 ||
        hhmm % 100 > 59)
        return Fail(number, "time " + Quoted(text) + " is not DD/HHMMZ");
    // The candidate months: the issue's, the next (a forecast into the next
    // month) and the one before (a position a little before the issue time).
    const int year = m_advisory->issueYear;
    long long best = 0;
    bool found = false;
    for (int shift : {0, 1, -1}) {
        int month = m_issueMonth + shift;
        int y = year;
        if (month > 12) {
            month = 1;
            ++y;
        } else if (month < 1) {
            month = 12;
            --y;
        }
        if (!IsValidDate(y, month, day))
            continue;
        const long long t = MinutesOf(y, month, day, hhmm / 100, hhmm % 100);
        // A time of an advisory lies from a day before its issue to ten days after.
        if (t >= m_advisory->issued - 1440 && t <= m_advisory->issued + 14400 &&
            (!found || t < best)) {
            best = t;
            found = true;
        }
    }
    if (!found)
        return Fail(number, "time " + Quoted(text) + " is not within ten days of the issue time");
    *minutes = best;
    return true;
}

bool CAdvisoryReader::ReadPosition(std::string_view latitude, std::string_view longitude,
                                   int number, double* north, double* east) {
    if (!ParseHemisphere(latitude, 'N', 'S', 90.0, north))
        return Fail(number, "latitude " + Quoted(latitude) + " is not 0 to 90 degrees with N or S");
    if (!ParseHemisphere(longitude, 'E', 'W', 180.0, east))
        return Fail(number,
                    "longitude " + Quoted(longitude) + " is not 0 to 180 degrees with E or W");
    return true;
}

// "HURRICANE CENTER LOCATED NEAR 25.8N  82.7W AT 28/0900Z"
bool CAdvisoryReader::ReadCenter(std::string_view line, int number) {
    const std::size_t at = line.find("CENTER LOCATED NEAR");
    const std::vector<std::string_view> w = SplitBlankFields(line.substr(at + 19));
    if (w.size() < 4 || w[2] != "AT")
        return Fail(number, "the present position is not 'NEAR LAT LON AT DD/HHMMZ'");
    if (!ReadPosition(w[0], w[1], number, &m_advisory->latitude, &m_advisory->longitude) ||
        !ReadTime(w[3], number, &m_advisory->centerMinutes))
        return false;
    m_centerLine = number;
    return true;
}

// "FORECAST VALID 28/1800Z 26.9N  82.1W...INLAND" or "... 03/0600Z...DISSIPATED"
bool CAdvisoryReader::ReadForecast(std::string_view line, std::string_view mark, int number) {
    if (m_centerLine == 0)
        return Fail(number, "a forecast before the present position ('CENTER LOCATED NEAR')");
    if (m_advisory->dissipatedLine != 0)
        return true; // the product may say it again in its outlook
    if (!m_advisory->points.empty() && m_advisory->points.back().windKnots < 0)
        return Fail(m_advisory->points.back().line,
                    "the forecast has no MAX WIND line before the next forecast");
    std::string_view rest = TrimBlanks(line.substr(mark.size()));
    // The remark after "..." belongs to the point, not to its position.
    std::string_view remark;
    const std::size_t dots = rest.find("...");
    if (dots != std::string_view::npos) {
        remark = TrimBlanks(rest.substr(dots + 3));
        while (!remark.empty() && remark.front() == '.')
            remark.remove_prefix(1);
        rest = TrimBlanks(rest.substr(0, dots));
    }
    const std::vector<std::string_view> w = SplitBlankFields(rest);
    if (w.empty() || w[0].find('/') == std::string_view::npos)
        return Fail(number, "the forecast has no valid time (DD/HHMMZ)");
    ForecastPoint point;
    point.line = number;
    if (!ReadTime(w[0], number, &point.minutes))
        return false;
    if (StartsWith(remark, "DISSIPATED") && w.size() == 1) {
        m_advisory->dissipatedLine = number;
        m_advisory->dissipatedMinutes = point.minutes;
        return true;
    }
    if (w.size() != 3)
        return Fail(number, "the forecast is not 'DD/HHMMZ LAT LON'");
    if (!ReadPosition(w[1], w[2], number, &point.latitude, &point.longitude))
        return false;
    const long long last =
        m_advisory->points.empty() ? m_advisory->centerMinutes : m_advisory->points.back().minutes;
    if (point.minutes <= last)
        return Fail(number, "this forecast is not later than the one before it");
    // Forecast hours count from the synoptic time the advisory is based on.
    const long long synoptic = m_advisory->issued - ((m_advisory->issued % 360) + 360) % 360;
    point.hour = static_cast<int>((point.minutes - synoptic + 30) / 60);
    point.remark = std::string(remark.substr(0, kMaxName));
    m_advisory->points.push_back(std::move(point));
    return true;
}

// The radii belong to the time of the block they stand in: the present
// position until the first forecast, then the latest forecast.
bool CAdvisoryReader::ReadRadii(std::string_view line, int number) {
    int index = -1;
    QuadrantRadii radii;
    std::string error;
    if (!ReadAdvisoryRadii(line, &index, &radii, &error))
        return true;
    if (!error.empty())
        return Fail(number, error);
    if (index < 0 || m_advisory->dissipatedLine != 0)
        return true;
    std::array<QuadrantRadii, 3>& target =
        m_advisory->points.empty() ? m_advisory->windRadii : m_advisory->points.back().windRadii;
    target[static_cast<std::size_t>(index)] = radii;
    return true;
}

bool CAdvisoryReader::Finish(int lastLine) {
    if (m_headerLine == 0)
        return Fail(0, "no line '... FORECAST/ADVISORY NUMBER ...': not an NHC forecast advisory");
    if (m_advisory->id.empty())
        return Fail(m_headerLine, "no storm id (such as AL092022) on the line after the header");
    if (m_issueLine == 0)
        return Fail(m_headerLine, "no issue time ('HHMM UTC DAY MON DD YYYY') after the header");
    if (m_centerLine == 0)
        return Fail(lastLine, "no present position ('CENTER LOCATED NEAR ...')");
    if (!m_advisory->points.empty() && m_advisory->points.back().windKnots < 0)
        return Fail(m_advisory->points.back().line, "the forecast has no MAX WIND line");
    if (!m_closed)
        return Fail(lastLine, "the product ends without its closing '$$': it is cut short");
    return true;
}

} // namespace

bool ParseForecastAdvisory(std::string_view text, std::string_view fileName,
                           ForecastAdvisory* advisory, std::string* error) {
    ForecastAdvisory result;
    CAdvisoryReader reader(fileName, &result, error);
    if (!reader.Read(text)) {
        *advisory = ForecastAdvisory{};
        return false;
    }
    *advisory = std::move(result);
    return true;
}

bool LooksLikeForecastAdvisory(std::string_view text) {
    CLineCursor cursor(text.substr(0, 4096));
    std::string_view line;
    while (cursor.Next(&line) && cursor.LineNumber() <= 20) {
        if (UpperCase(line).find(kHeaderMark) != std::string::npos)
            return true;
    }
    return false;
}

char ForecastLetter(int windKnots, std::string_view remark) {
    // "POST-TROP/EXTRATROP", "POST-TROP/REMNT LOW", "REMNANT LOW", "EXTRATROPICAL"
    const std::string upper = UpperCase(remark);
    if (upper.find("POST-TROP") != std::string::npos || upper.find("REMN") != std::string::npos ||
        upper.find("EXTRATROP") != std::string::npos)
        return 'L';
    const int category = CategoryOfWind(windKnots);
    return category < 0 ? 'D' : category == 0 ? 'S' : category < 3 ? 'H' : 'M';
}
