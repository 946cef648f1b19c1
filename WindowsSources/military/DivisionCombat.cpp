// How one division fights another: shots, defence rolls, damage by the kinds of firer and target,
// a phase's losses through one event, and the strength factors that estimate a division's power.
#include <algorithm>
#include <cmath>

#include "combat/Combat.h"
#include "combat/CombatEvent.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

// Stands for "no modifier": weather and terrain lookups are compared with it, and UnitModifier
// treats it as the end of the valid rows, so a usable row runs from 0 to 44.
constexpr int kRowNone = 45;
constexpr int kRowRiverAttack = 14;
constexpr int kRowFortAttack = 16;
constexpr int kEngineerBrigade = 13;

// A whole number of events from a value: its whole part, plus one when a draw in 0-99 is below
// the fractional part in hundredths, rounded.
int WholeWithChance(float value) {
  // For 2.3 the whole part is 2 and the draws 0 to 29 add one, so 30 draws in 100 give 3 and the
  // others 2. A whole number still uses up a draw but can never gain the extra one.
  const float whole = std::floor(value);
  const int extra = vxrand() % 100 < std::lround((value - whole) * 100.0f) ? 1 : 0;
  return static_cast<int>(whole) + extra;
}

// A die of size n: 1 to n + 1.
float Die(int size) { return static_cast<float>(vxrand() % (size + 1) + 1); }

float CombatVar(int index) { return gGlobal.GetCombatVar(index); }

// Shots add to the pending losses and leave strength and organisation alone until the losses are
// applied, so what is left must be worked out by subtraction. A target stays in the fight while
// either value is above zero; both must be used up before firing at it stops.
bool HasStrengthOrOrgLeft(const CDivision* d) {
  return d->strength - d->m_PendingStrengthLoss > 0.0f ||
         d->organisation - d->m_PendingOrgLoss > 0.0f;
}

// An attack against a target of the softness: the soft and hard attacks mixed by it.
float Mixed(float soft, float hard, float softness) {
  // Softness is a percentage. With soft attack 10, hard attack 4 and softness 70 the result is 7 +
  // 1.2 = 8.2.
  return soft * softness / 100.0f + hard * (100.0f - softness) / 100.0f;
}

// The cast is unchecked, so callers must have tested IsAir() first.
float SurfaceDefence(const CDivision* air) {
  return static_cast<const CAirDivision*>(air)->surfacedefence;
}

float Softness(const CDivision* d) {
  return d->IsLand() ? static_cast<const CLandDivision*>(d)->softness : 0.0f;
}

// The cast yields null for a null unit as well as for one that isn't a land unit, so callers may
// pass a division's unit without testing it.
float DigIn(const CVXUnit* unit) {
  const auto* army = dynamic_cast<const CVXLandUnit*>(unit);
  return army ? army->digIn : 0.0f;
}

int UnitModifier(const CVXCountry* country, VLTDivisionType type, int row) {
  // The table is one flat array with a block of UNIT_MODIFIER_COUNT rows for each division type. A
  // bad type or row would read outside it, so these give 0, which leaves a percentage multiplier
  // at 1.
  if (country == nullptr || row < 0 || row >= kRowNone || type < 0 || type >= DIVISION_TYPE_COUNT)
    return 0;
  return country->m_UnitModifiers[type * UNIT_MODIFIER_COUNT + row];
}

// Runs once for each shot that lands, so one firer can be added several times. The ID is stored,
// not the pointer.
void Hit(CDivision* target, const CDivision* firer) {
  target->m_HitList.AddTail(firer->CVXDynamicObject::GetID());
}

// The organisation term of the strength factors, lowered for low organisation with the curve.
float OrganisationTerm(float org, bool curve, bool land) {
  // The curve works in steps, so the result jumps at each limit: for land, 19 gives about 2.7 and
  // 20 about 4.4. Other divisions are cut far less, 20 giving about 16.7. Land values from 35 and
  // other values from 30 pass unchanged.
  if (!curve) return org;
  if (land) {
    if (org < 5.0f) return org / 50.0f;
    if (org < 10.0f) return org / 25.0f;
    if (org < 15.0f) return org / 12.5f;
    if (org < 20.0f) return org / 7.0f;
    if (org < 25.0f) return org / 4.5f;
    if (org < 30.0f) return org * 0.5f;
    if (org < 35.0f) return org / 1.5f;
    return org;
  }
  if (org < 5.0f) return org / 5.0f;
  if (org < 10.0f) return org / 3.0f;
  if (org < 15.0f) return org * 0.5f;
  if (org < 20.0f) return org / 1.5f;
  if (org < 25.0f) return org / 1.2f;
  if (org < 30.0f) return org / 1.1f;
  return org;
}

}  // namespace

