#pragma once

#include "model/coordinfo.h"

#include <string>
#include <string_view>
#include <vector>

// Where a storm came closest to each city of the city table.
struct CityApproach {
    std::string name;
    double latitude = 0.0;             // the city's, degrees north
    double longitude = 0.0;            // degrees west
    const CoordInfo* record = nullptr; // the closest report
    int report = 0;                    // its 1-based place in the track
    double distance = 0.0;             // great-circle statute miles
};

// For every city line (the fixed columns of the city file), the report nearest
// to it, measured as the map's labels measure it; nearest first, equal distances
// in table order, and the earliest report of equal ones. Reports whose position
// is not a finite number are skipped, and a city with no distance to any report
// (its own position not a number, say) is left out. Empty for an empty track.
std::vector<CityApproach> FindClosestApproaches(const CoordInfo* track,
                                                const std::vector<std::string>& cityLines);

// The used lines of a city file (any path: a regular file or a stream, see
// inputfile.h, up to kMaxCityFileBytes), in table order. False with a message
// when the file cannot be read or is not a city file. ParseCityLines does the
// same for text already read (from standard input, say), named name.
bool LoadCityLines(const std::string& path, std::vector<std::string>* lines, std::string* error);
bool ParseCityLines(const std::string& name, std::string_view text, std::vector<std::string>* lines,
                    std::string* error);

// A table with a heading line; distances in whole miles, cut as the program cuts them.
std::string FormatClosestApproaches(const std::vector<CityApproach>& approaches);
