// The world of the game's real size ("datagen --world full") through the headless runner: a game
// year with every country computer-run beside the same year of the small world, the runner's
// peak memory and its slowest step (one frame of the running game), and saving and loading the
// full world beside copying and reading the same bytes. The digest is taken once, at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "WindowsCompat/Paths.h"
#include "savefiles/SaveFile.h"
#include "session/Game.h"
#include "tools/runner/Runner.h"
#include "tools/runner/SaveLoad.h"

// Where the build generates the full-size world (set by the build).
#ifndef VELTARA_FULL_WORLD_DATA
#define VELTARA_FULL_WORLD_DATA "full-world/Veltara2 Data Files"
#endif

namespace {

constexpr int kCampaignYears = 12;  // 1936 to 1948

runner::Options FullWorld() {
  runner::Options options;
  options.dataFolder = VELTARA_FULL_WORLD_DATA;
  options.scenario = "scenarios\\1936full.vxg";
  return options;
}

runner::Options SmallWorld() {
  runner::Options options;
  options.dataFolder = std::string(Kestrel::bundlePath()) + "Veltara2 Data Files";
  return options;
}

void RunYear(benchmark::State& state, runner::Options options) {
  options.days = 360;
  options.seed = 5;
  options.digestEvery = 360;
  runner::Result result;
  for (auto _ : state) {
    result = runner::Run(options, {});
    if (!result.loaded) {
      state.SkipWithError(result.loadError.c_str());
      return;
    }
  }
  const double rate = result.seconds > 0 ? result.hours / result.seconds : 0.0;
  state.counters["game_hours_per_second"] = rate;
  state.counters["campaign_minutes"] = rate > 0 ? kCampaignYears * 360 * 24 / rate / 60 : 0.0;
  state.counters["slowest_step_ms"] = result.slowestStepMilliseconds;
  state.counters["peak_kib"] = static_cast<double>(result.peakKilobytes);
  state.SetLabel("slowest step at " + result.slowestStepDate);
}

// First in the program, so that the process's peak memory is the full world's.
void WorldYear_Full(benchmark::State& state) { RunYear(state, FullWorld()); }
BENCHMARK(WorldYear_Full)->Unit(benchmark::kSecond)->Iterations(1);

void WorldYear_BaselineSmall(benchmark::State& state) { RunYear(state, SmallWorld()); }
BENCHMARK(WorldYear_BaselineSmall)->Unit(benchmark::kSecond)->Iterations(1);

std::string TemporaryFile() {
  return (std::filesystem::temp_directory_path() /
          ("veltara-bench-fullworld-" + std::to_string(getpid()) + ".vxg"))
      .string();
}

// Runs the body once the full world stands: after its first game day in the runner's loop.
template <class Body>
void WithFullWorld(benchmark::State& state, Body body) {
  runner::Options options = FullWorld();
  options.days = 1;
  bool ran = false;
  const runner::Result result = runner::Run(options, [&](const runner::DayReport&) {
    if (!ran) body();
    ran = true;
  });
  if (!result.loaded || !ran) state.SkipWithError("the full scenario did not load");
}

void MillisecondsPerMegabyte(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["ms_per_MB"] =
      benchmark::Counter(static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FullSave_Text(benchmark::State& state) {
  size_t bytes = 0;
  WithFullWorld(state, [&] {
    for (auto _ : state) {
      const std::string text = runner::SavedGameText();
      bytes = text.size();
      benchmark::DoNotOptimize(text.data());
    }
  });
  MillisecondsPerMegabyte(state, bytes);
}
BENCHMARK(FullSave_Text)->Unit(benchmark::kMillisecond);

// The baseline of saving: the same bytes copied in memory.
void FullSave_BaselineCopy(benchmark::State& state) {
  std::string text;
  WithFullWorld(state, [&] { text = runner::SavedGameText(); });
  for (auto _ : state) {
    std::string copy = text;
    benchmark::DoNotOptimize(copy.data());
  }
  MillisecondsPerMegabyte(state, text.size());
}
BENCHMARK(FullSave_BaselineCopy)->Unit(benchmark::kMillisecond);

void FullLoad_Game(benchmark::State& state) {
  const std::string path = TemporaryFile();
  size_t bytes = 0;
  WithFullWorld(state, [&] {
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
  MillisecondsPerMegabyte(state, bytes);
}
BENCHMARK(FullLoad_Game)->Unit(benchmark::kMillisecond);

// The first look at a saved game that the game takes before it gives up the running one.
void FullLoad_Check(benchmark::State& state) {
  const std::string path = TemporaryFile();
  size_t bytes = 0;
  WithFullWorld(state, [&] {
    std::string error;
    if (!runner::SaveGameTo(path, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    bytes = std::filesystem::file_size(path);
    for (auto _ : state)
      if (!CheckSavedGameFile(path.c_str(), &error)) state.SkipWithError(error.c_str());
  });
  std::filesystem::remove(path);
  MillisecondsPerMegabyte(state, bytes);
}
BENCHMARK(FullLoad_Check)->Unit(benchmark::kMillisecond);

// A load as the game makes it: the first look at the file, then the running game freed and the
// saved one built.
void FullLoad_CheckedGame(benchmark::State& state) {
  const std::string path = TemporaryFile();
  size_t bytes = 0;
  WithFullWorld(state, [&] {
    std::string error;
    if (!runner::SaveGameTo(path, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    bytes = std::filesystem::file_size(path);
    for (auto _ : state) {
      if (!CheckSavedGameFile(path.c_str(), &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      delete gpGame;
      gpGame = new CVXGame(path.c_str(), 4711);
    }
  });
  std::filesystem::remove(path);
  MillisecondsPerMegabyte(state, bytes);
}
BENCHMARK(FullLoad_CheckedGame)->Unit(benchmark::kMillisecond);

// The baseline of loading: the same file's bytes read into memory.
void FullLoad_BaselineRead(benchmark::State& state) {
  const std::string path = TemporaryFile();
  WithFullWorld(state, [&] { runner::SaveGameTo(path, nullptr); });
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
  MillisecondsPerMegabyte(state, bytes);
}
BENCHMARK(FullLoad_BaselineRead)->Unit(benchmark::kMillisecond);

}  // namespace
