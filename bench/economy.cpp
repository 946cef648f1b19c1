// One game day of every country's economy on the generated 1936 world (the day handler of each
// country: income, IC, TC, consumer goods, dissent), beside a baseline that sums the same number
// of province outputs from a std::vector.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "country/Country.h"
#include "map/Province.h"
#include "session/EventClasses.h"
#include "tools/runner/Runner.h"

namespace {

int ControlledProvinces() {
  int count = 0;
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (const CVXCountry* c = CVXCountry::Get(id)) count += c->m_ControlledProvinces.GetSize();
  return count;
}

void Economy_OneDayOfEveryCountry(benchmark::State& state) {
  runner::Options options;
  options.days = 1;
  bool ran = false;
  runner::Run(options, [&](const runner::DayReport&) {
    if (ran) return;
    ran = true;
    CVXTimerEvent day(_CVXEVT_TIMER_DAY_, ALLID);
    CDate date{};
    date.year = 1936;
    date.day = 1;  // a day of no weekly checks
    day.GetBlock()->date = date;
    int countries = 0;
    for (int id = 0; id < COUNTRY_COUNT; ++id) countries += CVXCountry::Get(id) != nullptr;
    for (auto _ : state) {
      for (int id = 0; id < COUNTRY_COUNT; ++id)
        if (CVXCountry* c = CVXCountry::Get(id)) c->handleTimerDay(&day);
    }
    state.counters["countries"] = countries;
    state.counters["provinces"] = ControlledProvinces();
  });
  if (!ran) state.SkipWithError("the generated world did not load");
}
BENCHMARK(Economy_OneDayOfEveryCountry)->Unit(benchmark::kMicrosecond);

// The baseline: four resource outputs of every land province summed from a vector per day.
void Economy_BaselineSumProvinceOutputs(benchmark::State& state) {
  std::vector<float> outputs(PROVINCE_SLOTS * 4);
  for (size_t i = 0; i < outputs.size(); ++i) outputs[i] = static_cast<float>(i % 17) * 0.5f;
  for (auto _ : state) {
    float sum = std::accumulate(outputs.begin(), outputs.end(), 0.0f);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(Economy_BaselineSumProvinceOutputs)->Unit(benchmark::kMicrosecond);

}  // namespace
