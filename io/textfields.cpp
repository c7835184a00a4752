#include "io/textfields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

void SplitCommaFields(std::string_view line, std::vector<std::string_view>* fields) {
    fields->clear();
    // One pass over the line: blanks around a field are skipped as it is cut.
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        const char* start = p;
        const char* last = p; // one past the last character that is no blank
        while (p < end && *p != ',') {
            if (*p != ' ' && *p != '\t')
                last = p + 1;
            ++p;
        }
        fields->emplace_back(start, static_cast<std::size_t>(last - start));
        if (p == end)
            return;
        ++p; // the comma
    }
}

std::vector<std::string_view> SplitBlankFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start)
            fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.substr(begin, end - begin);
}

bool ParseWholeInt(std::string_view text, int* value) {
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no leading '+'; the files never write one either.
    const auto [ptr, ec] = std::from_chars(first, last, *value);
    return ec == std::errc() && ptr == last;
}

bool ParseWholeDouble(std::string_view text, double* value) {
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, *value, std::chars_format::fixed);
    // from_chars also takes "nan" and "inf", which no track file means.
    return ec == std::errc() && ptr == last && std::isfinite(*value);
}

bool IsDigits(std::string_view text, std::size_t n) {
    if (text.size() != n)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool IsValidDate(int year, int month, int day) {
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1])
        return false;
    if (month == 2 && day == 29) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap;
    }
    return true;
}

bool CLineCursor::Next(std::string_view* line) {
    if (m_pos >= m_text.size())
        return false;
    const std::size_t end = m_text.find('\n', m_pos);
    ++m_lineNumber;
    if (end == std::string_view::npos) {
        *line = m_text.substr(m_pos);
        m_pos = m_text.size();
    } else {
        *line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
    }
    return true;
}

bool ParseHemisphere(std::string_view text, char positive, char negative, double limit,
                     double* degrees) {
    if (text.size() < 2)
        return false;
    const char hemisphere = text.back();
    if (hemisphere != positive && hemisphere != negative)
        return false;
    double value = 0.0;
    if (!ParseWholeDouble(text.substr(0, text.size() - 1), &value) || value < 0.0 || value > limit)
        return false;
    *degrees = hemisphere == positive ? value : -value;
    return true;
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
