// Bombardments: their phases, the province's anti-aircraft fire, the damage to installations and
// resources, the summary at the end, and the modifiers of the bombing planes and their targets.
#include "combat/Bombardment.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "combat/KindModifiers.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Building.h"
#include "session/EventClasses.h"

namespace {

// Copies the bit pattern instead of converting the value: 1.0f becomes 0x3F800000, not 1. A reader
// of the event's integer fields has to copy the bits back the same way.
int32_t BitsOf(float value) {
  int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

bool CarrierStrike(int kind) {
  return kind == COMBAT_NAVAL_PORT_STRIKE || kind == COMBAT_NAVAL_AIRBASE_STRIKE;
}

// The current size of the province's building of a kind; 0 for none.
float BuildingSize(const CProvince& province, int kind) {
  const CBuilding* building = province.GetBuilding(kind);
  return building->IsEmpty() ? 0.0f : building->GetCurrentSize();
}

// Damage to a building present with a size above 0, kept at most its size.
void HitBuilding(const CProvince& province, float* damage, int kind, float amount) {
  // The cap applies to the running total of the phase, not to the single hit: with a size of 2,
  // damage of 1.9 and a hit of 0.3, the total becomes 2 and not 2.2.
  const float size = BuildingSize(province, kind);
  if (!(size > 0.0f)) return;
  damage[kind] = std::min(damage[kind] + amount, size);
}

float DigInOf(const CVXUnit* unit) {
  // The cast gives null for a unit of another kind, which then counts as not dug in.
  const auto* army = dynamic_cast<const CVXLandUnit*>(unit);
  return army ? army->digIn : 0.0f;
}

// The terrain step of the bombing planes: W ×= 1 + the attack percentage of the terrain.
void ApplyTerrain(SModifierRun& run, const CVXCountry* country, const CDivision& wing,
                  int terrain) {
  // Neither variable has a starting value. Each terrain case sets both, and the default returns
  // before they are read, so a new case must set both as well.
  int row;
  BattleModifier modifier;
  bool flag = true;
  float base = 0.0f;
  switch (terrain) {
    case TERRAIN_JUNGLE: row = UM_JUNGLE_ATTACK, modifier = BM_JUNGLE; break;
    case TERRAIN_FOREST: row = UM_FOREST_ATTACK, modifier = BM_FOREST; break;
    case TERRAIN_MARSH: row = UM_SWAMP_ATTACK, modifier = BM_MARSH; break;
    case TERRAIN_MOUNTAIN: row = UM_MOUNTAIN_ATTACK, modifier = BM_MOUNTAIN; break;
    case TERRAIN_DESERT: row = UM_DESERT_ATTACK, modifier = BM_DESERT, flag = false; break;
    case TERRAIN_URBAN:
      row = UM_URBAN_ATTACK, modifier = BM_URBAN;
      // A city costs a wing that is not soft a further 0.5: with a percentage of 0.1, p is -0.4
      // and W is multiplied by 0.6, where a soft wing gets 1.1.
      base = wing.IsSoft() ? 0.0f : -0.5f;
      break;
    case TERRAIN_HILLS: row = UM_HILL_ATTACK, modifier = BM_HILLS; break;
    default: return;
  }
  const float p = UnitPercent(country, wing.type, row) + base;
  run.W *= 1.0f + p;
  if (flag)
    run.Note(modifier, p);
  else
    run.Record(modifier, p);
}

}  // namespace

// ---- Damage ----

void SBombardDamage::Add(const SBombardDamage& other) {
  // A plain sum without caps; DamageBuildings limits the infrastructure total itself after the
  // call.
  for (int kind = 0; kind < PROJECT_COUNT; ++kind) buildings[kind] += other.buildings[kind];
  oil += other.oil;
  rare += other.rare;
  energy += other.energy;
  metal += other.metal;
}

void SBombardDamage::Write(CVXBombardData& data, int country, bool summary) const {
  // Energy is the one damage that travels as a float; the rest go as bit patterns in integer
  // fields. Whoever reads the block must use the same pairing: val2 rare materials, val3 metal,
  // val4 oil.
  data.val1 = country;
  data.val2 = BitsOf(rare);
  data.f = energy;
  data.val3 = BitsOf(metal);
  data.val4 = BitsOf(oil);
  for (int kind = 0; kind < PROJECT_COUNT; ++kind) data.buildings[kind] = BitsOf(buildings[kind]);
  data.atEnd = summary ? 1 : 0;
}

// ---- The battle ----

CVXBombardment::CVXBombardment(CProvince& province, const DynamicID& id, int kind)
    : CVXSoundCombat(province, id, new CVXBombardingPlanes, new CVXGroundTargets, kind) {}

bool CVXBombardment::HasBuildingDamage() {
  // Decides both whether a phase runs DamageBuildings and whether EndCombat may send a summary.
  // CVXStrategicBombardment overrides it to answer true.
  return (m_Kind == COMBAT_NAVAL_BOMBER || m_Kind == COMBAT_NAVAL_PORT_STRIKE) &&
         !m_pProvince->IsWater();
}

void CVXBombardment::FireAAGuns(int volleys, bool carriers) {
  CList<CDivision*> wings;
  for (auto u = m_pAttacker->GetUnits()->Head(); !u.IsNone(); u = u.Next())
    for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next())
      if (!carriers || d.Get()->type == DIV_CARRIER) wings.AddTail(d.Get());
  // The target list is gathered once and losses are settled after the last volley, so every volley
  // is given the same wings.
  for (int volley = 0; volley < volleys; ++volley)
    m_pProvince->FireAAGuns(&wings, CarrierStrike(m_Kind));
  m_pAttacker->TakeLosses();
}

