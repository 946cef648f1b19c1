// A year of war between two computer-run naval powers of the generated 1936 world that share a
// border: the king hands the scenario's fleets and air units to the admiral and the air marshal,
// their air units fly missions that end in air battles or bombardments, their fleets put to sea,
// and a naval battle is fought or a convoy attacked. What lasts only hours is looked at hourly.
#include <gtest/gtest.h>

#include <set>

#include "ai/AIAgent.h"
#include "combat/Combat.h"
#include "combat/CombatKinds.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "politics/Convoy.h"
#include "tools/runner/Runner.h"

namespace {

constexpr int kValmont = 2;  // FRA, a navy on two seas
constexpr int kKaldor = 3;   // GER, its neighbour over land and across the narrow seas

struct WarSeen {
  int airBattles = 0;                 // air-unit hours in an air battle
  int bombardments = 0;               // air-unit hours in a bombardment
  int fleetsAtSea = 0;                // fleet hours on a sea province
  int navalBattles = 0;               // fleet hours in a naval battle
  int convoyLosses = 0;               // transports the two lost from their convoys
  std::set<uint32_t> scenarioForces;  // the fleets and air units of the two at the start
  int heldBySeaAndAir = 0;  // unit hours of those held by a computer agent other than the king
};

int Transports(CVXCountry& country) {
  int transports = 0;
  for (auto it = country.m_Convoys.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) transports += it.Get()->m_Transports;
  return transports;
}

void Look(int id, WarSeen& seen) {
  CVXCountry* country = CVXCountry::Get(id);
  if (country == nullptr) return;
  for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (seen.scenarioForces.count(unit->GetID().number) != 0 && unit->agent != nullptr &&
        !unit->agent->IsKing())
      ++seen.heldBySeaAndAir;
    if (unit->isAirUnit()) {
      if (unit->bombardment != nullptr) ++seen.bombardments;
      for (auto c = unit->combats.Head(); !c.IsNone(); c = c.Next())
        if (c.Get()->GetKind() == COMBAT_AIR) ++seen.airBattles;
    }
    if (unit->isNavalUnit()) {
      if (const CProvince* at = unit->GetProvince(); at != nullptr && at->IsWater())
        ++seen.fleetsAtSea;
      for (auto c = unit->combats.Head(); !c.IsNone(); c = c.Next())
        if (c.Get()->GetKind() == COMBAT_NAVAL) ++seen.navalBattles;
    }
  }
}

}  // namespace

TEST(SeaAirWar, TwoComputerNavalPowersFlyAirMissionsPutToSeaAndFightAtSeaWithinAYear) {
  runner::Options options;
  options.days = 360;
  options.seed = 11;
  WarSeen seen;
  bool atWar = false;
  options.onHour = [&] {
    if (!atWar) return;
    for (int id : {kValmont, kKaldor}) Look(id, seen);
  };
  int lastTransports = 0;
  auto transports = [] {
    int sum = 0;
    for (int id : {kValmont, kKaldor})
      if (CVXCountry* c = CVXCountry::Get(id)) sum += Transports(*c);
    return sum;
  };
  const runner::Result result = runner::Run(
      options,
      [&](const runner::DayReport&) {
        CVXCountry* valmont = CVXCountry::Get(kValmont);
        if (valmont != nullptr && valmont->AmIAtWarWith(kKaldor)) atWar = true;
        // Transports fall when a convoy is attacked; they rise when the country builds more.
        const int now = transports();
        if (now < lastTransports) seen.convoyLosses += lastTransports - now;
        lastTransports = now;
      },
      [&](const runner::Result&) {
        CVXCountry* valmont = CVXCountry::Get(kValmont);
        ASSERT_NE(valmont, nullptr);
        ASSERT_NE(CVXCountry::Get(kKaldor), nullptr);
        EXPECT_TRUE(valmont->IsAI());
        EXPECT_TRUE(CVXCountry::Get(kKaldor)->IsAI());
        for (int id : {kValmont, kKaldor})
          for (auto it = CVXCountry::Get(id)->GetUnits().Head(); !it.IsNone(); it = it.Next())
            if (!it.Get()->isLandUnit()) seen.scenarioForces.insert(it.Get()->GetID().number);
        valmont->DeclareWar(kKaldor);
        atWar = valmont->AmIAtWarWith(kKaldor);
        lastTransports = transports();
      });
  ASSERT_TRUE(result.loaded) << result.loadError;
  EXPECT_EQ(result.days, 360);
  EXPECT_TRUE(atWar);
  EXPECT_GT(seen.heldBySeaAndAir, 0) << "the admiral and the air marshal hold none of them";
  EXPECT_GT(seen.airBattles + seen.bombardments, 0);
  EXPECT_GT(seen.fleetsAtSea, 0);
  EXPECT_GT(seen.navalBattles + seen.convoyLosses, 0)
      << "air battles " << seen.airBattles << ", bombardments " << seen.bombardments
      << ", fleet days at sea " << seen.fleetsAtSea;
}
