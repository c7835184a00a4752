#pragma once

#include "tracks/besttrack.h"

// Checks a best-track file as read from fuzzed text: every storm lists and
// converts to a track whose records the storm dialog would accept and that
// survives a storm-file round trip. Aborts on the first broken rule.
void CheckBestTrackFile(const BestTrackFile& file);