void CVXBombardment::ExecuteCombatPhase() {
  // Modifiers are worked out afresh before anything fires, because the gun fire, the building
  // damage and the exchange of fire below come after them in the same phase.
  CalculateModifiers();
  // The count is raised before the test, so phases 1 to 5 run in full and the sixth call just ends
  // the battle.
  if (++m_PhaseCount > 5) {
    EndCombat();
    return;
  }
  if (m_pProvince->GetAAGuns() > 0.0f) {
    const bool twice = m_Kind == COMBAT_NAVAL_BOMBER || m_Kind == COMBAT_NAVAL_PORT_STRIKE;
    // The guns fire first and FireAAGuns settles the attackers' losses at once, so the bombing
    // below is done by what the guns have left.
    FireAAGuns(twice ? 2 : 1, CarrierStrike(m_Kind));
  }
  if (HasBuildingDamage()) DamageBuildings();
  // Both sides fire before either takes losses, so the defender answers with the strength it had
  // before this exchange.
  m_pAttacker->FireAt(*m_pDefender);
  m_pDefender->FireAt(*m_pAttacker);
  m_pAttacker->TakeLosses();
  m_pDefender->TakeLosses();
  // The battle goes on only because each phase schedules the next one; a path out of here that
  // neither ends nor schedules would leave it standing still.
  if (TerminationCheck())
    EndCombat();
  else
    ScheduleNextPhase();
}

