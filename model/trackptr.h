#pragma once

#include "model/coordinfo.h"

#include <memory>

// Frees the whole list that holds a record, as CStormUtil::FreeList does.
struct TrackDeleter {
    void operator()(CoordInfo* record) const;
};

// A track list that is not the open track (yet): it points at one of its
// records, the last one as the readers make it, and frees the whole list
// unless it is released into g_currentRecord (AdoptTrack).
using TrackPtr = std::unique_ptr<CoordInfo, TrackDeleter>;
