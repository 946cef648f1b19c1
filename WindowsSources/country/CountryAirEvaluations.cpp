// How attractive each kind of air mission over a province is for an air force: its own sample,
// the enemy's and the province weighed by the air marshal's tolerances and desirabilities. The
// scores read the state; the naval and port strikes add the ships they find to the enemy sample.
#include <algorithm>
#include <bitset>

#include "ai/Preferences.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryEnemies.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Building.h"
#include "politics/Convoy.h"
#include "session/Rules.h"

namespace {

// Area numbers from this one upwards count as sea; the naval strike scores 0 below it.
constexpr int kFirstSeaArea = 442;
constexpr int kTerrainOcean = 8;
constexpr int kTerrainRiver = 9;
// Far below the 0.0 that stands for a mission without value, so a ground attack on a province with
// no enemy ranks behind one that is merely worthless.
constexpr float kNoTarget = -1000000.0f;

// The missions of the air marshal's block, each with a loss tolerance, a desirability and, for
// the strikes on installations, an efficiency.
enum EAirMission : int {
  AM_AIR_SUPERIORITY,
  AM_GROUND_ATTACK,
  AM_INTERDICTION,
  AM_LOGISTICAL_STRIKE,
  AM_RUNWAY_CRATERING,
  AM_STRATEGIC_STRIKE,
  AM_INSTALLATION_STRIKE,
  AM_NAVAL_STRIKE,
  AM_PORT_STRIKE,
};

// Tolerance is a divisor in the score formulas, so its default is 1 rather than 0. With
// desirability at 0, values left at their defaults give a score of zero.
struct SMissionValues {
  float tolerance = 1.0f;
  float desirability = 0.0f;
  float efficiency = 0.0f;
};

// The air marshal's block of the country's preferences: the mission's loss tolerance,
// desirability and efficiency. A country without preferences values no mission.
bool MissionValues(const CVXCountry& country, EAirMission mission, SMissionValues& v) {
  // False tells the caller to score the mission 0 without using the values. Missions that strike
  // no installation get an efficiency of 0, which their formulas don't read.
  if (country.m_pPreferences == nullptr) return false;
  const CVXAirMarshalPrefs& p = country.m_pPreferences->m_AirMarshal;
  switch (mission) {
    case AM_AIR_SUPERIORITY:
      v = {p.m_AirSuperiorityLossTolerance, p.m_AirSuperiorityDesirability, 0.0f};
      break;
    case AM_GROUND_ATTACK:
      v = {p.m_GroundAttackLossTolerance, p.m_GroundAttackDesirability, 0.0f};
      break;
    case AM_INTERDICTION:
      v = {p.m_InterdictionLossTolerance, p.m_InterdictionDesirability, 0.0f};
      break;
    case AM_LOGISTICAL_STRIKE:
      v = {p.m_LogisticalStrikeLossTolerance, p.m_LogisticalStrikeDesirability,
           p.m_LogisticalStrikeEfficiency};
      break;
    case AM_RUNWAY_CRATERING:
      v = {p.m_RunwayCrateringLossTolerance, p.m_RunwayCrateringDesirability,
           p.m_RunwayCrateringEfficiency};
      break;
    case AM_STRATEGIC_STRIKE:
      v = {p.m_StrategicStrikeTolerance, p.m_StrategicStrikeDesirability,
           p.m_StrategicStrikeEfficiency};
      break;
    case AM_INSTALLATION_STRIKE:
      v = {p.m_InstallationStrikeTolerance, p.m_InstallationStrikeDesirability,
           p.m_InstallationStrikeEfficiency};
      break;
    case AM_NAVAL_STRIKE: v = {p.m_NavalStrikeTolerance, p.m_NavalStrikeDesirability, 0.0f}; break;
    case AM_PORT_STRIKE: v = {p.m_PortStrikeTolerance, p.m_PortStrikeDesirability, 0.0f}; break;
  }
  return true;
}

// Total k (1-15) of a sample.
float T(const CAirAiSample& sample, int k) { return sample.totals[k - 1]; }

// A sample added to another by the samples' own rule.
void Add(CAirAiSample& to, const CAirAiSample& from) { to += from; }

// The air exchange: what the own fighters destroy of the enemy's air power less what the
// enemy's destroy of the own, the own losses scaled down by the tolerance.
float Exchange(const CAirAiSample& a, const CAirAiSample& b, float l) {
  // Totals are numbered from 1, so T(a, 1) reads totals[0]. With own totals 1 and 7 at 10 and 40,
  // and the enemy's at 5 and 20, a tolerance of 1 gives 200 - 200 = 0, while a tolerance of 2
  // halves the losses and gives 100.
  return T(a, 1) * T(b, 7) - T(b, 1) * T(a, 7) / l;
}

// Enmity is judged for the country named in the sample, not for the one evaluating. A province
// without a controller, or a sample whose country isn't found, counts as not hostile.
bool Hostile(const CAirAiSample& own, const CProvince& target) {
  const CVXCountry* controller = target.GetController();
  const CVXCountry* country = CVXCountry::Get(own.country);
  return controller != nullptr && country != nullptr &&
         country->IsEnemy(controller->GetCountryID());
}

// Follows the same rule as Hostile, but for the unit's owner; a unit without a country is no
// enemy.
bool EnemyOf(const CAirAiSample& own, const CVXUnit& unit) {
  const CVXCountry* country = CVXCountry::Get(own.country);
  return country != nullptr && unit.GetCountry() != nullptr &&
         country->IsEnemy(unit.GetCountry()->GetCountryID());
}

// An installation strike: the part of the installation the bombs reach, plus the air exchange.
float InstallationScore(const CAirAiSample& a, const CAirAiSample& b, const SMissionValues& v,
                        bool hostile, float installation) {
  // Over a province that isn't hostile only the air exchange counts, because there is nothing to
  // bomb.
  const float x = Exchange(a, b, v.tolerance);
  if (!hostile) return x * v.desirability;
  // The gain is capped by what is there to destroy. With efficiency 0.5 and an installation of 8,
  // a bombing total of 10 yields 5, but a total of 30 yields 8 rather than 15.
  return (std::min(installation, v.efficiency * T(a, 4)) + x) * v.desirability;
}

float ShipScore(const CAirAiSample& a, const CAirAiSample& b, const SMissionValues& v) {
  // To the air exchange this adds the gain against ships and subtracts the loss to their fire, the
  // latter divided by the tolerance. The enemy sample must already contain the ships, so both
  // callers add them first.
  return (Exchange(a, b, v.tolerance) + T(a, 5) * T(b, 11) - T(b, 6) * T(a, 8) / v.tolerance) *
         v.desirability;
}

}  // namespace

