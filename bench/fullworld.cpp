// The world of the game's real size ("datagen --world full") through the headless runner: a game
// year with every country computer-run beside the same year of the small world, the runner's
// peak memory and its slowest step (one frame of the running game), and saving and loading the
// full world beside copying and reading the same bytes. The digest is taken once, at the end.
#include <benchmark/benchmark.h>

#include <string>

#include "SavedGameBench.h"
#include "WindowsCompat/Paths.h"
#include "tools/runner/Runner.h"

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

const savebench::World kFull{FullWorld(), "full"};

void MillisecondsPerMegabyte(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["ms_per_MB"] =
      benchmark::Counter(static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FullSave_Text(benchmark::State& state) {
  MillisecondsPerMegabyte(state, savebench::SaveText(state, kFull));
}
BENCHMARK(FullSave_Text)->Unit(benchmark::kMillisecond);

void FullSave_BaselineCopy(benchmark::State& state) {
  MillisecondsPerMegabyte(state, savebench::CopyText(state, kFull));
}
BENCHMARK(FullSave_BaselineCopy)->Unit(benchmark::kMillisecond);

void FullLoad_Game(benchmark::State& state) {
  MillisecondsPerMegabyte(state, savebench::LoadGame(state, kFull, false));
}
BENCHMARK(FullLoad_Game)->Unit(benchmark::kMillisecond);

void FullLoad_Check(benchmark::State& state) {
  MillisecondsPerMegabyte(state, savebench::CheckFile(state, kFull));
}
BENCHMARK(FullLoad_Check)->Unit(benchmark::kMillisecond);

// A load as the game makes it: the first look at the file, then the running game freed and the
// saved one built.
void FullLoad_CheckedGame(benchmark::State& state) {
  MillisecondsPerMegabyte(state, savebench::LoadGame(state, kFull, true));
}
BENCHMARK(FullLoad_CheckedGame)->Unit(benchmark::kMillisecond);

void FullLoad_BaselineRead(benchmark::State& state) {
  MillisecondsPerMegabyte(state, savebench::ReadFile(state, kFull));
}
BENCHMARK(FullLoad_BaselineRead)->Unit(benchmark::kMillisecond);

}  // namespace
