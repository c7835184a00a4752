#include "model/stormutil.h"

#include "model/distance.h"
#include "model/textconv.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const auto g_programStart = std::chrono::steady_clock::now();

std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 g_programStart)
        .count();
}

MillisecondClock g_clock = &SteadyMilliseconds;

} // namespace

std::int64_t ProgramMilliseconds() {
    return g_clock();
}

MillisecondClock SetMillisecondClock(MillisecondClock clock) {
    const MillisecondClock old = g_clock;
    g_clock = clock ? clock : &SteadyMilliseconds;
    return old;
}

double ComputeTimeKey(const char* dateText, const char* timeText, int isPM) {
    CStormUtil util;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
    util.ParseDate(dateText, month, day, year);
    util.ParseTime(timeText, hour, minute);
    if (isPM == 0 && hour == 12)
        hour = 0;
    else if (isPM == 1 && hour != 12)
        hour += 12;
    const auto twoDigits = [](int v) { return v >= 0 && v <= 99; };
    if (twoDigits(year) && twoDigits(month) && twoDigits(day) && twoDigits(hour) &&
        twoDigits(minute)) {
        // The same number as the text below, without formatting and parsing it.
        return (((year * 100.0 + month) * 100.0 + day) * 100.0 + hour) * 100.0 + minute;
    }
    // Values outside 0-99 take more (or fewer) digits than two, as printf gives them.
    char key[64];
    std::snprintf(key, sizeof key, "%02d%02d%02d%02d%02d", year, month, day, hour, minute);
    return ToDouble(key);
}

void CStormUtil::Delay(std::int32_t milliseconds) {
    const std::int64_t end = ProgramMilliseconds() + milliseconds;
    while (ProgramMilliseconds() < end) {
    }
}

void CStormUtil::FormatTime(TextField& dest, std::int16_t hour, std::int16_t minute) {
    std::snprintf(dest.data(), dest.size(), "%02d:%02d", hour, minute);
}

void CStormUtil::FormatDate(TextField& dest, std::int16_t month, std::int16_t day,
                            std::int16_t year) {
    std::snprintf(dest.data(), dest.size(), "%02d/%02d/%02d", month, day, year);
}

int CStormUtil::ParseTime(const char* text, int& hour, int& minute) {
    const std::string_view t(text);
    const std::size_t p = t.find(':');
    if (p == std::string_view::npos)
        return -1;
    const std::string_view after = t.substr(p + 1);
    if (after.empty())
        return -1;
    if (p != 1 && p != 2)
        return -1;
    hour = ToInt(t.substr(0, p));
    if (hour < 1 || hour > 12)
        return -1;
    minute = ToInt(after);
    if (after.size() < 2)
        return -1;
    if (minute < 0 || minute > 59)
        return -1;
    return 0;
}

int CStormUtil::ParseDate(const char* text, int& month, int& day, int& year) {
    const std::string_view t(text);
    const std::size_t p1 = t.find('/');
    if (p1 == std::string_view::npos)
        return -1;
    std::size_t second = t.find('/', p1 + 1);
    if (second == std::string_view::npos)
        second = t.size();
    const std::size_t p2 = second - p1 - 1;
    if (p1 + p2 + 2 >= t.size())
        return -1;
    if ((p1 != 1 && p1 != 2) || (p2 != 1 && p2 != 2))
        return -1;
    month = ToInt(t.substr(0, p1));
    if (month < 1 || month > 12)
        return -1;
    day = ToInt(t.substr(p1 + 1, p2));
    if (day < 1 || day > 31)
        return -1;
    year = ToInt(t.substr(second + 1));
    if (year < 0 || year > 99)
        return -1;
    return 0;
}

int CStormUtil::MidString(std::string& text, int pos, int count) {
    if (static_cast<long long>(text.size()) < pos) {
        text.clear();
        return 0;
    }
    if (pos < 1 || count < 1)
        return -1;
    text = text.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count));
    return 0;
}

void CStormUtil::TrimRight(std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void CStormUtil::TrimLeft(std::string& text) {
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
}

double CStormUtil::Distance(double lat1, double lon1, double lat2, double lon2) {
    return GreatCircleMiles(lat1, lon1, lat2, lon2);
}
