// Naval battles: the sides' desired ranges and positions, the distance between them, the ships'
// modifiers and their choice of targets.
#include "combat/NavalCombat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ai/AI.h"
#include "ai/Admiral.h"
#include "combat/KindModifiers.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/EventClasses.h"
#include "session/Game.h"

namespace {

// Room for each target class in FireAt's fixed arrays; ships beyond it are left out of the choice
// for that phase.
constexpr int kMaxTargets = 1024;
// The classes are the values 0, 1 and 2 of GetTargetType, used directly as array indices.
constexpr int kTargetClasses = 3;

// Still a target this phase: something left of its strength or its organisation.
bool Keeps(const CDivision* d) {
  // Losses of the current phase are still pending, so they are subtracted here. A ship with no
  // strength left but some organisation remains a target; it drops out only when both are used up.
  return d->strength - d->m_PendingStrengthLoss > 0.0f ||
         d->organisation - d->m_PendingOrgLoss > 0.0f;
}

bool IsScreen(const CDivision* d) { return d->GetTargetType() == 2; }

bool HasCarriers(CVXUnitList& fleets) {
  for (auto u = fleets.Head(); !u.IsNone(); u = u.Next())
    if (u.Get()->GetDivision(DIV_CARRIER) != nullptr) return true;
  return false;
}

float SkillOf(const CVXLeader* leader) {
  return leader != nullptr ? static_cast<float>(leader->skill) : 0.0f;
}

// The minister modifier of a ship: p the chief of the navy's personality, q the chief of the
// air force's.
float MinisterModifier(int type, bool attacker, int p, int q) {
  // The two sides have separate tables, and the air chief matters only for a defending carrier,
  // where the bonuses add: p 43 and q 49 give 0.05 + 0.05 = 0.1. A personality of -1 matches
  // nothing and gives 0.
  if (attacker) {
    switch (type) {
      case DIV_BATTLESHIP: return p == 44 || p == 45 ? 0.05f : p == 47 ? -0.1f : 0.0f;
      case DIV_LIGHT_CRUISER:
      case DIV_HEAVY_CRUISER: return p == 44 || p == 45 ? 0.05f : 0.0f;
      case DIV_BATTLECRUISER: return p == 44 ? 0.05f : p == 46 ? 0.1f : p == 47 ? -0.1f : 0.0f;
      case DIV_CARRIER: return p == 44 ? -0.1f : p == 45 ? 0.1f : 0.0f;
      case DIV_SUBMARINE: return p == 46 ? 0.1f : 0.0f;
      default: return 0.0f;
    }
  }
  switch (type) {
    case DIV_LIGHT_CRUISER:
    case DIV_DESTROYER:
    case DIV_TRANSPORT: return p == 43 ? 0.05f : 0.0f;
    case DIV_CARRIER: return (p == 43 ? 0.05f : 0.0f) + (q == 49 ? 0.05f : 0.0f);
    case DIV_SUBMARINE: return p == 43 ? -0.1f : 0.0f;
    default: return 0.0f;
  }
}

// A NaN passes through unchanged, because its comparisons are all false; input that may contain
// one has to be tested before the call.
float Clamp(float value, float low, float high) { return std::min(std::max(value, low), high); }

float FloatOf(int32_t bits) {
  // The bits are copied, not converted, so a float put into an integer field by BitsOf comes back
  // exactly.
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

int32_t BitsOf(float value) {
  int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

// ---- The side ----

float CVXNavalCombatant::GetDesiredRange(float) {
  // Gathers the smallest minimum distance of four groups: c carriers with an air group, s class 2
  // ships, l ships of class 1 or 2, k the rest. Each starts at 5, so a side without countable
  // ships asks for 4.5. Transports have no say.
  float c = 5.0f, s = 5.0f, l = 5.0f, k = 5.0f;
  bool carrierGroup = false, screens = false, heavy = false;
  for (auto u = m_Fleets.Head(); !u.IsNone(); u = u.Next())
    for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next()) {
      auto* ship = dynamic_cast<CNavalDivision*>(d.Get());
      if (ship == nullptr || ship->type == DIV_TRANSPORT) continue;
      const float distance = ship->GetMinimumDistance();
      const int target = ship->GetTargetType();
      // A carrier without the air group extra does not stop here and is sorted by its target class
      // like any other ship.
      if (ship->type == DIV_CARRIER && ship->extra == EXTRA_CAG) {
        c = std::min(c, distance);
        carrierGroup = true;
        continue;
      }
      // Class 2 ships enter both s and l: s serves the hunt for submarines, l a side made up of
      // light ships only.
      if (target == 2) {
        s = std::min(s, distance);
        screens = true;
      }
      if (target == 1 || target == 2) {
        l = std::min(l, distance);
      } else {
        k = std::min(k, distance);
        heavy = true;
      }
    }
  CVXCombatant* enemy = GetEnemy();
  CVXUnitList* enemies = enemy ? enemy->GetUnits() : nullptr;
  // The order sets the priority: screens against a purely submarine enemy, then carriers, then
  // heavy ships, then the rest. The factor 0.9 puts the wish a little inside the group's distance,
  // so 2.0 becomes 1.8.
  if (enemies != nullptr && enemies->IsPureSubmarine() && screens) return s * 0.9f;
  if (carrierGroup) return c * 0.9f;
  if (heavy) return k * 0.9f;
  return l * 0.9f;
}

float CVXNavalCombatant::MeanPositioning(bool maximum) {
  float sum = 0.0f;
  int ships = 0;
  for (auto u = m_Fleets.Head(); !u.IsNone(); u = u.Next())
    for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next()) {
      const CDivision* ship = d.Get();
      const CVXCountry* country = ship->GetCountry() ? ship->GetCountry() : u.Get()->GetCountry();
      // The ship is counted before the test below, so one without a country or with an unknown
      // type enters the mean as 0. Two ships at 0.6 and one such ship give 0.4.
      ++ships;
      if (country == nullptr || ship->type < 0 || ship->type >= DIVISION_TYPE_COUNT) continue;
      sum +=
          maximum ? country->m_MaxPositioning[ship->type] : country->m_MinPositioning[ship->type];
    }
  return ships > 0 ? sum / static_cast<float>(ships) : 0.0f;
}

float CVXNavalCombatant::GetMaxPosition() { return MeanPositioning(true); }
float CVXNavalCombatant::GetMinPosition() { return MeanPositioning(false); }

// Sets the starting position from the side's minimum. Example: minimum 0.2, daylight +0.4, skill 2
// +0.2, three fleets -0.06 and a composition factor of 0.8 -0.1 make 0.64. ProgressPositioning
// moves on from this value each phase.
void CVXNavalCombatant::DeterminePositioning() {
  const float low = GetMinPosition();
  float position = low;
  if (!m_pCombat->GetProvince().IsNight()) position += 0.4f;
  if (m_pLeader != nullptr) position += static_cast<float>(m_pLeader->skill) * 10.0f * 0.01f;
  position -= 0.01f * 2.0f * static_cast<float>(m_Fleets.GetSize());
  position -= 0.5f * (1.0f - m_Fleets.GetFleetCompositionFactor());
  // The maximum is applied last, so it wins if the mean minimum should lie above it.
  m_Position = std::min(std::max(position, low), GetMaxPosition());
}

void CVXNavalCombatant::ProgressPositioning() {
  // Each phase adds half a percent, and as much again for each point of the leader's skill: skill
  // 3 gives 0.02.
  float step =
      m_pLeader != nullptr ? (static_cast<float>(m_pLeader->skill) + 1.0f) * 0.005f : 0.005f;
  // Night can turn the step negative, so that the position slips back: with skill 3 it is 0.02 -
  // 0.04 = -0.02 per phase.
  if (m_pCombat->GetProvince().IsNight()) step -= 0.04f;
  if (m_Fleets.GetSize() >= 2) step -= 0.02f * (1.0f - m_Fleets.GetFleetCompositionFactor());
  m_Position = std::min(std::max(m_Position + step, GetMinPosition()), GetMaxPosition());
}

void CVXNavalCombatant::CalculateModifiers(CVXUnit* fleet, CVXCombatant& enemy) {
  CVXCombat& battle = *m_pCombat;
  CProvince& province = battle.GetProvince();
  const CVXCountry* owner = fleet->GetCountry();
  // Counts the fighting ships of this fleet's country over all its fleets on the side, not just
  // this fleet; the stacking penalty below rests on it. Ships of other countries do not add to it.
  int n = 0;
  for (auto u = m_Fleets.Head(); !u.IsNone(); u = u.Next())
    if (u.Get()->GetCountry() == owner)
      for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next())
        if (d.Get()->type != DIV_TRANSPORT) ++n;
  const int weather = ProvinceWeather(province);
  const bool night = province.IsNight();
  CVXLeader* commander = fleet->GetCommander();
  // The commander is used only behind this flag, so each test below has to check it first.
  const bool within = WithinCommand(*fleet);
  CVXUnitList* enemies = enemy.GetUnits();
  // The country of the first enemy fleet stands for the whole enemy side in the carrier
  // comparison.
  const CVXCountry* enemyOwner =
      enemies != nullptr && !enemies->IsEmpty() ? enemies->Head().Get()->GetCountry() : nullptr;

