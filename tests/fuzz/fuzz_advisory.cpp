// The advisory import on any text. Every record it makes has texts the fields
// can hold, a storm type of the three, and survives a storm-file round
// trip unchanged.
#include "model/advisory.h"
#include "model/stormfile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool Terminated(const TextField& field) {
    for (char c : field)
        if (c == '\0')
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TrackPtr track = ParseAdvisoryText(text);
    for (const CoordInfo* r = track ? track->head : nullptr; r; r = r->next) {
        if (!Terminated(r->dateText) || !Terminated(r->timeText))
            std::abort();
        // The type comes from the wind as written, which a 16-bit field may not hold.
        if (r->stormType < 0 || r->stormType > 2 || r->direction != 0 || r->travelSpeed != 0)
            std::abort();
        if (r->next && r->next->prev != r)
            std::abort();
    }
    const std::string written = WriteStormBytes(track.get());
    StormReadResult read = ReadStormBytes(written);
    if (read.status != StormReadStatus::ok || WriteStormBytes(read.track.get()) != written)
        std::abort();
    return 0;
}