void CVXBombardment::DamageBuildings() {
  // The province is only read here. The rolls gather in a local SBombardDamage, and the caps
  // compare against the province as it stood when the phase began; the damage itself leaves as an
  // event.
  const CProvince& province = *m_pProvince;
  SBombardDamage phase;
  // Index r pairs an output with its damage counter, so both arrays must keep the same order: oil,
  // rare materials, metal, energy. It is also the order in which one hit spills from resource to
  // resource.
  const float resources[4] = {province.GetOutput(0), province.GetOutput(1), province.GetOutput(3),
                              province.GetOutput(2)};
  float* resourceDamage[4] = {&phase.oil, &phase.rare, &phase.metal, &phase.energy};
  const float ic = province.GetCurrentIC();
  const float infrastructure = province.GetInfrastructure();

  for (auto u = m_pAttacker->GetUnits()->Head(); !u.IsNone(); u = u.Next()) {
    CVXUnit* unit = u.Get();
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
      CDivision* division = d.Get();
      VLTMissionType mission = unit->GetMission().type;
      // A naval division in a unit without a mission counts as striking the port; otherwise its
      // rolls would fall to the default case and do nothing.
      if (division->IsNaval() && mission == MISSION_NONE) mission = MISSION_NAVAL_PORT_STRIKE;
      float strength;
      if (auto* wing = dynamic_cast<CAirDivision*>(division)) {
        // Against ports the two attack values count half each: strategic 40 and naval 60 give a
        // strength of 50.
        strength = mission == MISSION_PORT_STRIKE || mission == MISSION_NAVAL_PORT_STRIKE
                       ? wing->GetStrategicAttack() * 0.5f + wing->GetNavalAttack() * 0.5f
                       : wing->GetStrategicAttack();
      } else {
        strength = division->GetAirAttack();
      }
      // The fraction is cut off: a strength of 7 with a modifier of 0.5 gives 3 rolls, and a
      // product below 1 gives none.
      const int rolls = static_cast<int>(strength * division->m_AttackModifier);
      for (int roll = 0; roll < rolls; ++roll) {
        // One of 0.01, 0.02 or 0.03, drawn anew for each roll; it scales the CombatValue of
        // whatever is hit.
        const float p = static_cast<float>(vxrand() % 3 + 1) * 0.01f;
        switch (mission) {
          case MISSION_STRATEGIC_BOMBARDMENT:
            // The values 0 to 50 are 51 out of 100, so slightly more than half of the rolls go for
            // resources and the others for industry.
            if (vxrand() % 100 <= 50) {
              float damage = CombatValue(51) * p;
              for (int r = 0; r < 4; ++r) {
                float& counted = *resourceDamage[r];
                if (!(resources[r] > counted) || !(damage > 0.0f)) continue;
                // A hit fills one resource and passes the rest on. With an output of 5.5 and 4.2
                // already counted, whole is 1: damage of 1.5 brings the counter to 5.5 and hands
                // 0.5 to the next resource, while damage of 0.8 brings it to 5.0 and leaves -0.2,
                // which makes the remaining turns skip.
                const float whole = std::trunc(resources[r] - counted);
                if (damage > whole)
                  counted = resources[r];
                else
                  counted += damage;
                damage -= whole;
              }
            } else if (ic > phase.buildings[PROJECT_INDUSTRY]) {
              // Industry damage in a phase stops at the province's current IC, and once it is
              // reached further rolls here do nothing.
              phase.buildings[PROJECT_INDUSTRY] =
                  std::min(phase.buildings[PROJECT_INDUSTRY] + CombatValue(50) * p, ic);
            }
            break;
          case MISSION_LOGISTICAL_STRIKE: {
            float& damage = phase.buildings[PROJECT_INFRASTRUCTURE];
            // The hit is proportional to the present infrastructure and leaves at least 0.01 of it
            // within the phase: at 0.5 the damage stops at 0.49.
            if (infrastructure - damage > 0.01f)
              damage =
                  std::min(damage + CombatValue(49) * p * infrastructure, infrastructure - 0.01f);
            break;
          }
          case MISSION_INSTALLATION_STRIKE:
            // One roll hits the four installations together, each with its own CombatValue;
            // HitBuilding passes over those that are absent or at size 0.
            HitBuilding(province, phase.buildings, PROJECT_ANTI_AIR, CombatValue(45) * p);
            HitBuilding(province, phase.buildings, PROJECT_ROCKET_TEST_SITE, CombatValue(46) * p);
            HitBuilding(province, phase.buildings, PROJECT_RADAR, CombatValue(48) * p);
            HitBuilding(province, phase.buildings, PROJECT_NUCLEAR_REACTOR, CombatValue(47) * p);
            break;
          case MISSION_PORT_STRIKE:
          case MISSION_SHORE_BOMBARDMENT:
          case MISSION_NAVAL_PORT_STRIKE:
            HitBuilding(province, phase.buildings, PROJECT_NAVAL_BASE, CombatValue(43) * p);
            break;
          case MISSION_RUNWAY_CRATERING:
          case MISSION_NAVAL_AIRBASE_STRIKE:
            HitBuilding(province, phase.buildings, PROJECT_AIR_BASE, CombatValue(44) * p);
            break;
          default: break;
        }
      }
    }
  }
  auto* event = new CVXBombardEvent(_CVXEVT_BOMBARD_DAMAGE_,
                                    CVXID(ID_PROVINCE, static_cast<uint32_t>(m_ProvinceID)));
  // The event goes out even when no roll did damage, since nothing here tests for an empty phase.
  phase.Write(*event->GetBlock(), m_pAttacker->GetLeaderCountryID(), false);
  PostGlobalEvent(event);
  m_Totals.Add(phase);
  // The caps above hold within one phase, but the sum over phases can pass them: three phases of
  // 0.4 would give 1.2, which is kept at 1. The other totals stay plain sums.
  m_Totals.buildings[PROJECT_INFRASTRUCTURE] =
      std::min(m_Totals.buildings[PROJECT_INFRASTRUCTURE], 1.0f);
}

