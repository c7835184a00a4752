#pragma once

#include "cli/archiveargs.h"
#include "cli/command.h"
#include "tracks/stormselection.h"

#include <string>
#include <vector>

// The options of the selection of tracks/stormselection.h (--season, --near
// and its filters), for a command's option list (the choice of
// one storm comes with trackargs' WithStormChoice).
std::vector<CliOption> WithStormSelection(std::vector<CliOption> options);

// Reads the selection; kExitOk, or the exit status with the message printed.
int ReadStormSelection(const CliArgs& args, StormSelection* selection);
