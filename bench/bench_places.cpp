// Looking a place up by name in the gazetteer compiled into the tool: a name of one
// place, an ambiguous one with the note it prints, a state-qualified one, a ZIP code,
// and an unknown name, whose nearest spellings are sought through every name.
#include "places/placelookup.h"

#include <benchmark/benchmark.h>

namespace {

void LookUp(benchmark::State& state, const char* text) {
    const Gazetteer& gazetteer = Gazetteer::BuiltIn();
    for (auto _ : state) {
        PlaceMatches matches;
        std::string error;
        const bool found = MatchPlaces(gazetteer, text, &matches, &error);
        std::string note = ChoiceNote(gazetteer, matches);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(note);
    }
}

BENCHMARK_CAPTURE(LookUp, KeyWest, "Key West")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookUp, SanJuanAmbiguous, "San Juan")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookUp, ParisTexas, "Paris, TX")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookUp, MayaguezAccent, "MAYAGÜEZ")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookUp, Zip, "33040")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LookUp, UnknownWithSpellings, "Kee West")->Unit(benchmark::kMillisecond);

} // namespace