// ---- Defence rolls and losses ----

bool CDivision::AttemptHit(float defence) {
  // Defence is a stock of rolls shared by all shots at this division, since m_DefenceRollsUsed
  // carries over from call to call. The fraction is drawn anew for each shot: with defence 3.4 and
  // three rolls used, a shot still meets a roll in 40 cases of 100.
  const int rolls = WholeWithChance(defence);
  float block;
  if (rolls - m_DefenceRollsUsed >= 1) {
    if (IsLand()) {
      const CVXCountry* original = m_pUnit ? m_pUnit->GetOriginalOwner() : m_pCountry;
      const float eff = original ? original->m_GroundDefEff : 0.0f;
      block = 100.0f * eff * CombatVar(52);
    } else {
      block = 100.0f * CombatVar(53);
    }
    // Keeps at least one draw in a hundred, 99, as a hit however high the country's effectiveness
    // is.
    block = std::min(block, 99.0f);
    ++m_DefenceRollsUsed;
  } else {
    // With the rolls spent, a fixed block chance applies and no further roll is counted.
    block = 100.0f * CombatVar(54);
  }
  // True means the shot lands. A block of 80 lets the draws 80 to 99 through, a 20 percent chance.
  return static_cast<float>(vxrand() % 100) >= block;
}

void CDivision::TakeLosses(bool floor) {
  // Only the host turns pending losses into an event; elsewhere they stay as they are.
  if (!CVXGame::IsHost()) return;
  if (floor && m_PendingOrgLoss > 0.0f) {
    // The floor keeps 10 organisation, or all of it if the division has less. With organisation 30
    // and a pending loss of 25, the loss is cut to 20; with organisation 6 it is cut to 0.
    // Strength has no such floor.
    const float m = std::min(organisation, 10.0f);
    if (organisation - m_PendingOrgLoss < m) m_PendingOrgLoss = std::max(0.0f, organisation - m);
  }
  if (m_PendingStrengthLoss <= 0.0f && m_PendingOrgLoss <= 0.0f) {
    m_PendingStrengthLoss = 0.0f;
    m_PendingOrgLoss = 0.0f;
    return;
  }
  auto* event = new CVXDivisionLossesEvent(_CVXEVT_DIVISION_LOSSES_, CVXDynamicObject::GetID());
  event->GetBlock()->strength = m_PendingStrengthLoss;
  event->GetBlock()->organisation = m_PendingOrgLoss;
  // The amounts now live in the event. Clearing them before it is processed keeps the same losses
  // from being sent twice.
  m_PendingStrengthLoss = 0.0f;
  m_PendingOrgLoss = 0.0f;
  ProcessGlobalEvent(event);
}

void CDivision::ApplyLosses(float strengthLoss, float organisationLoss) {
  organisation -= organisationLoss;
  strength -= strengthLoss;
  if (IsLand() && m_pUnit != nullptr) {
    if (m_pUnit->HasSupply()) {
      CVXCountry* original = m_pUnit->GetOriginalOwner();
      const CDivisionTemplate* templ = m_pCountry ? m_pCountry->FindTemplate(type, model) : nullptr;
      // Part of the lost strength goes back as manpower to the unit's original owner, though the
      // template is looked up in the division's own country. A loss of 10 strength at template
      // manpower 10 gives 1, times the economy variable.
      if (original != nullptr && templ != nullptr)
        original->AddManPower(0.01f * strengthLoss * templ->manpower * gGlobal.GetEconomyVar(21));
    }
  }
  // The inner max keeps the upper bound from falling below zero, because std::clamp is undefined
  // when its bounds are reversed.
  organisation = std::clamp(organisation, 0.0f, std::max(0.0f, GetDefaultOrganisation()));
  strength = std::clamp(strength, 0.0f, std::max(0.0f, max_strength));
}

