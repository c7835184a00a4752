#pragma once

#include "cli/command.h"
#include "cli/nhcsource.h"

// Fetches the newest HURDAT2 file of each basin NHC's data page names, checks
// each (it reads as HURDAT2, and its newest season is not older than the one
// held) and keeps them in the held archives' folder, both or neither. The
// exit status, after its message.
int UpdateHeldArchives(const CliArgs& args, const NhcSource& source);