  for (auto d = fleet->Head(); !d.IsNone(); d = d.Next()) {
    CDivision* ship = d.Get();
    // The country falls back on the fleet's owner, so a ship without its own still gets its
    // percentages and its dissent.
    const CVXCountry* country = ship->GetCountry() ? ship->GetCountry() : owner;
    const int type = ship->type;
    // A new run for each ship, so M and W start from 1 and nothing carries over from the ship
    // before.
    SModifierRun run(battle, *ship);
    ApplyWeather(run, country, type, weather, m_bAttacker);
    // Doctrine and combined arms.
    const VLTLeaderTrait doctrine =
        m_bAttacker ? TRAIT_OFFENSIVE_DOCTRINE : TRAIT_DEFENSIVE_DOCTRINE;
    if (within && commander->HasTrait(doctrine)) {
      run.Scale(0.1f);
      run.Record(m_bAttacker ? BM_OFFENSIVE_DOCTRINE : BM_DEFENSIVE_DOCTRINE, 0.1f);
    }
    const float v = CombatValue(m_bAttacker ? 10 : 11);
    if (v != 0.0f) {
      const float level = fleet->CalcCombinedArmsLevel(DIV_NONE, nullptr);
      // Exactly 1 and 2 are recognised; the second level doubles the combat value.
      if (level == 1.0f) {
        run.Scale(v);
        run.Record(BM_COMBINED_ARMS, v);
      } else if (level == 2.0f) {
        run.Scale(2.0f * v);
        run.Record(BM_BETTER_COMBINED_ARMS, 2.0f * v);
      }
    }
    if (within && type == DIV_SUBMARINE && commander->HasTrait(TRAIT_SEAWOLF)) {
      run.Scale(0.1f);
      run.Record(BM_SEAWOLF, 0.1f);
    }
    if (within && commander->HasTrait(TRAIT_SUPERIOR_TACTICIAN)) {
      run.Scale(0.1f);
      run.Record(BM_SUPERIOR_TACTITIAN, 0.1f);
    }
    if (night) {
      const float w = UnitPercent(country, type, UM_NIGHT_ATTACK);
      // Night goes into W and so lowers or raises the ship's attack only, while the weather step
      // above works on M and so on the defence as well.
      run.W = 1.0f + w;
      run.Note(BM_NIGHT_MODIFIER, w);
    }
    if (ship->experience > 0.0f) {
      // At experience 50 the ship gets half of combat value 42.
      const float m = CombatValue(42) * ship->experience / 100.0f;
      run.Scale(m);
      run.Note(BM_EXPERIENCE, m);
    }
    if (within) {
      // Two percent per point of skill: skill 5 gives 0.1.
      const float m = static_cast<float>(commander->skill) * 0.02f;
      run.Scale(m);
      run.Note(BM_LEADER_BONUS, m);
    }
    // The efficiency comes as a deviation, so 0 means no change and it can be passed to Scale as
    // it is.
    const float efficiency = fleet->GetMissionEfficiencyModInCombat(&battle);
    if (efficiency != 0.0f) {
      run.Scale(efficiency);
      run.Record(BM_MISSION_EFFICIENCY, efficiency);
    }
    const float minister = MinisterModifier(type, m_bAttacker, Personality(country, ChiefOfNavy),
                                            Personality(country, ChiefOfAir));
    if (minister != 0.0f) {
      run.Scale(minister);
      run.Record(BM_MINISTER_MODS, minister);
    }
    if (enemies != nullptr && !enemies->IsEmpty()) {
      const float own = country ? static_cast<float>(country->m_CarrierLevel) : 0.0f;
      const float theirs = enemyOwner ? static_cast<float>(enemyOwner->m_CarrierLevel) : 0.0f;
      // Each level of difference is worth 10 percent: 6 against 4 gives +0.2, and the other side
      // gets -0.2 when its turn comes. It applies to every ship, not just carriers.
      const float c = (own - theirs) / 10.0f;
      run.Scale(c);
      if (c != 0.0f) run.Note(BM_CARRIER_DOCTRINE, c);
    }
    // The count runs on through all fleets of the side, transports included. With a capacity of
    // 10, the eleventh ship and those after it pay, so the order of the fleets decides who does.
    if (++m_DivisionTotal > m_CommandCapacity) {
      run.Scale(CombatValue(15));
      run.Note(BM_DIVISION_PENALTY, CombatValue(15));
    }
    ApplyStacking(run, n, 25, -0.75f, 0.25f);
    ApplyDissentAndDifficulty(run, country);
    // Has to be the last step, because it turns M and W into the ship's final multipliers.
    run.Finish();
  }
}

