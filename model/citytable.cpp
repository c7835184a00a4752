#include "model/citytable.h"

#include "io/atomicfile.h"
#include "io/charset.h"
#include "io/inputfile.h"
#include "model/stormutil.h"
#include "model/textconv.h"

#include <algorithm>

namespace {

std::array<std::string, kCitySlots> InitialTable() {
    std::array<std::string, kCitySlots> lines;
    lines.fill(kInitialCitySlot);
    return lines;
}

unsigned char Lower(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Case-insensitive ordering that agrees with CompareCityLines wherever that
// tells two lines apart, and is a strict weak order where it does not (a line
// that is the start of another compares equal to it there).
bool CityLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

// The empty-slot marker: a run of capital Z letters and nothing else. A city
// line always has more (its columns and its newline).
bool IsEmptySlotText(const std::string& line) {
    return !line.empty() && line.find_first_not_of('Z') == std::string::npos;
}

std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

std::string Column(std::string_view line, int start, int count) {
    if (g_cityFileUtf8) {
        // The same cut as MidString's, counted in characters.
        const std::size_t from = Utf8Offset(line, static_cast<std::size_t>(start - 1));
        const std::size_t to = Utf8Offset(line, static_cast<std::size_t>(start - 1 + count));
        return std::string(line.substr(from, to - from));
    }
    CStormUtil util;
    std::string text(line);
    util.MidString(text, start, count);
    return text;
}

std::string PadRight(std::string text, std::size_t width) {
    const std::size_t length = g_cityFileUtf8 ? Utf8Length(text) : text.size();
    if (length < width)
        text.append(width - length, ' ');
    return text;
}

} // namespace

std::array<std::string, kCitySlots> g_cityLines = InitialTable();
std::int16_t g_cityCount = 0;
std::int16_t g_currentCity = 0;
bool g_cityFileUtf8 = false;

void ResetCityTable() {
    g_cityLines = InitialTable();
    g_cityCount = 0;
    g_currentCity = 0;
    g_cityFileUtf8 = false;
}

int ReadCityText(std::string_view text, int* droppedLines) {
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty() || lines[0].find("[citys]") == std::string_view::npos)
        return -1;
    int count = 0;
    int dropped = 0;
    std::array<std::string, kCitySlots> table;
    table.fill(kEmptyCitySlot);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].find("[end citys]") != std::string_view::npos)
            break;
        if (count == kCitySlots) {
            ++dropped;
            continue;
        }
        // Every line of the table ends with its newline, as the city dialog stores them.
        // Stray carriage returns go with the line end, as the writer drops them too.
        table[static_cast<std::size_t>(count++)] = std::string(WithoutLineEnd(lines[i])) + "\n";
    }
    g_cityLines.swap(table);
    g_cityCount = static_cast<std::int16_t>(count);
    g_cityFileUtf8 = !IsAscii(text) && IsValidUtf8(text);
    SortCityTable();
    if (droppedLines)
        *droppedLines = dropped;
    return 0;
}

int ReadCityFile(const std::string& path, InputKind kind, CityFileRead* info) {
    std::string text;
    CityFileRead read;
    if (ReadInputFile(path, kind, text, &read.error, kMaxCityFileBytes, &read.stamp) != 0) {
        if (info)
            *info = read;
        return -1;
    }
    const int result = ReadCityText(text, &read.droppedLines);
    if (info)
        *info = read;
    return result;
}

int ReadCityFile(const std::string& path, int* droppedLines) {
    CityFileRead info;
    const int result = ReadCityFile(path, InputKind::fileOrStream, &info);
    if (droppedLines)
        *droppedLines = info.droppedLines;
    return result;
}

int ReadCityFile() {
    return ReadCityFile(kCityFileName, InputKind::regularFile);
}

std::string CityFileText() {
    std::string text = "[citys]\r\n";
    const int count = std::clamp<int>(g_cityCount, 0, kCitySlots);
    for (int i = 0; i < count; ++i) {
        text += WithoutLineEnd(g_cityLines[static_cast<std::size_t>(i)]);
        text += "\r\n";
    }
    text += "[end citys]\r\n";
    return text;
}

int WriteCityFile(const std::string& path, std::string* error, OutputKind kind) {
    return WriteFileAtomically(path, CityFileText(), error, kind);
}

int WriteCityFile() {
    return WriteCityFile(kCityFileName, nullptr, OutputKind::regularFile);
}

int CompareCityLines(const std::string& a, const std::string& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i == b.size())
            return 1;
        const int diff = Lower(a[i]) - Lower(b[i]);
        if (diff != 0)
            return diff;
    }
    return 0;
}

void SortCityTable() {
    const int count = std::clamp<int>(g_cityCount, 0, kCitySlots);
    // A counted slot still holding the empty-slot text (a new city not yet
    // stored) goes behind every city, also behind names that compare above
    // 'z': the city dialog stores the new city into the last counted slot.
    std::stable_sort(g_cityLines.begin(), g_cityLines.begin() + count,
                     [](const std::string& a, const std::string& b) {
                         const bool emptyA = IsEmptySlotText(a);
                         const bool emptyB = IsEmptySlotText(b);
                         if (emptyA != emptyB)
                             return emptyB;
                         return CityLess(a, b);
                     });
}

CityFields ParseCityLine(std::string_view line) {
    CStormUtil util;
    line = WithoutLineEnd(line);
    CityFields city;
    city.name = Column(line, 1, 25);
    util.TrimRight(city.name);
    util.TrimLeft(city.name);
    city.longitude = ToDouble(Column(line, 26, 10));
    city.latitude = ToDouble(Column(line, 36, 10));
    city.marker = ToInt(Column(line, 46, 10));
    city.display = ToInt(Column(line, 56, 10));
    return city;
}

std::string FormatCityLine(const CityFields& city) {
    return PadRight(city.name, 25) + PadRight(FormatFixed(city.longitude, 2), 10) +
           PadRight(FormatFixed(city.latitude, 2), 10) + PadRight(std::to_string(city.marker), 10) +
           PadRight(std::to_string(city.display), 10) + "\n";
}

bool CityNameToTable(std::string_view utf8, std::string* name, std::string* refused) {
    if (g_cityFileUtf8) {
        if (!IsValidUtf8(utf8)) {
            *refused = std::string(utf8);
            return false;
        }
        *name = std::string(utf8);
        return true;
    }
    return Utf8ToCp1252(utf8, name, refused);
}

std::string CityNameFromTable(std::string_view name) {
    return g_cityFileUtf8 ? std::string(name) : Cp1252ToUtf8(name);
}
