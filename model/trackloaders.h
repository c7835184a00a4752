#pragma once

#include "model/coordinfo.h"

#include <string>

// The program's own two formats, read through the model's readers for
// galeplot-tool. Each fills a new track (*track null on entry) and on failure
// leaves it null with a message naming the file.
bool LoadStormFileTrack(const std::string& path, const std::string& bytes, CoordInfo** track,
                        std::string* error);
bool LoadAdvisoryTrack(const std::string& path, const std::string& bytes, CoordInfo** track,
                       std::string* error);

// Frees a whole track given any of its records and nulls the pointer.
void FreeTrack(CoordInfo** track);