// ---- Firing ----

void CVXNavalCombatant::ClearLastTarget(CDivision* ship) {
  // Without a target there is nothing to clear, and no event is sent.
  if (ship->target == NOID) return;
  auto* event = new CVXIdentityEvent(_CVXEVT_SET_LAST_TARGET_, ship->CVXDynamicObject::GetID());
  event->GetBlock()->object = NOID;
  ProcessGlobalEvent(event);
}

void CVXNavalCombatant::Shoot(CDivision* ship, CDivision* target) {
  const DynamicID& id = target->CVXDynamicObject::GetID();
  // The event goes out only when the target changes; a ship that keeps firing at the same one
  // sends none.
  if (!(ship->target == id)) {
    auto* event = new CVXIdentityEvent(_CVXEVT_SET_LAST_TARGET_, ship->CVXDynamicObject::GetID());
    event->GetBlock()->object = id;
    ProcessGlobalEvent(event);
  }
  // Uses the multipliers that CalculateModifiers left on both ships, so both sides must have been
  // calculated before either fires.
  ship->FireAt(ship->m_AttackModifier, target->m_DefenceModifier, target, m_bAttacker, m_pCombat);
}

CDivision* CVXNavalCombatant::OwnShip(const CDivision* self, int k) {
  for (auto u = m_Fleets.Head(); !u.IsNone(); u = u.Next())
    for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next()) {
      if (d.Get() == self) continue;
      // k counts the other ships only, since the shooter is skipped before the decrement. With
      // five ships in all, k from 0 to 3 finds one and 4 gives null, which the caller takes as no
      // friendly hit.
      if (k-- == 0) return d.Get();
    }
  return nullptr;
}

