// The archive questions as a user runs them: the whole galeplot-tool process
// for `near`, `near --winds` and `season` over a synthetic archive the size of
// the whole Atlantic HURDAT2 (about 1,950 storms and 55,000 lines, wind radii
// from 2004 on, as NHC gives them), or over the file GALEPLOT_BENCH_ARCHIVE
// names (NHC's HURDAT2 as published, say).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kStorms = 1950;
constexpr int kLines = 55000;

fs::path ToolPath() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "cli" / "galeplot-tool";
}

// The radii of one fix: not given before 2004; after, growing with the wind,
// lopsided to the north-east, 0 above the wind.
std::string Radii(int year, int wind) {
    std::string out;
    char field[16];
    for (const int knots : {34, 50, 64}) {
        const int reach = wind < knots ? 0 : 20 + (wind - knots) * 2 + (64 - knots) * 3;
        for (const int share : {100, 80, 60, 80}) {
            std::snprintf(field, sizeof field, " %4d,", year < 2004 ? -999 : reach * share / 100);
            out += field;
        }
    }
    return out;
}

// Storms of the seasons 1851 to 2023 in the newer layout, each a random walk
// from the deep tropics toward the north-west and then the north-east.
const fs::path& Archive() {
    static const fs::path path = [] {
        if (const char* given = std::getenv("GALEPLOT_BENCH_ARCHIVE"); given != nullptr && *given)
            return fs::path(given);
        const fs::path file = fs::temp_directory_path() / "galeplot-bench-archive.hurdat2";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        std::mt19937 random(1992);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const int fixesPerStorm = kLines / kStorms - 1;
        char line[256];
        for (int s = 0; s < kStorms; ++s) {
            const int year = 1851 + s * (2023 - 1851 + 1) / kStorms;
            const int number = s % 30 + 1;
            std::snprintf(line, sizeof line, "AL%02d%04d,            STORM%02d,     %d,\n", number,
                          year, number, fixesPerStorm);
            out << line;
            double lat = 10.0 + 10.0 * unit(random);
            double lon = 40.0 + 40.0 * unit(random);
            int wind = 25;
            int day = 1 + static_cast<int>(unit(random) * 20);
            int month = 6 + static_cast<int>(unit(random) * 5);
            for (int f = 0; f < fixesPerStorm; ++f) {
                const int hour = (f % 4) * 6;
                if (f > 0 && hour == 0 && ++day > 28) {
                    day = 1;
                    ++month;
                }
                wind = std::clamp(wind + static_cast<int>(unit(random) * 30) - 12, 20, 160);
                const char* status = wind >= 64 ? "HU" : wind >= 34 ? "TS" : "TD";
                std::snprintf(line, sizeof line,
                              "%04d%02d%02d, %02d00,  , %s, %4.1fN, %5.1fW, %3d, %4d,%s -999\n",
                              year, month, day, hour, status, lat, lon, wind, 1010 - wind / 2,
                              Radii(year, wind).c_str());
                out << line;
                lat += 0.3 + 0.5 * unit(random);
                lon += (lat < 28.0 ? 0.8 : -0.9) * unit(random);
            }
        }
        return file;
    }();
    return path;
}

// Runs the tool with its output thrown away; false when it fails.
bool Run(const std::vector<std::string>& args) {
    std::string tool = ToolPath().string();
    std::vector<std::string> words = args;
    std::vector<char*> argv = {tool.data()};
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started =
        ::posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void BM_NearOverTheWholeAtlantic(benchmark::State& state) {
    const std::string archive = Archive().string();
    for (auto _ : state) {
        if (!Run({"near", "25.8,-80.2", "--radius", "100mi", archive})) {
            state.SkipWithError("galeplot-tool near failed");
            break;
        }
    }
}
BENCHMARK(BM_NearOverTheWholeAtlantic)->Unit(benchmark::kMillisecond)->UseRealTime();

// The wind fields of every storm against plain near: the target is within twice its time.
void BM_NearWindsOverTheWholeAtlantic(benchmark::State& state) {
    const std::string archive = Archive().string();
    const std::string knots = std::to_string(state.range(0));
    for (auto _ : state) {
        if (!Run({"near", "25.8,-80.2", "--winds", knots, archive})) {
            state.SkipWithError("galeplot-tool near --winds failed");
            break;
        }
    }
}
BENCHMARK(BM_NearWindsOverTheWholeAtlantic)
    ->Arg(34)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SeasonOfTheWholeAtlantic(benchmark::State& state) {
    const std::string archive = Archive().string();
    for (auto _ : state) {
        if (!Run({"season", archive, "2005"})) {
            state.SkipWithError("galeplot-tool season failed");
            break;
        }
    }
}
BENCHMARK(BM_SeasonOfTheWholeAtlantic)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
