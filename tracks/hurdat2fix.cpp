#include "tracks/hurdat2fix.h"

#include "io/textfields.h"
#include "tracks/geo.h"
#include "tracks/trackreader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// The field count of a data line: eight fields, then twelve wind radii, then in
// the newer layout the radius of maximum wind.
constexpr std::size_t kOldFieldCount = 20;
constexpr std::size_t kNewFieldCount = 21;
constexpr std::size_t kRadii = 12;

// NHC's archive writes ET beside EX for an extratropical fix; both are read.
constexpr std::array<std::string_view, 10> kStatuses = {"TD", "TS", "HU", "EX", "ET",
                                                        "SD", "SS", "LO", "WV", "DB"};

bool IsMissing(int value) {
    return value == -999 || value == -99;
}

bool WindInRange(int knots) {
    return knots >= 0 && knots <= 300;
}

bool PressureInRange(int mb) {
    return mb >= 800 && mb <= 1100;
}

// Where each of the twelve radii goes: 34, 50 and 64 kt, NE, SE, SW and NW.
int& RadiusAt(BestTrackFix* fix, std::size_t i) {
    QuadrantRadii& radii = fix->windRadii[i / 4];
    int* const quadrant[] = {&radii.northEast, &radii.southEast, &radii.southWest,
                             &radii.northWest};
    return *quadrant[i % 4];
}

// A cursor over one data line for the plain reading: each step reads one
// field of the plain form and its end, or fails.
class CPlainLine {
public:
    explicit CPlainLine(std::string_view line)
        : m_p(line.data()), m_end(line.data() + line.size()) {}

    // Blanks, a comma: the end of a field that another follows.
    bool Comma() {
        SkipBlanks();
        if (m_p == m_end || *m_p != ',')
            return false;
        ++m_p;
        return true;
    }

    // Exactly n digits.
    bool Digits(int n, int* value) {
        SkipBlanks();
        if (m_end - m_p < n)
            return false;
        int v = 0;
        for (int i = 0; i < n; ++i) {
            if (!IsDigit(m_p[i]))
                return false;
            v = v * 10 + (m_p[i] - '0');
        }
        m_p += n;
        *value = v;
        return true;
    }

    // An optional minus and one to nine digits.
    bool Whole(int* value) {
        SkipBlanks();
        const bool minus = m_p < m_end && *m_p == '-';
        if (minus)
            ++m_p;
        const char* const start = m_p;
        // Wide enough for the tenth digit that tells a number too long.
        long long v = 0;
        while (m_p < m_end && m_p - start < 10 && IsDigit(*m_p))
            v = v * 10 + (*m_p++ - '0');
        if (m_p == start || m_p - start > 9)
            return false;
        *value = static_cast<int>(minus ? -v : v);
        return true;
    }

    // A comma and a whole number; the two values most fields of the archive
    // hold, written as NHC aligns them, are taken whole.
    bool CommaWhole(int* value) {
        if (m_end - m_p > 6 && !IsDigit(m_p[6])) {
            if (Starts(", -999")) {
                m_p += 6;
                *value = -999;
                return true;
            }
            if (Starts(",    0")) {
                m_p += 6;
                *value = 0;
                return true;
            }
        }
        return Comma() && Whole(value);
    }