// Sorts the enemy's remaining ships by target class, then lets each own ship go through the same
// steps: range, keeping the last target, confusion, choice of class and a draw within it. Each
// step that settles the matter ends the ship's turn.
void CVXNavalCombatant::FireAt(CVXCombatant& enemy) {
  CVXUnitList* enemies = enemy.GetUnits();
  if (enemies == nullptr) return;
  auto* battle = dynamic_cast<CVXNavalCombat*>(m_pCombat);
  const float distance = battle ? battle->GetDistance() : 0.0f;
  CDivision* targets[kTargetClasses][kMaxTargets];
  int counts[kTargetClasses] = {};
  for (auto u = enemies->Head(); !u.IsNone(); u = u.Next())
    for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next()) {
      CDivision* ship = d.Get();
      const int target = ship->GetTargetType();
      // The class is checked before it serves as an index; a ship outside the three classes cannot
      // be chosen at random.
      if (!Keeps(ship) || target < 0 || target >= kTargetClasses) continue;
      if (counts[target] < kMaxTargets) targets[target][counts[target]++] = ship;
    }
  if (counts[0] + counts[1] + counts[2] == 0) return;

  // Positions become whole percentages to be set against random draws from 0 to 99: 0.5 gives 50.
  const int p = static_cast<int>(m_Position * 100.0f);
  const float enemyPosition = dynamic_cast<CVXNavalCombatant*>(&enemy)
                                  ? static_cast<CVXNavalCombatant&>(enemy).m_Position
                                  : 0.0f;
  const int Q = static_cast<int>(enemyPosition * 100.0f);
  const bool day = !m_pCombat->GetProvince().IsNight();

  // The side's ships in order; a ship sunk by an own shot stays in the list until losses.
  CList<CDivision*> shooters;
  for (auto u = m_Fleets.Head(); !u.IsNone(); u = u.Next())
    for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next()) shooters.AddTail(d.Get());

  for (auto it = shooters.Head(); !it.IsNone(); it = it.Next()) {
    CDivision* ship = it.Get();
    if (!ship->MayFireInCombat()) continue;
    auto* naval = dynamic_cast<CNavalDivision*>(ship);
    if (naval == nullptr || !naval->CanShootAtDistance(distance)) {
      // A ship out of range also loses its last target, so it chooses afresh once it can fire
      // again.
      ClearLastTarget(ship);
      continue;
    }
    // Keeping the last target.
    if (!(ship->target == NOID)) {
      bool anew = false;
      // Only a badly placed side drops targets by chance. With p at 5, the draws 6 to 19 do it,
      // which is 14 in 20; at 19 none does.
      if (p < 20 && vxrand() % 20 > p) anew = true;
      CDivision* last = anew ? nullptr : ship->GetLastTarget();
      if (last != nullptr) {
        bool kept;
        // A target from the ship's own country is left over from a confused shot. By day it is
        // always dropped; at night it is kept in 70 of 100 cases. Any other target is kept as long
        // as its unit is still in the enemy's list.
        if (last->GetCountry() == ship->GetCountry())
          kept = !day && vxrand() % 100 >= 30;
        else
          kept = last->GetUnit() != nullptr && enemies->Contains(last->GetUnit());
        if (kept) {
          Shoot(ship, last);
          continue;
        }
      }
    }
    // Confusion.
    if (vxrand() % 100 > p) {
      const int chance = day ? 1 : 3;
      CDivision* own = nullptr;
      if (vxrand() % 100 < chance) {
        const int size = m_Fleets.GetTotalSize();
        if (size > 0) own = OwnShip(ship, vxrand() % size);
      }
      if (own != nullptr)
        Shoot(ship, own);
      else
        ClearLastTarget(ship);
      continue;
    }
    // The class to aim at.
    int preferred = vxrand() % 100 <= Q && ship->type != DIV_CARRIER ? 2 : 0;
    int cls;
    // The preference counts only if both classes are present; otherwise the one that exists is
    // taken, and class 1 is left for when there is neither.
    if (counts[0] > 0 && counts[2] > 0)
      cls = preferred;
    else if (counts[0] > 0)
      cls = 0;
    else if (counts[2] > 0)
      cls = 2;
    else
      cls = 1;
    // Screens go for class 1 whenever there is one, whatever was chosen above.
    if (IsScreen(ship) && counts[1] > 0) cls = 1;
    // Picking in the class.
    CDivision* chosen = nullptr;
    // The limit is needed because class 1 targets can be refused again and again, for instance
    // when the shooter's attack on submarines is below 1. In the other classes the first draw is
    // accepted.
    for (int attempt = 0; attempt < 100 && counts[cls] > 0; ++attempt) {
      CDivision* target = targets[cls][vxrand() % counts[cls]];
      if (cls == 1) {
        const float detection = naval->GetSubDetectionCapability();
        // A class 1 ship without a target of its own has to be detected first: a capability of 4
        // finds it in 20 of 100 draws. One that has a target needs no detection.
        if (target->target == NOID && !(static_cast<int>(detection * 5.0f) > vxrand() % 100))
          continue;
        if (naval->GetSubAttack() < 1.0f) continue;
      }
      chosen = target;
      break;
    }
    if (chosen != nullptr)
      Shoot(ship, chosen);
    else
      ClearLastTarget(ship);
  }
}

