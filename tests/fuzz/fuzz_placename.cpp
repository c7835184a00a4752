// A place named on the command line, any text: the gazetteer either refuses it with
// a reason or finds places on the globe, and can write and explain its choice.
#include "places/placelookup.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A typed name is short; longer inputs only slow the search for near spellings.
    if (size > 200)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Gazetteer& gazetteer = Gazetteer::BuiltIn();
    PlaceMatches matches;
    std::string error;
    if (!MatchPlaces(gazetteer, text, &matches, &error)) {
        if (error.empty() || !matches.places.empty())
            std::abort();
        return 0;
    }
    if (matches.places.empty())
        std::abort();
    for (const Place& place : matches.places) {
        if (!(std::fabs(place.latitude) <= 90.0) || !(std::fabs(place.longitude) <= 180.0) ||
            ShownPlace(gazetteer, place).empty())
            std::abort();
    }
    const std::string note = ChoiceNote(gazetteer, matches);
    if (note.empty() != (matches.zip || (matches.places.size() < 2 && !matches.prefixed)))
        std::abort();
    return 0;
}
