#pragma once

#include "cli/command.h"
#include "tracks/besttrack.h"

#include <string>
#include <vector>

// The command's own options and those that choose one storm of a HURDAT2
// or b-deck file: --storm ID, --name NAME, --year YEAR.
std::vector<CliOption> WithStormChoice(std::vector<CliOption> options);

// --storm ID | --name NAME [--year YEAR]; false with a message when they clash.
bool ReadStormChoice(const CliArgs& args, StormChoice* choice, std::string* error);
