#pragma once

#include "cli/command.h"
#include "tracks/besttrack.h"
#include "tracks/units.h"

#include <string>

// Prints the records of the track in path, one a line or as a JSON array: a
// storm file as it holds them, any other track format as convert would write
// it (a file of several storms needs the choice). The exit status, after its
// message.
int PrintStormRecords(const CliArgs& args, const std::string& path, const StormChoice& choice,
                      WindUnit unit, bool json);
