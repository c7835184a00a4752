#pragma once

#include "cli/command.h"
#include "tracks/units.h"

#include <string>
#include <vector>

// The command's own options and --units kt|mph|kmh, which every command
// that shows a wind takes.
std::vector<CliOption> WithWindUnits(std::vector<CliOption> options);

// The unit of --units, or fallback when it is not given (knots for
// best-track sources, mph for storm files). False with a message when the
// value is not a unit.
bool ReadWindUnit(const CliArgs& args, WindUnit fallback, WindUnit* unit, std::string* error);

// The line of a command's usage text that describes --units.
extern const char kWindUnitsUsage[];
