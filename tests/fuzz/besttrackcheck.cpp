#include "tests/fuzz/besttrackcheck.h"

#include "model/stormfile.h"
#include "model/stormtype.h"
#include "model/stormutil.h"
#include "model/trackconvert.h"

#include <cstdlib>
#include <string>

void CheckBestTrackFile(const BestTrackFile& file) {
    FormatStormList(file);
    CStormUtil util;
    for (const BestTrackStorm& storm : file.storms) {
        SummarizeStorm(storm);
        CoordInfo* track = nullptr;
        if (!ConvertBestTrack(storm, &track))
            std::abort();
        std::size_t records = 0;
        for (const CoordInfo* r = track ? track->head : nullptr; r; r = r->next) {
            ++records;
            if (r->stormType != StormTypeForWind(r->windSpeed) || r->windSpeed < 0)
                std::abort();
            if (r->direction < 0 || r->direction > 16 || r->travelSpeed < 0 || r->travelSpeed > 100)
                std::abort();
        }
        if (records != storm.fixes.size())
            std::abort();
        const std::string written = WriteStormBytes(track);
        StormReadResult read = ReadStormBytes(written);
        if (read.status != StormReadStatus::ok || WriteStormBytes(read.track.get()) != written)
            std::abort();
        util.FreeList(&track);
    }
}