int CDivision::AddModifier(BattleModifier modifier, float value) {
  // The size before the insertion is the zero-based position of the new record, and that is what
  // the caller gets back.
  const int before = m_BattleModifiers.GetSize();
  auto* record = new sBattleModInfo;
  record->modifier = modifier;
  record->value = value;
  m_BattleModifiers.AddTail(record);
  return before;
}

int CDivision::GetOurSunksCount() const {
  int count = 0;
  for (auto it = gGlobal.m_SunkShips.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->sunk == CVXDynamicObject::GetID()) ++count;
  return count;
}

// ---- Land divisions ----

void CLandDivision::FireAt(float fire, float hitFactor, CDivision* target, bool attacker,
                           CVXCombat* battle) {
  if (target == nullptr) return;
  float attack = 0.0f;
  float defence = 0.0f;
  if (target->IsAir()) {
    attack = airattack;
    defence = SurfaceDefence(target);
  } else if (target->IsLand()) {
    const auto* land = static_cast<CLandDivision*>(target);
    attack = Mixed(softattack, hardattack, land->softness);
    // The flag describes the firer, so a target under attack answers with defensiveness, while an
    // attacker being shot back at answers with toughness.
    defence = attacker ? land->defensiveness : land->toughness;
  } else {
    return;
  }
  // An attack of 12.5 at fire 0.5 is 6.25: six shots, or seven in a quarter of the cases.
  const int shots = WholeWithChance(attack * fire);
  if (shots <= 0) return;
  const CCombatEvent* event = battle ? battle->GetCombatEvent() : nullptr;
  const bool soft = softness >= 50.0f;
  const bool lightTarget = target->IsAir() || Softness(target) >= 50.0f;
  for (int shot = 0; shot < shots; ++shot) {
    // Tested before each shot, because earlier hits in this loop, or from other firers, may
    // already have used the target up.
    if (!HasStrengthOrOrgLeft(target)) break;
    if (!target->AttemptHit(defence * hitFactor)) continue;
    float org, str;
    // Soft firers roll 1 to 3 for both losses. Hard firers roll the same against hard targets, but
    // against light ones 1 to 5 for organisation and 1 to 2 for strength.
    if (soft) {
      org = Die(2);
      str = Die(2);
    } else if (lightTarget) {
      org = Die(4);
      str = Die(1);
    } else {
      org = Die(2);
      str = Die(2);
    }
    if (event != nullptr) {
      str *= event->GetSTRModifier(!attacker);
      org *= event->GetORGModifier(!attacker);
    }
    const float factor = GetDamageDealingFactor();
    str *= factor;
    org *= factor;
    // A headquarters loses organisation only, unless the combat event is a breakthrough.
    if (target->type == DIV_HQ && (event == nullptr || event->GetKind() != CE_BREAKTHROUGH))
      str = 0.0f;
    // Rolls of 3 and 3 cost a land target 0.3 strength and 1.8 organisation, but an air target
    // only 0.012 and 0.3.
    if (target->IsAir()) {
      target->m_PendingStrengthLoss += str * 0.004f;
      target->m_PendingOrgLoss += org * 0.1f;
    } else {
      target->m_PendingStrengthLoss += str * 0.1f;
      target->m_PendingOrgLoss += org * 0.6f;
    }
    Hit(target, this);
  }
}