float CVXCountry::EvaluateGroundAttack(CAirAiSample& own, CAirAiSample& enemy, CProvince& target,
                                       int mission) {
  // This test precedes the preferences, so an empty province returns kNoTarget even for a country
  // that has none.
  if (EnemyPower(target.GetUnitList(), *this) <= 0.1f) return kNoTarget;
  SMissionValues v;
  if (!MissionValues(*this, static_cast<EAirMission>(mission), v)) return 0.0f;
  const float l = v.tolerance;
  // Two attack totals are each matched with their own enemy total and added to the air exchange.
  // Only the losses are divided by the tolerance, so a higher tolerance makes the same risk weigh
  // less.
  return (Exchange(own, enemy, l) + T(own, 3) * T(enemy, 9) + T(own, 2) * T(enemy, 10) -
          T(enemy, 6) * T(own, 8) / l) *
         v.desirability;
}

// Computes the part of the score that doesn't change between draws, so that
// SumAirSuperiorityCombats can reuse it for many rolls.
CVXCountry::SAirSuperiorityTerms CVXCountry::AirSuperiorityTerms(const CAirAiSample& own,
                                                                 const CAirAiSample& enemy,
                                                                 const CProvince& target) const {
  SAirSuperiorityTerms terms;
  SMissionValues v;
  if (!MissionValues(*this, AM_AIR_SUPERIORITY, v)) return terms;
  // Set only once preferences are found; AirSuperiorityScore relies on it to tell an unvalued
  // mission from one whose terms happen to be zero.
  terms.valued = true;
  terms.exchange = Exchange(own, enemy, v.tolerance) * v.desirability;
  // The guns are added outside the desirability factor: 50 guns add 0.5 however much the mission
  // is wanted.
  terms.guns = 0.01f * target.GetAAGuns();
  return terms;
}

float CVXCountry::AirSuperiorityScore(const SAirSuperiorityTerms& terms) {
  // An unvalued mission returns before the random draw, so it doesn't advance the random sequence.
  if (!terms.valued) return 0.0f;
  // The random part is a fraction smaller than one in steps of 0.01, enough to separate near-equal
  // provinces but not to outweigh a clear difference in the exchange.
  return terms.exchange + 0.01f * static_cast<float>(vxagentrand() % 100) + terms.guns;
}