void CVXBombardment::EndCombat() {
  bool summary = true;
  // Read before the base class ends the battle, like the nuke flag and the leader's country below;
  // all three are needed to decide on the summary or to fill it.
  const bool navalBase = BuildingSize(*m_pProvince, PROJECT_NAVAL_BASE) > 0.0f;
  for (auto u = m_pAttacker->GetUnits()->Head(); !u.IsNone(); u = u.Next()) {
    CVXUnit* unit = u.Get();
    // A carrier strike costs each carrier division 10 organisation. It is only queued here, so the
    // TakeLosses call after the loop must come before the battle is closed.
    if (CarrierStrike(m_Kind))
      for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
        if (d.Get()->type == DIV_CARRIER) d.Get()->m_PendingOrgLoss += 10.0f;
    const VLTMissionType mission = unit->GetMission().type;
    // One unit on a port strike is enough to drop the summary for the whole battle when the
    // province has no naval base with a size above 0.
    if ((mission == MISSION_PORT_STRIKE || mission == MISSION_NAVAL_PORT_STRIKE) && !navalBase)
      summary = false;
  }
  m_pAttacker->TakeLosses();
  const bool nukes = m_pAttacker->HasNukes();
  const int country = m_pAttacker->GetLeaderCountryID();
  CVXCombat::EndCombat();
  if (nukes || !HasBuildingDamage() || !summary) return;
  auto* event = new CVXBombardEvent(_CVXEVT_BOMBARD_DAMAGE_,
                                    CVXID(ID_PROVINCE, static_cast<uint32_t>(m_ProvinceID)));
  m_Totals.Write(*event->GetBlock(), country, true);
  PostGlobalEvent(event);
}

// ---- Modifiers ----

float CVXBombardingPlanes::AirBattlePenalty(const CVXUnit& unit) {
  float a = 0.0f, sumA = 0.0f, sumB = 0.0f;
  for (auto it = unit.combats.Head(); !it.IsNone(); it = it.Next()) {
    CVXCombat* battle = it.Get();
    if (battle->GetKind() == COMBAT_AIR) {
      sumA += battle->GetAttacker()->GetCurrentStrength();
      sumB += battle->GetDefender()->GetCurrentStrength();
    }
    // Worked out again after every battle of the unit, so the last pass, with the full sums, gives
    // the result. Battles of other kinds add nothing to the sums but still bring the value up to
    // 0.01 + 0.1 × 1 / 1 = 0.11. Sums of 300 and 150 give 0.21. The floor of 1 keeps the divisor
    // away from 0.
    a = 0.01f + 0.1f * std::max(1.0f, sumA) / std::max(1.0f, sumB);
  }
  return a;
}

void CVXBombardingPlanes::CalculateModifiers(CVXUnit* unit, CVXCombatant& targets) {
  CVXCombat& battle = *m_pCombat;
  CProvince& province = battle.GetProvince();
  float dig = 0.0f;
  int divisions = 0;
  if (CVXUnitList* ground = targets.GetUnits())
    for (auto u = ground->Head(); !u.IsNone(); u = u.Next())
      if (u.Get()->isLandUnit()) {
        // Dig-in is weighted by unit size: a unit of 3 divisions dug in at 4 and a unit of 1 at 0
        // give D = 12 / 4 = 3, and the planes' M is later multiplied by 1 - 0.09 = 0.91.
        dig += DigInOf(u.Get()) * static_cast<float>(u.Get()->GetSize());
        divisions += u.Get()->GetSize();
      }
  // Without land units under attack D stays 0, which avoids dividing by zero and skips the dig-in
  // step.
  const float D = divisions > 0 ? dig / static_cast<float>(divisions) : 0.0f;
  const float a = AirBattlePenalty(*unit);
  const int weather = ProvinceWeather(province);
  const bool night = province.IsNight();
  CVXLeader* commander = unit->GetCommander();
  const bool within = WithinCommand(*unit);
  const int kind = battle.GetKind();
  const int z = m_AirUnits.GetTotalSize();

  for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
    CDivision* wing = d.Get();
    const CVXCountry* country = wing->GetCountry() ? wing->GetCountry() : unit->GetCountry();
    SModifierRun run(battle, *wing);
    // The flag is fixed because this class is built as the attacking side.
    ApplyWeather(run, country, wing->type, weather, true);
    if (night) {
      const float w = UnitPercent(country, wing->type, UM_NIGHT_ATTACK);
      // W is assigned, not multiplied, so this step must stay ahead of ApplyTerrain, which
      // multiplies into W.
      run.W = 1.0f + w;
      run.Note(BM_NIGHT_MODIFIER, w);
      if (within && commander->HasTrait(TRAIT_NIGHT_FLYER)) {
        run.W *= 1.2f;
        run.Record(BM_NIGHT_FLYER, 0.2f);
      }
    }
    ApplyTerrain(run, country, *wing, province.GetTerrain());
    const float efficiency = unit->GetMissionEfficiencyModInCombat(&battle);
    if (efficiency != 0.0f) {
      run.Scale(efficiency);
      run.Record(BM_MISSION_EFFICIENCY, efficiency);
    }
    if (a != 0.0f) {
      run.M *= 1.0f - a;
      run.Record(BM_AIRCOMBAT, -a);
    }
    if (D != 0.0f) {
      run.M *= 1.0f - 0.03f * D;
      run.Note(BM_DUGIN_MODIFIER, -0.03f * D);
    }
    if (wing->experience > 0.0f) {
      const float m = CombatValue(42) * wing->experience / 100.0f;
      run.Scale(m);
      run.Note(BM_EXPERIENCE, m);
    }
    if (within) {
      const float m = static_cast<float>(commander->skill) * 0.02f;
      run.M += m;
      run.Note(BM_LEADER_BONUS, m);
      // The battle has a single kind, so at most one of the three pairs can hold and the factor
      // 1.1 is applied once at most. It goes into M without a Note or Record.
      if ((kind == COMBAT_NAVAL_BOMBER && commander->HasTrait(TRAIT_FLEET_DESTROYER)) ||
          (kind == COMBAT_STRATEGIC_BOMBER && commander->HasTrait(TRAIT_CARPET_BOMBER)) ||
          (kind == COMBAT_TACTICAL_BOMBER && commander->HasTrait(TRAIT_TANK_BUSTER)))
        run.M *= 1.1f;
    }
    ApplyDissentAndDifficulty(run, country);
    if (++m_DivisionTotal > m_CommandCapacity) {
      run.Scale(CombatValue(14));
      run.Note(BM_DIVISION_PENALTY, CombatValue(14));
    }
    ApplyStacking(run, z, 24, -0.74f, 0.26f);
    run.Finish();
  }
}