float CLandDivision::CalcStrengthFactor(bool attacking, bool curve, int provinceId, bool river) {
  const float o = OrganisationTerm(organisation, curve, true);
  // Organisation weighs three times as much as strength. With both at 100 the base is (1 + 3) *
  // 0.25 = 1.
  const float base = (0.01f * strength + 3.0f * 0.01f * o) * 0.25f;
  const float v =
      base * ((attacking ? toughness : defensiveness) + (2.0f * softattack + hardattack) / 3.0f);
  float m = 1.0f + 0.01f * experience * CombatVar(42);
  if (m_pUnit != nullptr) {
    if (!attacking) m *= 1.0f + 0.01f * DigIn(m_pUnit);
    const CVXLeader* commander = m_pUnit->GetCommander();
    // Skill counts only while the unit is within the commander's limit; skill 4 then gives a
    // factor of 1.2.
    if (m_pUnit->GetSize() <= commander->GetCommandMax())
      m *= 1.0f + 0.05f * static_cast<float>(commander->skill);
  }
  // An ID of 0 or less means no province, which skips weather, terrain and fortress. The river
  // penalty has its own flag and still applies.
  CProvince* province = provinceId > 0 ? CProvince::GetProvince(provinceId) : nullptr;
  if (province != nullptr && province->GetTerrain() != TERRAIN_OCEAN &&
      province->GetTerrain() != TERRAIN_RIVER) {
    const int weather = CVXCountry::FindWeatherModifier(province->GetWeather(), attacking);
    if (weather != kRowNone)
      m *= 1.0f + 0.01f * static_cast<float>(UnitModifier(m_pCountry, type, weather));
    const int terrain = CVXCountry::FindTerrainModifier(province->GetTerrain(), attacking);
    if (terrain != kRowNone)
      m *= 1.0f + 0.01f * static_cast<float>(UnitModifier(m_pCountry, type, terrain));
  }
  if (province != nullptr && attacking) {
    const float f = province->GetLandFortressLevel();
    if (f > 0.0f) {
      const CVXCountry* controller = province->GetController();
      const float eff = controller ? controller->m_LandFortEff : 0.0f;
      // The division's fortress modifier scales the effect down: 25 leaves three quarters of it.
      // Only a result of zero or less is used, and it is held at -0.99, so a fortress never helps
      // the attacker nor takes away more than 99 percent.
      const float x =
          CombatVar(18) * f * eff *
          (1.0f - 0.01f * static_cast<float>(UnitModifier(m_pCountry, type, kRowFortAttack)));
      if (x <= 0.0f) m *= 1.0f + std::max(x, -0.99f);
    }
  }
  if (river) {
    // The engineer trait and the engineer brigade each offset 0.2. A row of -50 with both becomes
    // -0.1, a factor of 0.9. A positive sum is ignored, so a crossing never turns into a bonus.
    float r = 0.01f * static_cast<float>(UnitModifier(m_pCountry, type, kRowRiverAttack));
    if (m_pUnit != nullptr && m_pUnit->GetCommander()->HasTrait(TRAIT_ENGINEER)) r += 0.2f;
    if (extra == kEngineerBrigade) r += 0.2f;
    if (r <= 0.0f) m *= 1.0f + r;
  }
  return std::max(m, -0.99f) * v;
}

// ---- Naval divisions ----

void CNavalDivision::FireAt(float fire, float hitFactor, CDivision* target, bool attacker,
                            CVXCombat* battle) {
  if (target == nullptr) return;
  const bool carrier = type == DIV_CARRIER;
  float attack = 0.0f;
  float defence = 0.0f;
  if (target->IsAir()) {
    attack = airattack;
    defence = SurfaceDefence(target);
  } else if (target->IsLand()) {
    attack = shorebombardment;
    defence = static_cast<CLandDivision*>(target)->defensiveness;
  } else {
    attack = target->type == DIV_SUBMARINE ? subattack : seaattack;
    // A carrier's shots at ships are met by air defence instead of sea defence.
    defence = carrier ? target->airdefence : static_cast<CNavalDivision*>(target)->seadefence;
  }
  const int shots = WholeWithChance(attack * fire);
  if (shots <= 0) return;
  const int kind = battle ? battle->GetKind() : 0;
  const bool strike = kind == COMBAT_NAVAL_PORT_STRIKE || kind == COMBAT_NAVAL_AIRBASE_STRIKE;
  // Launching the strike costs the carrier itself 5 organisation for each call that yields a shot,
  // whether or not anything lands.
  if (carrier && strike && attacker) m_PendingOrgLoss += 5.0f;
  for (int shot = 0; shot < shots; ++shot) {
    if (!HasStrengthOrOrgLeft(target)) break;
    if (!target->AttemptHit(defence * hitFactor)) continue;
    float org = static_cast<float>(vxrand() % 7 + 3);
    float str = static_cast<float>(vxrand() % 3 + 1);
    if (target->type == DIV_SUBMARINE) {
      org *= 3.0f;
      str *= 3.0f;
    }
    // The draw is made only for naval targets: one hit in ten does tenfold strength damage, on top
    // of the submarine tripling.
    if (target->IsNaval() && vxrand() % 100 < 10) str *= 10.0f;
    // In a strike the defending side's fire costs organisation only, while an attacking carrier's
    // strength damage doubles.
    if (strike) {
      if (!attacker)
        str = 0.0f;
      else if (carrier)
        str = std::floor(str * 2.0f);
    }
    if (target->IsAir()) {
      target->m_PendingStrengthLoss += str * 0.04f;
      target->m_PendingOrgLoss += org * 0.2f;
    } else {
      target->m_PendingStrengthLoss += str;
      target->m_PendingOrgLoss += org;
    }
    Hit(target, this);
  }
}