// ---- The battle ----

CVXNavalCombat::CVXNavalCombat(CProvince& province, const DynamicID& id)
    : CVXSoundCombat(province, id, new CVXNavalCombatant(true), new CVXNavalCombatant(false),
                     COMBAT_NAVAL) {}

void CVXNavalCombat::WriteStats(CVXNavalCombatStatEventData& data, float distance, float attacker,
                                float defender) {
  // The three integer fields carry raw float bits; SetNavalData reads them back in the same order.
  data.val1 = BitsOf(distance);
  data.val2 = BitsOf(attacker);
  data.val3 = BitsOf(defender);
}

void CVXNavalCombat::SetNavalData(const CVXNavalCombatStatEventData* data) {
  if (data == nullptr) return;
  const float distance = FloatOf(data->val1);
  const float attacker = FloatOf(data->val2);
  const float defender = FloatOf(data->val3);
  // What is not a number at all is dropped; the rest is kept within the battle's bounds.
  if (std::isnan(distance) || std::isnan(attacker) || std::isnan(defender)) return;
  // Here the distance may go down to 0.01, as in MoveDistance, and not just to the 0.05 of the
  // battle's start.
  m_Distance = Clamp(distance, 0.01f, 2.0f);
  Attacker().SetPosition(Clamp(attacker, 0.0f, 1.0f));
  Defender().SetPosition(Clamp(defender, 0.0f, 1.0f));
}