    // Digits, optionally a point and more digits, and the hemisphere letter
    // right after, within limit. n / 10^k is the double nearest the decimal,
    // as from_chars gives it, while n and 10^k are exact (fifteen digits).
    bool Degrees(char positive, char negative, double limit, double* degrees) {
        static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        SkipBlanks();
        long long n = 0;
        int digits = 0;
        int decimals = 0;
        while (m_p < m_end && IsDigit(*m_p) && digits < 16) {
            n = n * 10 + (*m_p++ - '0');
            ++digits;
        }
        if (digits == 0)
            return false;
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            while (m_p < m_end && IsDigit(*m_p) && digits < 16) {
                n = n * 10 + (*m_p++ - '0');
                ++digits;
                ++decimals;
            }
            if (decimals == 0)
                return false;
        }
        if (digits > 15 || m_p == m_end || (*m_p != positive && *m_p != negative))
            return false;
        const double value = static_cast<double>(n) / kPowersOfTen[decimals];
        if (value > limit)
            return false;
        *degrees = *m_p++ == positive ? value : -value;
        return true;
    }

    // A field of at most one character: 0 for an empty one.
    char Letter() {
        SkipBlanks();
        return m_p < m_end && *m_p != ',' ? *m_p++ : char{0};
    }

    // Two characters.
    bool Pair(std::string_view* pair) {
        SkipBlanks();
        if (m_end - m_p < 2)
            return false;
        *pair = std::string_view(m_p, 2);
        m_p += 2;
        return true;
    }

    // The end of the twentieth field: the line's end, a closing comma, or a
    // radius of maximum wind (not read) with or without a closing comma.
    bool LastEnd() {
        SkipBlanks();
        if (m_p == m_end)
            return true;
        if (*m_p != ',')
            return false;
        ++m_p;
        const void* const comma = std::memchr(m_p, ',', static_cast<std::size_t>(m_end - m_p));
        if (comma == nullptr)
            return true;
        m_p = static_cast<const char*>(comma) + 1;
        SkipBlanks();
        return m_p == m_end;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // The six characters of text are next (the caller has checked there are
    // six); loads of fixed size, which the compiler keeps inline.
    bool Starts(const char (&text)[7]) const {
        std::uint32_t head = 0, textHead = 0;
        std::uint16_t tail = 0, textTail = 0;
        std::memcpy(&head, m_p, 4);
        std::memcpy(&tail, m_p + 4, 2);
        std::memcpy(&textHead, text, 4);
        std::memcpy(&textTail, text + 4, 2);
        return head == textHead && tail == textTail;
    }
    void SkipBlanks() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t'))
            ++m_p;
    }

    const char* m_p;
    const char* const m_end;
};

} // namespace

void SplitHurdat2Fields(std::string_view line, std::vector<std::string_view>* fields) {
    SplitCommaFields(line, fields);
    if (fields->size() > 1 && fields->back().empty())
        fields->pop_back();
}

