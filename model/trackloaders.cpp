#include "model/trackloaders.h"

#include "model/advisory.h"
#include "model/stormfile.h"
#include "model/stormutil.h"

bool LoadStormFileTrack(const std::string& path, const std::string& bytes, CoordInfo** track,
                        std::string* error) {
    StormReadResult result = ReadStormBytes(bytes);
    if (result.status != StormReadStatus::ok) {
        *error = path + ": Unexpected file format. (a storm file cut short or with a bad count)";
        return false;
    }
    *track = result.track.release();
    return true;
}

bool LoadAdvisoryTrack(const std::string& /*path*/, const std::string& bytes, CoordInfo** track,
                       std::string* /*error*/) {
    *track = ParseAdvisoryText(bytes).release();
    return true;
}

void FreeTrack(CoordInfo** track) {
    CStormUtil util;
    util.FreeList(track);
}
