#pragma once

#include "cli/archiveargs.h"
#include "cli/command.h"
#include "tracks/besttrack.h"
#include "tracks/nearsearch.h"

#include <string>
#include <vector>

// Which storms of a best-track file a command takes: one by --storm ID or
// --name NAME [--year YEAR], a season by --season YEAR, the storms that
// passed near a place by --near PLACE --radius R (with the near filters),
// or, with none of them, every storm of the file.
struct StormSelection {
    StormChoice choice;
    int season = 0; // 0: any
    bool near = false;
    NearQuery query;
};

// The options of the selection, for a command's option list (the choice of
// one storm comes with trackargs' WithStormChoice).
std::vector<CliOption> WithStormSelection(std::vector<CliOption> options);

// Reads the selection; kExitOk, or the exit status with the message printed.
int ReadStormSelection(const CliArgs& args, StormSelection* selection);

// True when the storm is selected.
bool IsSelected(const StormSelection& selection, const BestTrackStorm& storm);
