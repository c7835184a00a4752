// Every track format the tool reads, told apart by content, then every export
// and the closest-approach table of what was read. A track that exports as
// advisory text imports again to as many reports.
#include "model/advisory.h"
#include "model/closest.h"
#include "model/stormutil.h"
#include "model/trackexport.h"
#include "model/trackformat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

std::size_t Length(const CoordInfo* track) {
    std::size_t n = 0;
    for (const CoordInfo* r = track ? track->head : nullptr; r; r = r->next)
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DetectTrackFormat(std::string_view(reinterpret_cast<const char*>(data), size));

    // The loader takes a path: a file in memory stands in for one on disk.
    static const int fd = ::memfd_create("track", 0);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size))
        std::abort();
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    CoordInfo* track = nullptr;
    std::string error;
    if (!LoadAnyTrack(path, &track, &error)) {
        if (track || error.empty())
            std::abort();
        return 0;
    }
    for (ExportFormat format : {ExportFormat::Advisory, ExportFormat::Csv, ExportFormat::GeoJson}) {
        std::string text;
        if (!FormatTrack(track, format, ExportOptions{}, &text, &error))
            continue;
        if (format == ExportFormat::Advisory) {
            if (Length(ParseAdvisoryText(text).get()) != Length(track))
                std::abort();
        }
    }
    static const std::vector<std::string> cities = {
        "Miami                    80.19     25.77     1         1         \n",
        "San Juan                 66.11     18.47     0         1         \n"};
    FormatClosestApproaches(FindClosestApproaches(track, cities));
    CStormUtil().FreeList(&track);
    return 0;
}
