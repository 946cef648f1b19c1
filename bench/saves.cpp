// Saving and loading the generated 1936 world, as the game does it: the saved-game text of the
// whole world written to memory, and a game built again from that file; beside copying the same
// bytes in memory and reading them from the file.
#include <benchmark/benchmark.h>

#include "SavedGameBench.h"
#include "tools/runner/Runner.h"

namespace {

const savebench::World kWorld{runner::Options{}, "1936"};

void Bytes(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void SaveWorld_Text(benchmark::State& state) {
  const size_t bytes = savebench::SaveText(state, kWorld);
  Bytes(state, bytes);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveWorld_Text)->Unit(benchmark::kMillisecond);

void SaveWorld_BaselineCopy(benchmark::State& state) {
  Bytes(state, savebench::CopyText(state, kWorld));
}
BENCHMARK(SaveWorld_BaselineCopy)->Unit(benchmark::kMillisecond);

void LoadWorld_Game(benchmark::State& state) {
  Bytes(state, savebench::LoadGame(state, kWorld, false));
}
BENCHMARK(LoadWorld_Game)->Unit(benchmark::kMillisecond);

void LoadWorld_BaselineRead(benchmark::State& state) {
  Bytes(state, savebench::ReadFile(state, kWorld));
}
BENCHMARK(LoadWorld_BaselineRead)->Unit(benchmark::kMillisecond);

}  // namespace
