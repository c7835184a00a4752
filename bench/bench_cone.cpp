// Speed of the forecast cone: the five-day cone of Ian's advisory 23, the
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

void BM_FiveDayCone(benchmark::State& state) {
    const ForecastAdvisory advisory = Ian();
    std::vector<GeoPoint> outline;
    std::string error;
    for (auto _ : state) {
        ForecastCone(advisory, 120, &outline, &error);
        benchmark::DoNotOptimize(outline.data());
    }
    state.counters["points"] = static_cast<double>(outline.size());
}
BENCHMARK(BM_FiveDayCone)->Unit(benchmark::kMillisecond);

void BM_ThreeDayCone(benchmark::State& state) {
    const ForecastAdvisory advisory = Ian();
    std::vector<GeoPoint> outline;
    std::string error;
    for (auto _ : state) {
        ForecastCone(advisory, 72, &outline, &error);
        benchmark::DoNotOptimize(outline.data());
    }
}
BENCHMARK(BM_ThreeDayCone)->Unit(benchmark::kMillisecond);

} // namespace