float CNavalDivision::CalcStrengthFactor(bool, bool curve, int, bool) {
  const float o = OrganisationTerm(organisation, curve, false);
  // Organisation 50 and strength 80 give 0.5 * 0.8 = 0.4 of the summed sea values. Side, province
  // and river play no part.
  return o * 0.01f * (0.01f * strength) * (seaattack + seadefence);
}

// ---- Air divisions ----

void CAirDivision::FireAt(float fire, float hitFactor, CDivision* target, bool, CVXCombat*) {
  if (target == nullptr) return;
  float attack = 0.0f;
  if (target->IsAir()) {
    attack = airattack;
  } else if (target->IsLand()) {
    attack = Mixed(softattack, hardattack, Softness(target));
    const CVXUnit* unit = target->GetUnit();
    if (unit != nullptr && unit->GetCommander()->HasTrait(TRAIT_TRICKSTER)) attack *= 0.5f;
  } else {
    attack = navalattack;
  }
  const float defence = target->airdefence;
  const int shots = WholeWithChance(attack * fire);
  if (shots <= 0) return;
  const bool submarine = target->type == DIV_SUBMARINE;
  const VLTMissionType mission = m_pUnit ? m_pUnit->GetMission().type : MISSION_NONE;
  for (int shot = 0; shot < shots; ++shot) {
    if (!HasStrengthOrOrgLeft(target)) break;
    if (submarine) {
      // Each shot must first find the submarine. Visibility 20 gives n = 40, so the draws 0 to 40
      // pass; the minimum of 2 still lets three draws in a hundred through. A miss here skips
      // AttemptHit and so uses no defence roll.
      const int n = std::max(
          2,
          static_cast<int>(std::lround(static_cast<CNavalDivision*>(target)->visibility * 2.0f)));
      if (vxrand() % 100 > n) continue;
    }
    if (!target->AttemptHit(defence * hitFactor)) continue;
    float org = static_cast<float>(vxrand() % 6 + 2);
    float str = static_cast<float>(vxrand() % 3 + 1);
    if (submarine) {
      org *= 3.0f;
      str *= 3.0f;
    } else if (target->IsNaval()) {
      org = std::floor(org * 1.5f);
      str = std::floor(str * 1.5f);
      if (vxrand() % 100 <= 9) str *= 10.0f;
    } else if (target->IsLand()) {
      // Against land a ground attack costs strength only, and other missions cost organisation
      // only.
      if (mission == MISSION_GROUND_ATTACK)
        org = 0.0f;
      else
        str = 0.0f;
    }
    const float factor = GetDamageDealingFactor();
    // Rounding down can wipe out small rolls: a strength roll of 1 with a factor of 0.9 becomes 0.
    org = std::floor(org * factor);
    str = std::floor(str * factor);
    if (target->IsAir()) {
      target->m_PendingStrengthLoss += str;
      target->m_PendingOrgLoss += org;
    } else if (target->IsLand()) {
      // Dig-in 6 gives a divisor of 3, so strength damage 3 drops to 1 and 2 drops to 0. Below 1
      // the divisor is skipped, as it would raise the damage. Organisation damage isn't reduced by
      // it.
      const float d = 0.5f * DigIn(target->GetUnit());
      if (d >= 1.0f) str = std::floor(str / d);
      target->m_PendingStrengthLoss += str * 0.25f;
      target->m_PendingOrgLoss += org * 0.25f;
    } else {
      target->m_PendingStrengthLoss += str * 0.5f;
      target->m_PendingOrgLoss += org;
    }
    Hit(target, this);
  }
}

float CAirDivision::CalcStrengthFactor(bool, bool curve, int, bool) {
  const float o = OrganisationTerm(organisation, curve, false);
  return o * 0.01f * (0.01f * strength) * (airattack + airdefence);
}
