#include "model/advisorycheck.h"

#include "io/textfields.h"
#include "model/textconv.h"

#include <vector>

namespace {

// A number of one or two digits from low to high.
bool IsPart(std::string_view text, int low, int high) {
    int value = 0;
    return !text.empty() && text.size() <= 2 && text[0] != '-' && ParseWholeInt(text, &value) &&
           value >= low && value <= high;
}

bool IsDate(std::string_view text) {
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos)
        return false;
    const std::string_view year = text.substr(second + 1);
    return IsPart(text.substr(0, first), 1, 12) &&
           IsPart(text.substr(first + 1, second - first - 1), 1, 31) && IsDigits(year, 2);
}

bool IsTime(std::string_view text) {
    return text.size() == 5 && text[2] == ':' && IsDigits(text.substr(0, 2), 2) &&
           IsDigits(text.substr(3), 2) && IsPart(text.substr(0, 2), 0, 23) &&
           IsPart(text.substr(3), 0, 59);
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text.substr(0, 40)) + (text.size() > 40 ? "...'" : "'");
}

} // namespace

bool CheckAdvisoryText(std::string_view text, std::string_view name, std::string* error) {
    int number = 0;
    for (std::string_view line : SplitLines(text)) {
        ++number;
        const auto fail = [&](const std::string& why) {
            *error = std::string(name) + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        const std::vector<std::string_view> f = SplitBlankFields(line);
        if (f.size() != 6)
            return fail("an advisory line has six fields (date, time, latitude, longitude, wind, "
                        "pressure), found " +
                        std::to_string(f.size()));
        double value = 0;
        int wind = 0;
        if (!IsDate(f[0]))
            return fail("date " + Quoted(f[0]) + " is not MM/DD/YY");
        if (!IsTime(f[1]))
            return fail("time " + Quoted(f[1]) + " is not HH:MM on the 24-hour clock");
        if (!ParseWholeDouble(f[2], &value))
            return fail("latitude " + Quoted(f[2]) + " is not a number of degrees");
        if (!ParseWholeDouble(f[3], &value))
            return fail("longitude " + Quoted(f[3]) + " is not a number of degrees");
        if (!ParseWholeInt(f[4], &wind) || wind < 0 || wind > kMaxStoredWind)
            return fail("wind " + Quoted(f[4]) + " is not a whole number of mph from 0 to " +
                        std::to_string(kMaxStoredWind));
        if (!ParseWholeDouble(f[5], &value))
            return fail("pressure " + Quoted(f[5]) + " is not a number");
    }
    return true;
}
