// One game day of every country's economy (the day handler: income, IC, TC, consumer goods,
// dissent) on the generated provinces shared among ten countries, beside a baseline that sums
// four resource outputs of every province slot from a std::vector.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "core/File.h"
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "politics/Diplomacy.h"
#include "script/lexer.h"
#include "session/Difficulty.h"
#include "session/EventClasses.h"
#include "session/Global.h"

namespace {

const int kIds[10] = {1, 2, 3, 4, 6, 7, 10, 11, 13, 49};

// The generated map's provinces and the game's tables, every land province given to a country.
bool BuildWorld(int& provinces) {
  SetDataPath();
  CLexer::InitTokens();
  CDifficulty::Read();
  gGlobal.ReadResourceValues();
  gGlobal.ReadMisc();
  CGameMapProvince::AllocateProvinces();
  if (!CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl") ||
      CGameMapProvince::InitProvinces() != 1)
    return false;
  CVXCountry::InitCountryArray();
  for (int id : kIds) {
    auto* c = new CVXCountry;
    c->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(id)));
    c->m_pDiplomacy->Init();
    CVXCountry::_pCountry[id] = c;
  }
  provinces = 0;
  for (int p = 1; p < PROVINCE_SLOTS; ++p) {
    CProvince* province = CProvince::GetProvince(p);
    if (province == nullptr || province->IsWater()) continue;
    CVXCountry* owner = CVXCountry::_pCountry[kIds[(p / 40) % 10]];
    province->SetOwner(owner);
    province->InitController(owner);
    owner->m_NationalProvinces.AddTail(p);
    if (owner->m_Capital == 0) owner->m_Capital = owner->m_ActingCapital = p;
    ++provinces;
  }
  CVXOwnerArea::InitAllOwnerAreas();
  return true;
}

void Economy_OneDayOfEveryCountry(benchmark::State& state) {
  static int provinces = -1;
  if (provinces < 0 && !BuildWorld(provinces)) {
    state.SkipWithError(CGameMapProvince::LoadError());
    return;
  }
  CVXTimerEvent day(_CVXEVT_TIMER_DAY_, ALLID);
  CDate date{};
  date.year = 1936;
  date.day = 1;  // a day without the weekly checks
  day.GetBlock()->date = date;
  for (auto _ : state)
    for (int id : kIds) CVXCountry::_pCountry[id]->handleTimerDay(&day);
  state.counters["countries"] = 10;
  state.counters["provinces"] = provinces;
}
BENCHMARK(Economy_OneDayOfEveryCountry)->Unit(benchmark::kMicrosecond);

// The baseline: four outputs of every province slot summed from a vector.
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