void CVXNavalCombat::CombatStarted() {
  CVXCombat::CombatStarted();
  const float a = Attacker().GetDesiredRange();
  const float d = Defender().GetDesiredRange();
  // f tells how far the opening distance lies from the attacker's wish a towards the defender's
  // wish d. By default it stays close to a.
  float f = 0.05f;
  if (d > a) {
    // A defender who wants to stay further off gets his way only if one of his units detects an
    // attacking fleet; the first success ends both loops.
    bool detected = false;
    for (auto u = Defender().GetUnits()->Head(); !u.IsNone() && !detected; u = u.Next())
      for (auto e = Attacker().GetUnits()->Head(); !e.IsNone() && !detected; e = e.Next())
        if (auto* fleet = dynamic_cast<CVXNavalUnit*>(e.Get()))
          detected = u.Get()->TryDetect(fleet);
    f = detected ? 0.6f : 0.05f;
  }
  // With a 0.9 and d 1.8 a detected attacker starts at 0.9 × 0.6 + 0.9 = 1.44, an undetected one
  // at 0.945.
  float distance = (d - a) * f + a;
  if (m_pProvince->IsNight()) distance -= 0.3f;
  switch (ProvinceWeather(*m_pProvince)) {
    case WEATHER_FROZEN:
    case WEATHER_MUDDY: distance -= 0.1f; break;
    case WEATHER_RAINING: distance -= 0.2f; break;
    case WEATHER_SNOWING: distance -= 0.3f; break;
    case WEATHER_STORM:
    case WEATHER_BLIZZARD: distance -= 0.5f; break;
    default: break;
  }
  // Night and weather can take more than the whole distance, so the lower limit is needed: 0.7
  // less 0.3 and 0.5 would be negative.
  m_Distance = Clamp(distance, 0.05f, 2.0f);
  Attacker().DeterminePositioning();
  Defender().DeterminePositioning();
}

