#pragma once

#include "io/atomicfile.h"
#include "io/filestamp.h"
#include "io/inputfile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The city file, looked up in the current directory.
inline constexpr const char* kCityFileName = "citys.cty";
inline constexpr int kCitySlots = 100;
// Empty-slot markers: runs of 'Z' that sort behind every city.
inline constexpr const char* kEmptyCitySlot = "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"; // 31
inline constexpr const char* kInitialCitySlot =
    "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"; // 50

// The city table: one city per line in fixed columns (name 1-25, longitude
// 26-35, latitude 36-45, marker flag 46-55, display flag 56-65), each used
// line ending in '\n'. Used lines are slots 0 to g_cityCount - 1, sorted.
extern std::array<std::string, kCitySlots> g_cityLines;
extern std::int16_t g_cityCount;
extern std::int16_t g_currentCity;
// The encoding of the lines: Windows-1252, one byte a column, as the program has
// always written the file; or UTF-8, for a file that is valid UTF-8 and not
// plain ASCII (one written by hand in a modern editor), whose columns are
// counted in characters and which is written back as UTF-8.
extern bool g_cityFileUtf8;

// Puts the table back to its start-up state: every slot the 50-'Z' text,
// g_cityCount and g_currentCity 0, Windows-1252.
void ResetCityTable();

// No city file comes near this: a hundred lines of 66 characters, and what a
// hand may add to them.
inline constexpr std::size_t kMaxCityFileBytes = std::size_t{16} << 20;

// What a read of the city file found besides the cities.
struct CityFileRead {
    int droppedLines = 0; // lines past the 100 the table holds
    FileStamp stamp;      // what the file held, for a check before writing it
    std::string error;    // why it could not be read
};

// Loads the city file at path: 0 when loaded, -1 when the file cannot be read
// or its first line lacks "[citys]" (table untouched). At most 100 lines are
// kept; info->droppedLines says how many more there were. kind says what may
// stand at path (see inputfile.h); more than kMaxCityFileBytes is refused.
int ReadCityFile(const std::string& path, InputKind kind, CityFileRead* info = nullptr);
// The window's "citys.cty" in the current directory, a regular file only.
int ReadCityFile();
// Any city file, a regular file or a stream.
int ReadCityFile(const std::string& path, int* droppedLines = nullptr);
// Same for text already in memory.
int ReadCityText(std::string_view text, int* droppedLines = nullptr);

// Writes the table atomically with CR LF line ends: 0, or -1 when the file
// could not be written (the old one is then untouched; reason in *error).
// The window's "citys.cty" must be a regular file (or not be there); another
// path may be a device or FIFO, written in place (see atomicfile.h).
int WriteCityFile();
int WriteCityFile(const std::string& path, std::string* error = nullptr,
                  OutputKind kind = OutputKind::anyFile);
// The file's bytes for the table as it stands.
std::string CityFileText();

// Case-insensitive comparison of the first strlen(a) characters of a with b;
// the end of b compares below any character.
int CompareCityLines(const std::string& a, const std::string& b);
// Sorts the used slots by name; empty slots stay behind them.
void SortCityTable();

// One city cut out of its line.
struct CityFields {
    std::string name;
    double longitude = 0;
    double latitude = 0;
    int marker = 0;  // 1: an "O" stands before the name on the map
    int display = 0; // 1: the city is drawn
};
// The columns are counted in the table's encoding (g_cityFileUtf8); the name
// comes and goes in it too.
CityFields ParseCityLine(std::string_view line);
// "%-25s%-10.2f%-10.2f%-10d%-10d\n", independent of the C locale.
std::string FormatCityLine(const CityFields& city);

// A name typed in the dialog (UTF-8) in the table's encoding: false when the
// file cannot hold one of its characters (that character in *refused).
bool CityNameToTable(std::string_view utf8, std::string* name, std::string* refused);
// A name of the table as UTF-8, for the screen.
std::string CityNameFromTable(std::string_view name);
