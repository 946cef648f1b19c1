// One land battle hour's fire of 50 divisions a side at each other, and one naval battle hour's
// of 20 ships a side choosing their targets, beside a plain loop over the divisions' values.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "combat/CombatKinds.h"
#include "combat/NavalCombat.h"
#include "core/Identity.h"
#include "core/Random.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/MilitaryInstall.h"
#include "military/Unit.h"
#include "session/Global.h"
#include "session/Scheduler.h"

namespace {

constexpr int kDivisions = 50;

class BenchArmy : public CVXUnit {
 public:
  int ParseFields(CVXParser&) override { return 0; }
  bool isLandUnit() const override { return true; }
  float GetMaintenanceCost() override { return 0.0f; }
  void SetTechSpriteLevel() override {}
  float GetPower() override { return 0.0f; }
  float GetInternalUnitSize() const override { return static_cast<float>(GetSize()); }
  float GetInternalTotalSize() const override { return static_cast<float>(GetSize()); }
};

// Two armies of 50 infantry divisions on the two sides of a land battle.
struct Field {
  Field() {
    InstallMilitaryLinks();
    CGameMapProvince::AllocateProvinces();
    CIdentity::TotalInit(NOID, 0);
    gGlobal.m_CombatVars[52] = 0.5f;
    gGlobal.m_CombatVars[53] = 0.5f;
    gGlobal.m_CombatVars[54] = 0.9f;
    battle = new CVXLandCombat(*CProvince::GetProvince(3), CVXDynamicObject::GetUniqueDynamicID());
    for (int side = 0; side < 2; ++side) {
      armies[side].CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
      for (int i = 0; i < kDivisions; ++i) {
        auto* d = new CLandDivision;
        d->type = DIV_INFANTRY;
        d->softness = 80.0f;
        d->softattack = 3.0f;
        d->hardattack = 1.0f;
        d->defensiveness = 4.0f;
        d->toughness = 3.0f;
        d->organisation = 60.0f;
        d->defaultorganisation = 60.0f;
        d->SetUnit(&armies[side]);
        armies[side].AddTail(d);
      }
      battle->GetSide(side == 0)->GetUnits()->AddTail(&armies[side]);
    }
  }
  // Every division's losses of the hour are dropped, as a phase ends.
  void Reset() {
    for (auto& army : armies)
      for (auto it = army.Head(); !it.IsNone(); it = it.Next()) {
        it.Get()->m_PendingStrengthLoss = 0.0f;
        it.Get()->m_PendingOrgLoss = 0.0f;
        it.Get()->m_DefenceRollsUsed = 0;
        it.Get()->m_HitList.RemoveAll();
      }
  }
  BenchArmy armies[2];
  CVXLandCombat* battle;
};

Field& TheField() {
  static Field* field = new Field;
  return *field;
}

void Combat_BattleHourFire(benchmark::State& state) {
  Field& field = TheField();
  vxsrand(1);
  for (auto _ : state) {
    field.battle->GetAttacker()->FireAt(*field.battle->GetDefender());
    field.battle->GetDefender()->FireAt(*field.battle->GetAttacker());
    benchmark::DoNotOptimize(field.armies[1].Head().Get()->m_PendingOrgLoss);
    field.Reset();
  }
}
BENCHMARK(Combat_BattleHourFire)->Unit(benchmark::kMicrosecond);

// One land phase's modifier computation for both sides: every division's list of named modifiers
// and its two multipliers.
void Combat_LandModifiers(benchmark::State& state) {
  Field& field = TheField();
  for (auto _ : state) {
    field.battle->CalculateModifiers();
    benchmark::DoNotOptimize(field.armies[0].Head().Get()->m_AttackModifier);
  }
}
BENCHMARK(Combat_LandModifiers)->Unit(benchmark::kMicrosecond);

// Its baseline: for as many divisions, a list of 25 (step, value) pairs rebuilt and multiplied
// out.
void Combat_BaselineModifierProduct(benchmark::State& state) {
  std::vector<std::vector<std::pair<int, float>>> lists(2 * kDivisions);
  for (auto _ : state) {
    float product = 1.0f;
    for (auto& list : lists) {
      list.clear();
      for (int step = 0; step < 25; ++step) {
        list.emplace_back(step, 1.0f + 0.001f * static_cast<float>(step));
        product *= list.back().second;
      }
    }
    benchmark::DoNotOptimize(product);
  }
}
BENCHMARK(Combat_BaselineModifierProduct)->Unit(benchmark::kMicrosecond);

class BenchFleet : public BenchArmy {
 public:
  bool isLandUnit() const override { return false; }
  bool isNavalUnit() const override { return true; }
};

// Two fleets of battleships, cruisers and destroyers in a sea zone, every ship in reach.
struct Sea {
  static constexpr int kShips = 20;
  Sea() {
    TheField();
    battle = new CVXNavalCombat(*CProvince::GetProvince(4), CVXDynamicObject::GetUniqueDynamicID());
    const VLTDivisionType types[] = {DIV_BATTLESHIP, DIV_HEAVY_CRUISER, DIV_DESTROYER};
    for (int side = 0; side < 2; ++side) {
      fleets[side].CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
      for (int i = 0; i < kShips; ++i) {
        auto* d = new CNavalDivision;
        d->CVXDynamicObject::Create();
        d->type = types[i % 3];
        d->seaattack = 3.0f;
        d->seadefence = 4.0f;
        d->distance = 2.0f;
        d->organisation = 60.0f;
        d->SetUnit(&fleets[side]);
        fleets[side].AddTail(d);
      }
      battle->GetSide(side == 0)->GetUnits()->AddTail(&fleets[side]);
    }
    battle->Attacker().SetPosition(0.8f);
    battle->Defender().SetPosition(0.6f);
  }
  void Reset() {
    for (auto& fleet : fleets)
      for (auto it = fleet.Head(); !it.IsNone(); it = it.Next()) {
        it.Get()->m_PendingStrengthLoss = 0.0f;
        it.Get()->m_PendingOrgLoss = 0.0f;
        it.Get()->m_DefenceRollsUsed = 0;
        it.Get()->m_HitList.RemoveAll();
      }
    gEventScheduler.EmptyExternalList();
  }
  BenchFleet fleets[2];
  CVXNavalCombat* battle;
};

void Combat_NavalHourFire(benchmark::State& state) {
  static Sea* sea = new Sea;
  vxsrand(1);
  for (auto _ : state) {
    sea->battle->Attacker().FireAt(sea->battle->Defender());
    sea->battle->Defender().FireAt(sea->battle->Attacker());
    benchmark::DoNotOptimize(sea->fleets[1].Head().Get()->m_PendingOrgLoss);
    sea->Reset();
  }
}
BENCHMARK(Combat_NavalHourFire)->Unit(benchmark::kMicrosecond);

// The baseline: every division's attack and defence read and summed once per shot it would fire.
void Combat_BaselineValueLoop(benchmark::State& state) {
  Field& field = TheField();
  std::vector<float> values;
  for (auto& army : field.armies)
    for (auto it = army.Head(); !it.IsNone(); it = it.Next()) {
      auto* d = static_cast<CLandDivision*>(it.Get());
      values.push_back(d->softattack * d->softness / 100.0f + d->hardattack);
      values.push_back(d->defensiveness);
    }
  for (auto _ : state) {
    float sum = 0.0f;
    for (float v : values) sum += v * 1.01f;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(Combat_BaselineValueLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
