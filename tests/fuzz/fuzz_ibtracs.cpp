// The IBTrACS reader on any text: it reads or says where it failed, and what
// it reads converts to tracks the program accepts and answers the archive's
// questions without harm.
#include "tests/fuzz/besttrackcheck.h"
#include "tracks/ibtracs.h"
#include "tracks/nearsearch.h"
#include "tracks/season.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    BestTrackFile file;
    std::string error;
    if (!ParseIbtracs(text, "fuzz.csv", &file, &error)) {
        if (error.empty() || !file.storms.empty())
            std::abort();
        return 0;
    }
    CheckBestTrackFile(file);
    NearQuery query;
    query.latitude = 25.8;
    query.longitude = -80.2;
    query.radiusMiles = 500.0;
    SeasonSummary summary;
    for (const BestTrackStorm& storm : file.storms) {
        if (const std::optional<NearPass> pass = FindNearPass(storm, query)) {
            if (!(pass->distanceMiles <= query.radiusMiles))
                std::abort();
        }
        AddSeasonStorm(storm, &summary);
    }
    if (!(summary.ace >= 0.0))
        std::abort();
    return 0;
}