void CVXGroundTargets::CalculateModifiers(CVXUnit* unit, CVXCombatant&) {
  CVXCombat& battle = *m_pCombat;
  CProvince& province = battle.GetProvince();
  const CVXCountry* owner = unit->GetCountry();
  // Two stacking counts are kept: n holds the divisions of this unit's country on the side,
  // transports left out, and z the size of the whole side. Naval divisions are judged by n and the
  // others by z.
  int n = 0;
  for (auto u = m_Units.Head(); !u.IsNone(); u = u.Next())
    if (u.Get()->GetCountry() == owner)
      for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next())
        if (d.Get()->type != DIV_TRANSPORT) ++n;
  const int z = m_Units.GetTotalSize();
  const bool night = province.IsNight();
  const CVXCountry* controller = province.GetController();
  const CVXCountry* original = unit->GetOriginalOwner();

  for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
    CDivision* division = d.Get();
    const CVXCountry* country = division->GetCountry() ? division->GetCountry() : owner;
    SModifierRun run(battle, *division);
    if (controller != nullptr) {
      // The fort percentage counts in whole hundreds only.
      const int q = UnitValue(original, division->type, UM_FORT_ATTACK) / 100;
      // With q at 0 and an efficiency of 1, a fortress level of 6 gives f = 6 × 0.5 / 10 = 0.3 and
      // M becomes 1.3. With q at 1 the fortress counts for nothing.
      const float f = province.GetLandFortressLevel() * 0.5f / 10.0f * controller->m_LandFortEff *
                      static_cast<float>(1 - q);
      // M is assigned here, so the fort step has to come before the steps that scale M; placed
      // later it would wipe out their work.
      run.M = 1.0f + f;
      run.Record(BM_FORT_MODIFIER, f);
    }
    if (night) {
      const float w = UnitPercent(country, division->type, UM_NIGHT_ATTACK);
      run.W = 1.0f + w;
      run.Note(BM_NIGHT_MODIFIER, w);
    }
    if (division->experience > 0.0f) {
      const float m = CombatValue(42) * division->experience / 100.0f;
      run.Scale(m);
      run.Note(BM_EXPERIENCE, m);
    }
    if (division->HasNoSupply()) {
      run.Scale(CombatValue(21));
      run.Note(BM_LACK_OF_SUPPLIES, CombatValue(21));
    }
    if (division->IsNaval())
      ApplyStacking(run, n, 25, -0.75f, 0.25f);
    else
      ApplyStacking(run, z, 24, -0.74f, 0.26f);
    const float efficiency = unit->GetMissionEfficiencyModInCombat(&battle);
    if (efficiency != 0.0f) {
      run.Scale(efficiency);
      run.Record(BM_MISSION_EFFICIENCY, efficiency);
    }
    const float difficulty = CombatDifficulty(country);
    run.Scale(difficulty);
    if (difficulty != 0.0f) run.Record(BM_DIFFICULTY, difficulty);
    run.Finish();
  }
}
