// The units' hour and their steps: the hourly routine of 2,000 armies beside a plain loop over the
// same organisation values, units entering provinces beside moving a pointer between two vectors,
// and a unit freed beside a walk over a table as large as the map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "country/Country.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "military/MilitaryInstall.h"
#include "session/EventClasses.h"
#include "session/Scheduler.h"

namespace {

constexpr int kUnits = 2000;
constexpr int kPairs = 200;  // ten armies to a province

// The unit's two provinces: it stands in the first and steps into the second and back.
int First(int i) { return 1 + 2 * (i % kPairs); }
int Second(int i) { return First(i) + 1; }

struct World {
  World() {
    InstallMilitaryLinks();
    CGameMapProvince::AllocateProvinces();
    CIdentity::TotalInit(NOID, 0);
    CVXCountry::InitCountryArray();
    owner = new CVXCountry;
    owner->Create(StaticID(ID_COUNTRY, 3));
    CVXCountry::_pCountry[3] = owner;
    // The armies' own ground: their home province is found at once.
    for (int id = 1; id <= 2 * kPairs; ++id) {
      CProvince::GetProvince(id)->SetOwner(owner);
      CProvince::GetProvince(id)->InitController(owner);
    }
    for (int i = 0; i < kPairs; ++i) {
      CProvince::GetProvince(First(i))->AddNeighbor(Adjacent{Second(i), 0, 0});
      CProvince::GetProvince(Second(i))->AddNeighbor(Adjacent{First(i), 0, 0});
    }
    for (int i = 0; i < kUnits; ++i) {
      auto unit = std::make_unique<CVXLandUnit>(owner);
      unit->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
      unit->SetNotUnderDevelopment();
      for (int d = 0; d < 2; ++d) {
        auto* division = new CLandDivision;
        division->type = DIV_INFANTRY;
        division->strength = 100.0f;
        division->max_strength = 100.0f;
        division->organisation = 20.0f;
        division->defaultorganisation = 60.0f;
        division->maxspeed = 4.0f;
        division->SetUnit(unit.get());
        unit->AddTail(division);
      }
      unit->SetCountry(owner);
      unit->SetLocation(First(i));
      CProvince::GetProvince(First(i))->AddUnit(unit.get());
      organisation.push_back(20.0f);
      units.push_back(std::move(unit));
    }
  }
  CVXCountry* owner = nullptr;
  std::vector<std::unique_ptr<CVXLandUnit>> units;
  std::vector<float> organisation;
};

World& TheWorld() {
  static World* world = new World;
  return *world;
}

void UnitHour_Routine(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    for (auto& unit : world.units) {
      CVXTimeEvent hour(_CVXEVT_TIMER_HOUR_, unit->GetID());
      benchmark::DoNotOptimize(unit->Update(&hour));
    }
    gEventScheduler.Erase();
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(UnitHour_Routine);

void UnitHour_BaselineFieldLoop(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    for (float& value : world.organisation) value = std::min(60.0f, value + 0.5f);
    benchmark::DoNotOptimize(world.organisation.data());
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(UnitHour_BaselineFieldLoop);

// A unit freed in a world whose caches were filled by other work: its search of every province's
// lists, beside a plain walk reading as many pointers out of a table the same size as the map.
void EvictCaches() {
  static std::vector<char> other(48 << 20);
  for (size_t at = 0; at < other.size(); at += 64) other[at] = static_cast<char>(other[at] + 1);
  benchmark::DoNotOptimize(other.data());
}

void UnitFreed_SearchOfTheMap(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    state.PauseTiming();
    auto* unit = new CVXLandUnit(world.owner);
    unit->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    // First in its country's list, which it leaves at once: the search of the map is measured.
    world.owner->GetUnits().AddHead(unit);
    EvictCaches();
    state.ResumeTiming();
    delete unit;
  }
}
BENCHMARK(UnitFreed_SearchOfTheMap)->Iterations(300);

void UnitFreed_BaselinePointerTable(benchmark::State& state) {
  // One pointer for each province's list and battles, as far apart as the provinces are.
  constexpr size_t kStride = sizeof(CProvince) / sizeof(void*);
  std::vector<void*> table(MAP_PROVINCE_SLOTS * kStride, nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    EvictCaches();
    state.ResumeTiming();
    size_t found = 0;
    for (size_t at = 0; at < table.size(); at += kStride) found += table[at] != nullptr;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(UnitFreed_BaselinePointerTable)->Iterations(300);

void UnitMoves_EnterProvince(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    for (int i = 0; i < kUnits; ++i) {
      CVXLandUnit& unit = *world.units[i];
      unit.previousProvince = unit.GetLocation();
      unit.SetInProvince(unit.GetLocation() == First(i) ? Second(i) : First(i));
    }
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(UnitMoves_EnterProvince);

void UnitMoves_BaselineVectors(benchmark::State& state) {
  World& world = TheWorld();
  // The same provinces as vectors of pointers: a step erases the unit from one and appends it
  // to the other.
  std::vector<std::vector<CVXUnit*>> provinces(2 * kPairs + 1);
  std::vector<int> at(kUnits);
  for (int i = 0; i < kUnits; ++i) {
    at[i] = First(i);
    provinces[at[i]].push_back(world.units[i].get());
  }
  for (auto _ : state) {
    for (int i = 0; i < kUnits; ++i) {
      CVXUnit* unit = world.units[i].get();
      auto& from = provinces[at[i]];
      from.erase(std::remove(from.begin(), from.end(), unit), from.end());
      at[i] = at[i] == First(i) ? Second(i) : First(i);
      provinces[at[i]].push_back(unit);
    }
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(UnitMoves_BaselineVectors);

}  // namespace
