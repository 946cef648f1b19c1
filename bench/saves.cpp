// Saving and loading the generated 1936 world, as the game does it: the saved-game text of the
// whole world written to memory, and a game built again from that file; beside copying the same
// bytes in memory and reading them from the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "session/Game.h"
#include "tools/runner/Runner.h"
#include "tools/runner/SaveLoad.h"

namespace {

std::string TemporaryFile() {
  return (std::filesystem::temp_directory_path() /
          ("veltara-bench-saves-" + std::to_string(getpid()) + ".vxg"))
      .string();
}

// Runs the body once the world stands: after its first game day in the runner's own loop.
template <class Body>
void WithWorld(benchmark::State& state, Body body) {
  runner::Options options;
  options.days = 1;
  bool ran = false;
  const runner::Result result = runner::Run(options, [&](const runner::DayReport&) {
    if (!ran) body();
    ran = true;
  });
  if (!result.loaded || !ran) state.SkipWithError("the 1936 scenario did not load");
}

void SaveWorld_Text(benchmark::State& state) {
  size_t bytes = 0;
  WithWorld(state, [&] {
    for (auto _ : state) {
      const std::string text = runner::SavedGameText();
      bytes = text.size();
      benchmark::DoNotOptimize(text.data());
    }
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveWorld_Text)->Unit(benchmark::kMillisecond);

// The baseline of saving: the same bytes copied in memory.
void SaveWorld_BaselineCopy(benchmark::State& state) {
  std::string text;
  WithWorld(state, [&] { text = runner::SavedGameText(); });
  for (auto _ : state) {
    std::string copy = text;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(SaveWorld_BaselineCopy)->Unit(benchmark::kMillisecond);

void LoadWorld_Game(benchmark::State& state) {
  const std::string path = TemporaryFile();
  size_t bytes = 0;
  WithWorld(state, [&] {
    std::string error;
    if (!runner::SaveGameTo(path, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    bytes = std::filesystem::file_size(path);
    for (auto _ : state) {
      delete gpGame;
      gpGame = new CVXGame(path.c_str(), 4711);
    }
  });
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(LoadWorld_Game)->Unit(benchmark::kMillisecond);

// The baseline of loading: the same file's bytes read into memory.
void LoadWorld_BaselineRead(benchmark::State& state) {
  const std::string path = TemporaryFile();
  WithWorld(state, [&] { runner::SaveGameTo(path, nullptr); });
  size_t bytes = 0;
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::string text;
    char buffer[65536];
    for (size_t n; file && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      text.append(buffer, n);
    if (file) std::fclose(file);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(LoadWorld_BaselineRead)->Unit(benchmark::kMillisecond);

}  // namespace