void CVXNavalCombat::MoveDistance() {
  CVXUnitList& attackers = *Attacker().GetUnits();
  CVXUnitList& defenders = *Defender().GetUnits();
  // A poorly composed side fights for a shorter range, as its wish is scaled by the composition
  // factor.
  const float a = Attacker().GetDesiredRange() * attackers.GetFleetCompositionFactor();
  const float d = Defender().GetDesiredRange() * defenders.GetFleetCompositionFactor();
  // Positive when the attacker has the edge: the difference in skill plus half the difference in
  // average speed.
  float s = SkillOf(m_pAttacker->GetLeader()) - SkillOf(m_pDefender->GetLeader()) +
            (attackers.GetAverageSpeed() - defenders.GetAverageSpeed()) * 0.5f;
  // Breaks a tie with a number from -2 to 2 taken from the date and the battle's id. It stays the
  // same all day and needs no random draw; 0 is possible and leaves the choice to the defender
  // below.
  if (s == 0.0f) {
    const CDate& now = CVXGame::GetCurrentDate();
    const int days = now.year * 360 + now.month * 30 + now.day + static_cast<int>(GetID().number);
    s = static_cast<float>(days % 5 - 2);
  }
  const float t = s * 0.02f;
  float g = 0.0f;
  // How far nine tenths of the distance still exceed both wishes. At 2.0 with wishes 0.9 and 1.2
  // it is 1.8 - 1.2 = 0.6, which speeds the approach by 0.12.
  if (m_Distance * 0.9f > a && m_Distance * 0.9f > d) g = m_Distance * 0.9f - std::max(a, d);
  float target, move;
  // With carriers on both sides, skill and speed have no effect: the fleets close at a fixed pace
  // to just under the shorter wish.
  if (HasCarriers(attackers) && HasCarriers(defenders)) {
    target = std::min(a, d) * 0.95f;
    move = 0.04f;
  } else if (t > 0.0f) {
    target = a;
    move = g * 0.2f + t;
  } else {
    target = d;
    // t is zero or negative in this branch, so subtracting it keeps the move from being negative.
    move = g * 0.2f - t;
  }
  // Moves towards the target from either side and stops on it, so a large step cannot overshoot.
  if (m_Distance > target)
    m_Distance = std::max(target, m_Distance - move);
  else
    m_Distance = std::min(target, m_Distance + move);
  m_Distance = Clamp(m_Distance, 0.01f, 2.0f);
}

void CVXNavalCombat::ExecuteCombatPhase() {
  // Distance and positions are moved before the base class runs the phase, since FireAt reads
  // both; the statistics event is filled after the moves and so carries the new values.
  MoveDistance();
  Attacker().ProgressPositioning();
  Defender().ProgressPositioning();
  auto* stats = new CVXNavalCombatStatEvent(_CVXEVT_NAVAL_COMBAT_STAT_, GetID());
  WriteStats(*stats->GetBlock(), m_Distance, Attacker().GetPosition(), Defender().GetPosition());
  PostGlobalEvent(stats);
  CVXCombat::ExecuteCombatPhase();
  CheckAIRetreat();
}

void CVXNavalCombat::CheckAIRetreat() {
  if (m_bEnded || m_pAttacker->IsRetreating() || m_pDefender->IsRetreating()) return;
  // When just one side is emptied there is no retreat to decide.
  if (m_pAttacker->IsEmptied() != m_pDefender->IsEmptied()) return;
  CVXCountry* attacker = m_pAttacker->GetLeaderCountry();
  if (attacker == nullptr || !attacker->IsAI()) return;
  // The cast relies on the IsAI test above and must stay behind it.
  if (static_cast<CVXAI*>(attacker)->IsControlled()) return;
  CAIAdmiral* admiral = CAIAdmiral::Of(attacker->GetCountryID());
  // The attacker's admiral is asked first; if he retreats, the defender's is no longer asked, so
  // the two sides do not both retreat in one check.
  if (admiral != nullptr && admiral->CheckRetreat(this)) return;
  CVXCountry* defender = m_pDefender->GetLeaderCountry();
  if (defender != nullptr && defender->IsAI())
    if (CAIAdmiral* other = CAIAdmiral::Of(defender->GetCountryID())) other->CheckRetreat(this);
}
