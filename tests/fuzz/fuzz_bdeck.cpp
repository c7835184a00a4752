// The ATCF b-deck reader on any text: it reads or says where it failed, and what
// it reads converts to tracks the program accepts.
#include "tests/fuzz/besttrackcheck.h"
#include "tracks/bdeck.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    BestTrackFile file;
    std::string error;
    if (!ParseBDeck(text, "fuzz.dat", &file, &error)) {
        if (error.empty() || !file.storms.empty())
            std::abort();
        return 0;
    }
    CheckBestTrackFile(file);
    return 0;
}