float CVXCountry::EvaluateAirSuperiorityCombat(CAirAiSample& own, CAirAiSample& enemy,
                                               CProvince& target) {
  return AirSuperiorityScore(AirSuperiorityTerms(own, enemy, target));
}

float CVXCountry::SumAirSuperiorityCombats(const CAirAiSample& own, const CAirAiSample& enemy,
                                           CProvince& target, int times) {
  // The terms are read once, but each pass draws its own random number, just as separate
  // evaluations would. A count of zero or less gives 0.
  const SAirSuperiorityTerms terms = AirSuperiorityTerms(own, enemy, target);
  float sum = 0.0f;
  for (int i = 0; i < times; ++i) sum += AirSuperiorityScore(terms);
  return sum;
}

float CVXCountry::EvaluateGroundStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                             CProvince& target) {
  // Ground strike and interdiction share one formula and differ only in the tolerance and
  // desirability that the mission number selects.
  return EvaluateGroundAttack(own, enemy, target, AM_GROUND_ATTACK);
}

float CVXCountry::EvaluateInterdictionCombat(CAirAiSample& own, CAirAiSample& enemy,
                                             CProvince& target) {
  return EvaluateGroundAttack(own, enemy, target, AM_INTERDICTION);
}

float CVXCountry::EvaluateLogisticalStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                                 CProvince& target) {
  SMissionValues v;
  if (!MissionValues(*this, AM_LOGISTICAL_STRIKE, v)) return 0.0f;
  // Infrastructure is the cap on what the bombs can gain here.
  return InstallationScore(own, enemy, v, Hostile(own, target), target.GetInfrastructure());
}

float CVXCountry::EvaluateRunwayCrateringCombat(CAirAiSample& own, CAirAiSample& enemy,
                                                CProvince& target) {
  SMissionValues v;
  if (!MissionValues(*this, AM_RUNWAY_CRATERING, v)) return 0.0f;
  const CBuilding* base = target.GetAirBase();
  // Without an air base the strike is treated as not hostile, which leaves the air exchange alone
  // in the score; the size of 0 merely avoids reading a missing base.
  return InstallationScore(own, enemy, v, Hostile(own, target) && base != nullptr,
                           base ? base->GetCurrentSize() : 0.0f);
}

float CVXCountry::EvaluateStrategicStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                                CProvince& target) {
  // With production switched off, industry is no target, and the mission is worth 0 whatever the
  // preferences say.
  if (!CVXRules::_ProductionOn) return 0.0f;
  SMissionValues v;
  if (!MissionValues(*this, AM_STRATEGIC_STRIKE, v)) return 0.0f;
  return InstallationScore(own, enemy, v, Hostile(own, target), target.GetCurrentIC());
}

float CVXCountry::EvaluateInstallationStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                                   CProvince& target) {
  SMissionValues v;
  if (!MissionValues(*this, AM_INSTALLATION_STRIKE, v)) return 0.0f;
  // The anti-aircraft guns are the installation here, so they cap the gain, whereas in the air
  // superiority score they are a small bonus.
  return InstallationScore(own, enemy, v, Hostile(own, target), target.GetAAGuns());
}

float CVXCountry::EvaluateNavalStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                            CProvince& target) {
  if (target.GetArea() < kFirstSeaArea) return 0.0f;
  // The caller's enemy sample grows with each hostile ship and stays that way after the return.
  // Scoring twice with the same sample would count the ships twice.
  for (auto it = target.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit != nullptr && unit->isNavalUnit() && EnemyOf(own, *unit))
      Add(enemy, unit->GetSample());
  }
  // Preferences are looked up only after the ships have been added, so the sample has changed even
  // when the result is 0.
  SMissionValues v;
  if (!MissionValues(*this, AM_NAVAL_STRIKE, v)) return 0.0f;
  return ShipScore(own, enemy, v);
}

