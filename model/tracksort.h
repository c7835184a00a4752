#pragma once

#include "model/coordinfo.h"

// The sort SortList falls back on when it cannot allocate: a stable merge sort
// on the next links of the list starting at first, each run between records
// with NaN keys on its own. Returns the new first record; prev and head links
// are left for the caller to set.
CoordInfo* SortByLinks(CoordInfo* first);