std::string ReadHurdat2Fix(const std::vector<std::string_view>& f, const BestTrackFix* previous,
                           BestTrackFix* fix) {
    if (f.size() != kOldFieldCount && f.size() != kNewFieldCount)
        return ("a data line has 20 fields (21 with the radius of maximum wind), found " +
                std::to_string(f.size()));
    for (std::size_t i = 0; i < 8; ++i) {
        if (f[i].empty() && i != 2)
            return ("field " + std::to_string(i + 1) + " is empty");
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    ParseWholeInt(f[0].substr(0, 4), &year);
    ParseWholeInt(f[0].substr(4, 2), &month);
    ParseWholeInt(f[0].substr(6, 2), &day);
    if (!IsValidDate(year, month, day))
        return ("date " + QuotedField(f[0]) + " is not a day of the calendar (YYYYMMDD)");
    if (!IsDigits(f[1], 4))
        return ("time " + QuotedField(f[1]) + " is not HHMM");
    ParseWholeInt(f[1].substr(0, 2), &hour);
    ParseWholeInt(f[1].substr(2, 2), &minute);
    if (hour > 23 || minute > 59)
        return ("time " + QuotedField(f[1]) + " is not a time of day");
    fix->time = FixTimeOf(year, month, day, hour, minute);
    if (f[2].size() > 1)
        return ("record identifier " + QuotedField(f[2]) + " is not one letter");
    if (std::find(kStatuses.begin(), kStatuses.end(), f[3]) == kStatuses.end())
        return ("unknown status " + QuotedField(f[3]));
    fix->status = std::string(f[3]);
    fix->landfall = f[2] == "L";
    if (!ParseHemisphere(f[4], 'N', 'S', 90.0, &fix->latitude))
        return ("latitude " + QuotedField(f[4]) + " is not 0 to 90 degrees with N or S");
    double east = 0.0;
    // 180 to 360 degrees has one meaning, the other way round: NHC's archive
    // writes two fixes of 1952 as 359.1W and 358.4W.
    if (!ParseHemisphere(f[5], 'E', 'W', 360.0, &east))
        return ("longitude " + QuotedField(f[5]) + " is not 0 to 360 degrees with E or W");
    fix->longitude = WrapLongitude(east);
    int wind = 0;
    if (!ParseWholeInt(f[6], &wind))
        return ("maximum wind " + QuotedField(f[6]) + " is not a whole number of knots");
    if (IsMissing(wind))
        wind = -1;
    else if (!WindInRange(wind))
        return ("maximum wind of " + std::to_string(wind) + " knots is out of range");
    fix->windKnots = wind;
    int pressure = 0;
    if (!ParseWholeInt(f[7], &pressure))
        return ("minimum pressure " + QuotedField(f[7]) + " is not a whole number of mb");
    if (IsMissing(pressure))
        pressure = -1;
    else if (!PressureInRange(pressure))
        return ("minimum pressure of " + std::to_string(pressure) +
                " mb is out of range (800 to 1100)");
    fix->pressureMb = pressure;
    if (previous != nullptr && !IsLater(*fix, *previous))
        return ("this report is not later than the one on line " + std::to_string(previous->line));
    for (std::size_t i = 0; i < kRadii; ++i) {
        int radius = 0;
        if (!ParseWholeInt(f[8 + i], &radius) || (radius < 0 && !IsMissing(radius)))
            return "wind radius " + QuotedField(f[8 + i]) +
                   " is not a whole number of nautical miles";
        RadiusAt(fix, i) = radius < 0 ? -1 : radius;
    }
    return {};
}

bool ReadPlainHurdat2Fix(std::string_view line, BestTrackFix* fix) {
    CPlainLine at(line);
    int date = 0, clock = 0, wind = 0, pressure = 0;
    std::string_view status;
    double latitude = 0.0, east = 0.0;
    if (!at.Digits(8, &date) || !at.Comma() || !at.Digits(4, &clock) || !at.Comma())
        return false;
    const char record = at.Letter();
    if (!at.Comma() || !at.Pair(&status) || !at.Comma() || !at.Degrees('N', 'S', 90.0, &latitude) ||
        !at.Comma() || !at.Degrees('E', 'W', 360.0, &east) || !at.Comma() || !at.Whole(&wind) ||
        !at.Comma() || !at.Whole(&pressure))
        return false;
    const int year = date / 10000, month = date / 100 % 100, day = date % 100;
    const int hour = clock / 100, minute = clock % 100;
    if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 ||
        std::none_of(kStatuses.begin(), kStatuses.end(),
                     [&](std::string_view known) {
                         return known[0] == status[0] && known[1] == status[1];
                     }) ||
        (!IsMissing(wind) && !WindInRange(wind)) ||
        (!IsMissing(pressure) && !PressureInRange(pressure)))
        return false;
    std::array<int, kRadii> radii{};
    for (int& radius : radii) {
        if (!at.CommaWhole(&radius) || (radius < 0 && !IsMissing(radius)))
            return false;
    }
    if (!at.LastEnd())
        return false;
    for (int& radius : radii)
        radius = radius < 0 ? -1 : radius;
    // NE, SE, SW and NW of 34, 50 and 64 kt, in the order of QuadrantRadii.
    for (std::size_t t = 0; t < fix->windRadii.size(); ++t)
        fix->windRadii[t] = {radii[4 * t], radii[4 * t + 1], radii[4 * t + 2], radii[4 * t + 3]};
    fix->time = FixTimeOf(year, month, day, hour, minute);
    fix->status = std::string(status);
    fix->landfall = record == 'L';
    fix->latitude = latitude;
    fix->longitude = WrapLongitude(east);
    fix->windKnots = IsMissing(wind) ? -1 : wind;
    fix->pressureMb = IsMissing(pressure) ? -1 : pressure;
    return true;
}
