// Reading the whole HURDAT2 archive and converting one storm: `list` over the
// Atlantic archive (about 60,000 data lines, 2,000 storms) must take under
// 100 ms and `convert` of one storm under 1 ms. A data line read in one pass
// against the same line cut into fields and read in full: under half the time.
#include "io/textfields.h"
#include "model/stormutil.h"
#include "model/trackconvert.h"
#include "model/trackformat.h"
#include "tracks/hurdat2.h"
#include "tracks/hurdat2fix.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kStorms = 2000;
constexpr int kFixesPerStorm = 30;

std::string SyntheticArchive() {
    std::string text;
    text.reserve(kStorms * kFixesPerStorm * 130);
    char line[256];
    for (int s = 0; s < kStorms; ++s) {
        const int year = 1851 + s / 12;
        std::snprintf(line, sizeof line, "AL%02d%04d,%19s,%7d,\n", s % 12 + 1, year, "SYNTHETIC",
                      kFixesPerStorm);
        text += line;
        for (int f = 0; f < kFixesPerStorm; ++f) {
            const int day = 1 + f / 4;
            const int hour = (f % 4) * 6;
            const int wind = 25 + (f * 7) % 120;
            std::snprintf(line, sizeof line,
                          "%04d08%02d, %02d00,  , %s, %4.1fN, %5.1fW, %3d, %4d,    0,    0,    0,"
                          "    0,    0,    0,    0,    0,    0,    0,    0,    0, -999\n",
                          year, day, hour, wind >= 64 ? "HU" : "TS", 12.0 + f * 0.5, 40.0 + f * 1.2,
                          wind, 1010 - wind / 2);
            text += line;
        }
    }
    return text;
}

const std::string& ArchivePath() {
    static const std::string path = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / "galeplot_bench_hurdat2.txt").string();
        std::ofstream(p, std::ios::binary) << SyntheticArchive();
        return p;
    }();
    return path;
}

// What `galeplot-tool list` does: read the file, parse every storm, summarise.
void BM_ListArchive(benchmark::State& state) {
    const std::string& path = ArchivePath();
    for (auto _ : state) {
        BestTrackFile file;
        std::string error;
        if (!LoadBestTrackFile(path, &file, &error))
            state.SkipWithError(error.c_str());
        std::string table = FormatStormList(file);
        benchmark::DoNotOptimize(table.data());
    }
    state.counters["lines"] = kStorms * (kFixesPerStorm + 1);
}
BENCHMARK(BM_ListArchive)->Unit(benchmark::kMillisecond);

// The conversion of one storm into a track, as `convert` does after choosing it.
void BM_ConvertOneStorm(benchmark::State& state) {
    BestTrackFile file;
    std::string error;
    if (!ParseHurdat2(SyntheticArchive(), "synthetic", &file, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const BestTrackStorm& storm = file.storms[kStorms / 2];
    CStormUtil util;
    for (auto _ : state) {
        CoordInfo* track = nullptr;
        ConvertBestTrack(storm, &track);
        benchmark::DoNotOptimize(track);
        util.FreeList(&track);
    }
}
BENCHMARK(BM_ConvertOneStorm)->Unit(benchmark::kMicrosecond);

// The data lines of the synthetic archive, as the reader is given them.
std::vector<std::string_view> DataLines() {
    static const std::string text = SyntheticArchive();
    std::vector<std::string_view> lines;
    CLineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(&line)) {
        if (!line.empty() && line[0] >= '0' && line[0] <= '9')
            lines.push_back(line);
    }
    return lines;
}

void BM_DataLineInOnePass(benchmark::State& state) {
    const std::vector<std::string_view> lines = DataLines();
    for (auto _ : state) {
        for (const std::string_view line : lines) {
            BestTrackFix fix;
            if (!ReadPlainHurdat2Fix(line, &fix))
                state.SkipWithError("a plain line was not read");
            benchmark::DoNotOptimize(fix);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_DataLineInOnePass)->Unit(benchmark::kMillisecond);

void BM_DataLineCutIntoFields(benchmark::State& state) {
    const std::vector<std::string_view> lines = DataLines();
    std::vector<std::string_view> fields;
    for (auto _ : state) {
        for (const std::string_view line : lines) {
            BestTrackFix fix;
            SplitHurdat2Fields(line, &fields);
            if (!ReadHurdat2Fix(fields, nullptr, &fix).empty())
                state.SkipWithError("a plain line was not read");
            benchmark::DoNotOptimize(fix);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_DataLineCutIntoFields)->Unit(benchmark::kMillisecond);

} // namespace
