// Speed of the forecast cone: the three- and five-day cones of Ian's advisory 23, the
// longest a forecast advisory holds (the present position and eight points).
#include "tracks/forecastadvisory.h"
#include "tracks/forecastcone.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

ForecastAdvisory Ian() {
    std::ifstream in(std::filesystem::path(GALEPLOT_FIXTURES) / "forecast" / "ian2022-23.tcm",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ForecastAdvisory advisory;
    std::string error;
    if (!ParseForecastAdvisory(text.str(), "ian2022-23.tcm", &advisory, &error))
        throw std::runtime_error(error);
    return advisory;
}

// The cone up to the hour given: 72 for the first three days, 120 for all five.
void BM_Cone(benchmark::State& state) {
    const ForecastAdvisory advisory = Ian();
    std::vector<GeoPoint> outline;
    std::string error;
    for (auto _ : state) {
        ForecastCone(advisory, static_cast<int>(state.range(0)), &outline, &error);
        benchmark::DoNotOptimize(outline.data());
    }
    state.counters["points"] = static_cast<double>(outline.size());
}
BENCHMARK(BM_Cone)->Arg(72)->Arg(120)->Unit(benchmark::kMillisecond);

} // namespace
