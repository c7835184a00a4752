// Speed of a wind swath: Katrina 2005 (34 fixes with radii, from the Bahamas
// to the Ohio valley), each threshold's union of fields through Boost.Geometry.
#include "tracks/hurdat2.h"
#include "tracks/windswath.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

BestTrackStorm Katrina() {
    std::ifstream in(std::filesystem::path(GALEPLOT_FIXTURES) / "tracks" / "katrina2005.hurdat2",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    BestTrackFile file;
    std::string error;
    if (!ParseHurdat2(text.str(), "katrina2005.hurdat2", &file, &error) || file.storms.empty())
        throw std::runtime_error(error);
    return file.storms.front();
}

// One threshold (0: 34 kt, 1: 50 kt, 2: 64 kt), and all three as export --swath writes them.
void BM_Swath(benchmark::State& state) {
    const BestTrackStorm storm = Katrina();
    for (auto _ : state) {
        if (state.range(0) < 3) {
            benchmark::DoNotOptimize(WindSwath(storm, static_cast<int>(state.range(0))));
        } else {
            for (int t = 0; t < 3; ++t)
                benchmark::DoNotOptimize(WindSwath(storm, t));
        }
    }
    state.SetLabel(state.range(0) < 3 ? "one threshold" : "all three");
}
BENCHMARK(BM_Swath)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
