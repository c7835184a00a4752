// Speed of the track sort, the storm file and the advisory import on a track
// of 100,000 records, and the memory a loaded track of that size takes.
#include "model/advisory.h"
#include "model/stormfile.h"
#include "model/stormutil.h"
#include "platform/archive.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int kRecords = 100000;

// Keys of a shuffled track in which one record in ten shares its key with another.
std::vector<double> ShuffledKeys() {
    std::mt19937 random(1992);
    std::vector<double> keys;
    keys.reserve(kRecords);
    for (int i = 0; i < kRecords * 9 / 10; ++i)
        keys.push_back(9208240000.0 + i);
    while (keys.size() < static_cast<std::size_t>(kRecords))
        keys.push_back(keys[random() % (kRecords * 9 / 10)]);
    std::shuffle(keys.begin(), keys.end(), random);
    return keys;
}

CoordInfo* MakeTrack(const std::vector<double>& keys) {
    CStormUtil util;
    CoordInfo* last = nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        CoordInfo* r = util.AppendRecord(&last);
        r->longitude = 80.0 + static_cast<double>(i % 100) / 10.0;
        r->latitude = 25.0 + static_cast<double>(i % 50) / 10.0;
        r->stormType = 2;
        r->windSpeed = 140;
        r->pressure = 27.25;
        SetText(r->dateText, "08/24/92");
        SetText(r->timeText, "11:30");
        r->isPM = 1;
        r->timeKey = keys[i];
    }
    return last;
}

// Puts the records back into the given order (relinking only).
void Relink(const std::vector<CoordInfo*>& order) {
    CoordInfo* prev = nullptr;
    for (CoordInfo* r : order) {
        r->head = order.front();
        r->prev = prev;
        r->next = nullptr;
        if (prev)
            prev->next = r;
        prev = r;
    }
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("galeplot-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

std::string AdvisoryText() {
    std::string text;
    std::mt19937 random(24);
    char line[128];
    for (int i = 0; i < kRecords; ++i) {
        std::snprintf(line, sizeof line, "%02d/%02d/92 %02d:%02d %.1f %.1f %d %.2f\n", 1 + i % 12,
                      1 + i % 28, static_cast<int>(random() % 24), static_cast<int>(random() % 60),
                      10.0 + (random() % 300) / 10.0, 60.0 + (random() % 400) / 10.0,
                      static_cast<int>(random() % 180), 900.0 + (random() % 1200) / 10.0);
        text += line;
    }
    return text;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        std::string rest;
        std::getline(status, rest);
    }
    return -1;
}

// Resident memory of the process with a loaded 100,000-record track. It runs
// first, before the other benchmarks have grown the heap.
void BM_LoadedTrackResidentMemory(benchmark::State& state) {
    const std::string path = TempPath("memory.glw");
    {
        // Written straight through the archive, so that no track has been in memory yet.
        CArchive ar;
        ar << kStormFileSignature << std::int32_t{kRecords};
        for (int i = 0; i < kRecords; ++i) {
            ar << 80.0 << 25.0 << std::int32_t{2} << std::int32_t{0} << std::int32_t{0}
               << std::int32_t{140} << 27.25;
            ar.WriteString("08/24/92");
            ar.WriteString("11:30");
            ar << std::int32_t{1} << 9208240000.0 + i;
        }
        std::ofstream(path, std::ios::binary) << ar.Buffer();
    }
    long before = 0, after = 0;
    for (auto _ : state) {
        before = ResidentKilobytes();
        StormReadResult result = ReadStormFile(path);
        AdoptTrack(std::move(result.track));
        after = ResidentKilobytes();
        state.PauseTiming();
        AdoptTrack(nullptr);
        state.ResumeTiming();
    }
    std::remove(path.c_str());
    state.counters["rss_MB"] = static_cast<double>(after) / 1024.0;
    state.counters["track_MB"] = static_cast<double>(after - before) / 1024.0;
}
BENCHMARK(BM_LoadedTrackResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// SortList relinks the records in place and allocates nothing, so that a sort
// cannot fail; it is to stay within ten times the plain stable sort of the
// same 100,000 keys below (BM_StableSortReference).
void BM_SortList(benchmark::State& state) {
    CoordInfo* track = MakeTrack(ShuffledKeys());
    std::vector<CoordInfo*> order;
    for (CoordInfo* r = track->head; r; r = r->next)
        order.push_back(r);
    CStormUtil util;
    for (auto _ : state) {
        state.PauseTiming();
        Relink(order);
        g_currentRecord = order[order.size() / 2];
        state.ResumeTiming();
        util.SortList();
        benchmark::DoNotOptimize(g_currentRecord);
    }
    util.FreeList(&g_currentRecord);
}
BENCHMARK(BM_SortList)->Unit(benchmark::kMillisecond);

void BM_StableSortReference(benchmark::State& state) {
    const std::vector<double> keys = ShuffledKeys();
    std::vector<double> work;
    for (auto _ : state) {
        state.PauseTiming();
        work = keys;
        state.ResumeTiming();
        std::stable_sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_StableSortReference)->Unit(benchmark::kMillisecond);

void BM_WriteStormBytes(benchmark::State& state) {
    CoordInfo* track = MakeTrack(ShuffledKeys());
    for (auto _ : state) {
        std::string bytes = WriteStormBytes(track);
        benchmark::DoNotOptimize(bytes.data());
    }
    CStormUtil().FreeList(&track);
}
BENCHMARK(BM_WriteStormBytes)->Unit(benchmark::kMillisecond);

// The whole save: encode, temporary file, flush to disk, rename.
void BM_WriteStormFile(benchmark::State& state) {
    CoordInfo* track = MakeTrack(ShuffledKeys());
    const std::string path = TempPath("write.glw");
    for (auto _ : state) {
        if (WriteStormFile(path, track) != 0)
            state.SkipWithError("write failed");
    }
    std::remove(path.c_str());
    CStormUtil().FreeList(&track);
}
BENCHMARK(BM_WriteStormFile)->Unit(benchmark::kMillisecond);

void BM_ReadStormFile(benchmark::State& state) {
    CoordInfo* track = MakeTrack(ShuffledKeys());
    const std::string path = TempPath("read.glw");
    WriteStormFile(path, track);
    CStormUtil().FreeList(&track);
    for (auto _ : state) {
        StormReadResult result = ReadStormFile(path);
        if (result.status != StormReadStatus::ok)
            state.SkipWithError("read failed");
        state.PauseTiming();
        result.track.reset();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadStormFile)->Unit(benchmark::kMillisecond);

// ImportAdvisories itself: "import.glw" in the current folder, 100,000 lines.
void BM_ImportAdvisories(benchmark::State& state) {
    const std::filesystem::path folder = TempPath("import");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "import.glw", std::ios::binary) << AdvisoryText();
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    for (auto _ : state) {
        if (ImportAdvisories() != 0)
            state.SkipWithError("import failed");
        state.PauseTiming();
        AdoptTrack(nullptr);
        state.ResumeTiming();
    }
    std::filesystem::current_path(old);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportAdvisories)->Unit(benchmark::kMillisecond);

} // namespace