float CVXCountry::EvaluatePortStrikeCombat(CAirAiSample& own, CAirAiSample& enemy,
                                           CProvince& target) {
  CVXPort* port = target.GetPort();
  // A province without a port leaves the enemy sample untouched.
  if (port == nullptr) return 0.0f;
  // A port holds many ships: the own country's enemies are read once for all of them.
  if (const CVXCountry* country = CVXCountry::Get(own.country)) {
    const std::bitset<COUNTRY_COUNT> enemies = EnemiesOf(*country);
    for (auto it = port->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      const CVXCountry* owner = unit != nullptr ? unit->GetCountry() : nullptr;
      if (owner == nullptr) continue;
      const int id = owner->GetCountryID();
      // The bitset's test throws on an index outside its range, so an id beyond the country table
      // is put to IsEnemy instead.
      const bool hostile = id >= 0 && id < COUNTRY_COUNT ? enemies.test(static_cast<size_t>(id))
                                                         : country->IsEnemy(id);
      if (hostile) Add(enemy, unit->GetSample());
    }
  }
  SMissionValues v;
  if (!MissionValues(*this, AM_PORT_STRIKE, v)) return 0.0f;
  // If the sample's country wasn't found, no ships were added, and the score rests on the enemy
  // sample as it was passed in.
  return ShipScore(own, enemy, v);
}

float CVXCountry::EvaluateBombConvoysCombat(CAirAiSample& own, CAirAiSample& enemy,
                                            CProvince& target) {
  // Here enmity is asked about the evaluating country, not the one named in the sample as in the
  // naval and port strikes.
  const int self = GetCountryID();
  float transports = 0.0f;
  float escorts = 0.0f;
  int count = 0;
  for (auto it = target.GetConvoys().Head(); !it.IsNone(); it = it.Next()) {
    const CConvoy* convoy = it.Get();
    // A convoy counts only if it has an owner at war with this country and a path of at least two
    // entries.
    if (convoy == nullptr || convoy->m_pOwner == nullptr || convoy->m_Path.GetSize() < 2 ||
        !convoy->m_pOwner->IsEnemy(self))
      continue;
    transports += static_cast<float>(convoy->m_Transports);
    escorts += static_cast<float>(convoy->m_Escorts);
    ++count;
  }
  // Leaving here when nothing qualified also protects the averages below from a division by zero.
  if (count == 0) return 0.0f;
  // The score uses the average convoy, not the total: three convoys with 10, 20 and 30 transports
  // give 20, so more convoys of the same size don't raise it.
  const float t = transports / static_cast<float>(count);
  const float e = escorts / static_cast<float>(count);
  // The marshal's preferences play no part: a fixed 4500 divides the losses where other missions
  // use the tolerance, and a fixed factor replaces the desirability. A country without preferences
  // therefore still gets a score.
  return (T(own, 1) * T(enemy, 7) - T(enemy, 1) * T(own, 7) / 4500.0f +
          100.0f * std::max(T(own, 5), t) + 50.0f * std::max(T(own, 5), e) -
          e * T(own, 8) / 4500.0f) *
         10000.0f;
}

float CVXCountry::EvaluateAirSupplyCombat(CAirAiSample& own, CAirAiSample&, CProvince& target) {
  const float lift = T(own, 12);
  // The cheap refusals come first: too little lift, water below, or a controller that is neither
  // the sample's country nor allied with it.
  if (lift < 0.1f) return 0.0f;
  if (target.GetTerrain() == kTerrainOcean || target.GetTerrain() == kTerrainRiver) return 0.0f;
  const CVXCountry* controller = target.GetController();
  if (controller == nullptr) return 0.0f;
  if (controller->GetCountryID() != own.country && !controller->IsAllied(own.country)) return 0.0f;
  CVXOwnerArea* area = target.GetOwnerArea();
  CVXLandArea* land = area ? area->GetLandArea() : nullptr;
  const float need = land ? land->GetFriendlySupplyNeed() : 0.0f;
  // The need stays 0 unless both the owner area and its land area exist, so passing this test also
  // guarantees that area can be dereferenced below. The controller's home area is never supplied
  // by air.
  if (need < 0.01f || area == controller->GetHomeArea()) return 0.0f;
  const CProvince* supplier = CProvince::GetProvince(target.GetControllersOwnSupplierProvince());
  // A missing supplier province counts as an empty stock, which makes the need look most urgent.
  const float s = supplier ? supplier->GetPool(CProvince::POOL_SUPPLIES) : 0.0f;
  // An area where convoys already end is left to them.
  if (!area->GetEndingConvoys().IsEmpty()) return 0.0f;
  // Stocks above thirty times the need rule the mission out: with a need of 2, more than 60
  // supplies in the pool gives 0.
  if (s > 30.0f * need) return 0.0f;
  // Lift beyond the need earns nothing, and existing stock lowers the score. A need of 5, a lift
  // of 3 and a stock of 40 give (300 + 1000 - 40) * 10 = 12600.
  return (100.0f * std::min(need, lift) + 1000.0f - s) * 10.0f;
}
