// What the computer players cost: a game year of the generated 1936 world through the headless
// runner with every country computer-run, beside the same year with the computer players
// switched off once the game stands. The counter is game hours per second of wall time.
#include <benchmark/benchmark.h>

#include "tools/runner/Runner.h"

namespace {

void RunYear(benchmark::State& state, bool computerPlayers) {
  runner::Options options;
  options.days = 360;
  options.seed = 5;
  options.computerPlayers = computerPlayers;
  double hours = 0.0;
  double seconds = 0.0;
  for (auto _ : state) {
    const runner::Result result = runner::Run(options, {});
    if (!result.loaded) {
      state.SkipWithError("the 1936 scenario did not load");
      return;
    }
    hours += result.hours;
    seconds += result.seconds;
  }
  state.counters["game_hours_per_second"] = seconds > 0.0 ? hours / seconds : 0.0;
}

void Year_WithComputerPlayers(benchmark::State& state) { RunYear(state, true); }
BENCHMARK(Year_WithComputerPlayers)->Unit(benchmark::kSecond)->Iterations(1);

// The baseline: the same year, the countries running on without their computer players.
void Year_BaselineWithoutComputerPlayers(benchmark::State& state) { RunYear(state, false); }
BENCHMARK(Year_BaselineWithoutComputerPlayers)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
