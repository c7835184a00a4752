// The NHC forecast advisory reader on any text: it reads or says where it
// failed; what it reads has positions on the globe, times in order and a cone
// whose outline is closed.
#include "tracks/forecastadvisory.h"
#include "tracks/forecastcone.h"
#include "tracks/forecastexport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ForecastAdvisory advisory;
    std::string error;
    if (!ParseForecastAdvisory(text, "fuzz.tcm", &advisory, &error)) {
        if (error.empty() || !advisory.points.empty())
            std::abort();
        return 0;
    }
    long long last = advisory.centerMinutes;
    for (const ForecastPoint& p : advisory.points) {
        if (p.minutes <= last || std::fabs(p.latitude) > 90.0 || std::fabs(p.longitude) > 180.0 ||
            p.windKnots < 0)
            std::abort();
        last = p.minutes;
    }
    std::vector<GeoPoint> ring;
    if (ForecastCone(advisory, 120, &ring, &error)) {
        if (ring.empty() || ring.front().latitude != ring.back().latitude ||
            ring.front().longitude != ring.back().longitude)
            std::abort();
        for (const GeoPoint& g : ring) {
            if (!std::isfinite(g.latitude) || !std::isfinite(g.longitude))
                std::abort();
        }
    }
    if (ForecastGeoJson(advisory).empty())
        std::abort();
    return 0;
}
