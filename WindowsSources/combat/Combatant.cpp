// A battle side: joining, leaders, firing, a phase's losses and the deaths they bring.
#include "combat/Combatant.h"

#include <cmath>

#include "combat/Combat.h"
#include "combat/CombatBlocks.h"
#include "combat/CombatServer.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

// Size of the target array in FireAt; enemy divisions past this number are not collected and
// cannot be shot at in that call.
constexpr int kMaxTargets = 1024;
constexpr VLTDivisionType kCarrier = static_cast<VLTDivisionType>(27);

// True while the losses already queued in this phase leave the division some strength or some
// organisation. Strength 30 with 30 pending and organisation 12 with 5 pending leaves 0 and 7, so
// it still counts; only when both reach zero do shooters look elsewhere.
bool Keeps(const CDivision* d) {
  return d->strength - d->m_PendingStrengthLoss > 0.0f ||
         d->organisation - d->m_PendingOrgLoss > 0.0f;
}

int RoundHalfAway(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

// Null until SetCombat has been called, so callers have to check the result.
CVXCombatant* CVXCombatant::GetEnemy() const {
  if (m_pCombat == nullptr) return nullptr;
  return m_bAttacker ? m_pCombat->GetDefender() : m_pCombat->GetAttacker();
}

int CVXCombatant::Kind() const { return m_pCombat ? m_pCombat->GetKind() : 0; }

bool CVXCombatant::Holds(CVXUnit* unit) {
  CVXUnitList* units = GetUnits();
  return units != nullptr && units->Contains(unit);
}

CVXCountry* CVXCombatant::GetLeaderCountry() const { return CVXCountry::Get(m_LeaderCountry); }

bool CVXCombatant::IsCarriersOnly() const {
  return m_bAttacker &&
         (Kind() == COMBAT_NAVAL_PORT_STRIKE || Kind() == COMBAT_NAVAL_AIRBASE_STRIKE);
}

// An average over the units, while GetCurrentStrength gives a total. TakeLosses relies on this:
// its two retreat thresholds are on different scales.
float CVXCombatant::GetCurrentOrganisation() {
  CVXUnitList* units = GetUnits();
  return units ? units->GetAverageOrganisation() : 0.0f;
}

float CVXCombatant::GetCurrentStrength() {
  CVXUnitList* units = GetUnits();
  return units ? units->GetTotalStrength() : 0.0f;
}

// The size only accumulates; UnitRemoved does not take it back when a unit leaves.
int CVXCombatant::UpdateTurnoverSize(CVXUnit* unit) {
  const int size = unit->GetUnitSize();
  m_TurnoverSize += size;
  return size;
}

bool CVXCombatant::IsPreviousProvince(CProvince& province) {
  CVXUnitList* units = GetUnits();
  if (units == nullptr) return false;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->previousProvince == province.GetNumber()) return true;
  return false;
}

void CVXCombatant::ChangeTag(int from, int to) {
  if (!m_Countries.Contains(from)) return;
  m_Countries.Remove(from);
  m_Countries.AddTail(to);
}

// ---- Units ----

void CVXCombatant::AddUnit(CVXUnit* unit, bool attacker) {
  // A unit offered for the other side, or to a side that keeps no unit list, is ignored without an
  // error.
  if (attacker != m_bAttacker || GetUnits() == nullptr) return;
  if (CVXCountry* owner = unit->GetCountry()) {
    const int id = owner->GetCountryID();
    if (!m_Countries.Contains(id)) m_Countries.AddTail(id);
  }
  UpdateLeader(unit->GetCommander());
  UpdateTurnoverSize(unit);
  GetUnits()->AddTail(unit);
  const DynamicID& battle = m_pCombat->GetID();
  // The unit tracks a bombardment apart from an ordinary battle, so the kind decides which pair of
  // operations is used. LeaveBattle must make the same choice, or the unit would close the wrong
  // one.
  if (CVXCombat::IsBombardmentKind(Kind()))
    unit->BombardStarted(battle, attacker);
  else
    unit->CombatStarted(battle, attacker);
}

void CVXCombatant::LeaveBattle(CVXUnit* unit) {
  const DynamicID& battle = m_pCombat->GetID();
  if (CVXCombat::IsBombardmentKind(Kind()))
    unit->BombardEnded(battle);
  else
    unit->CombatEnded(battle);
}

bool CVXCombatant::UnitRemoved(CVXUnit* unit) {
  CVXUnitList* units = GetUnits();
  // A successful removal is the gate for everything below: a second call for the same unit returns
  // false and does not make it leave the battle twice.
  if (units == nullptr || !units->Remove(unit)) return false;
  LeaveBattle(unit);
  if (units->IsEmpty()) {
    // The flag outlives this call: the enemy's TakeLosses reads it and does not retreat from a
    // side that has already emptied.
    m_bEmptied = true;
    SetLeader(nullptr);
  } else if (m_pLeader != nullptr && unit->GetCommander() == m_pLeader) {
    // The departing unit brought the leader, so a new one is chosen from those that remain. The
    // unit is already off the list here and cannot supply him again.
    SetLeader(units->GetHighestRankingLeader());
  }
  return true;
}

bool CVXCombatant::UnitDeleted(CVXUnit* unit) {
  if (CVXCountry* owner = unit->GetCountry()) owner->DeleteUnit(unit->CVXDynamicObject::GetID());
  return true;
}

// Releases the units without treating them as losses: each is unlinked first and then told to
// leave, until the list is empty. The emptied flag is not set here.
void CVXCombatant::HandleCombatEnded() {
  if (m_pLeader != nullptr) SetLeader(nullptr);
  CVXUnitList* units = GetUnits();
  if (units == nullptr) return;
  while (!units->IsEmpty()) {
    CVXUnit* unit = units->Head().Get();
    units->Remove(units->Head());
    LeaveBattle(unit);
  }
}

// Rebuilds the country list from the units still present, so countries whose units have all left
// drop out. A country with several units is entered once.
void CVXCombatant::BattleWon(CVXCombatant*) {
  m_Countries.RemoveAll();
  CVXUnitList* units = GetUnits();
  if (units == nullptr) return;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next()) {
    CVXCountry* owner = it.Get()->GetCountry();
    if (owner != nullptr && !m_Countries.Contains(owner->GetCountryID()))
      m_Countries.AddTail(owner->GetCountryID());
  }
}

// ---- Leaders ----

void CVXCombatant::UpdateLeader(CVXLeader* leader) {
  if (leader == nullptr) return;
  // A lower rank number is more senior, and a tie keeps the present leader: with rank 2 in place,
  // another 2 changes nothing, but a 1 takes over.
  if (m_pLeader != nullptr && m_pLeader->rank <= leader->rank) return;
  SetLeader(leader);
}

// Offers every unit's commander in turn under the same seniority rule. The present leader is not
// cleared first, so he stays unless someone outranks him.
void CVXCombatant::UpdateLeader() {
  CVXUnitList* units = GetUnits();
  if (units == nullptr) return;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next())
    UpdateLeader(it.Get()->GetCommander());
}

void CVXCombatant::SetLeader(CVXLeader* leader) {
  m_pLeader = leader;
  // Clearing the leader leaves the country as it was, so GetLeaderCountry still answers for a side
  // that has lost its leader or its units.
  if (leader != nullptr) m_LeaderCountry = leader->country;
  CVXCombatant* enemy = GetEnemy();
  // Bonuses are refreshed for both sides together, and only once both have a leader.
  if (m_pLeader != nullptr && enemy != nullptr && enemy->m_pLeader != nullptr) {
    CalcLeaderBonus();
    enemy->CalcLeaderBonus();
  }
}

void CVXCombatant::CalcLeaderBonus() {
  if (m_pLeader == nullptr) {
    m_AttackLeaderBonus = 0;
    m_DefenceLeaderBonus = 0;
    return;
  }
  // With a leader present, values given through SetLeaderBonuses are kept and only negative ones
  // are raised to 0: -2 becomes 0, while 3 stays 3.
  if (m_AttackLeaderBonus < 0) m_AttackLeaderBonus = 0;
  if (m_DefenceLeaderBonus < 0) m_DefenceLeaderBonus = 0;
}

void CVXCombatant::RemoveOldLeader(CVXLeader* leader) {
  // Leaders are matched by ID, not by pointer; if another leader is already in charge, nothing
  // changes.
  if (m_pLeader == nullptr || leader == nullptr || !(m_pLeader->GetID() == leader->GetID())) return;
  CVXUnitList* units = GetUnits();
  SetLeader(units ? units->GetHighestRankingLeader() : nullptr);
}

void CVXCombatant::HandleLeaderKilled(CVXLeader* leader) {
  // Only the host asks for a replacement, so one death does not bring a request from each machine.
  // The side's leader is not changed here.
  if (!CVXGame::IsHost()) return;
  CVXUnitList* units = GetUnits();
  CVXCountry* country = CVXCountry::Get(leader->country);
  if (units == nullptr || country == nullptr || !units->IsParticipating(country)) return;
  auto* event =
      new CVXRequestReplacementLeaderEvent(_CVXEVT_REQUEST_REPLACEMENT_LEADER_, LEADER_SERVER);
  event->GetBlock()->country = static_cast<uint32_t>(leader->country);
  CVXUnit* unit = leader->GetUnit();
  event->GetBlock()->unit = unit ? unit->CVXDynamicObject::GetID() : NOID;
  event->GetBlock()->leader = leader->GetID();
  PostLocalEvent(event);
}

// ---- Modifiers and fire ----

void CVXCombatant::CalculateModifiers(CVXCombatant& enemy) {
  // The first pass counts all divisions and takes the largest single command limit, not the sum.
  // Commanders with limits 3 and 6 over 8 divisions give a capacity of 6, and 8 > 6 sets the
  // penalty flag.
  m_DivisionTotal = 0;
  m_CommandCapacity = 0;
  CVXUnitList* units = GetUnits();
  if (units == nullptr) return;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next()) {
    m_DivisionTotal += it.Get()->GetSize();
    const int capacity = it.Get()->GetCommander()->GetCommandMax();
    if (capacity > m_CommandCapacity) m_CommandCapacity = capacity;
  }
  if (m_DivisionTotal > m_CommandCapacity) m_pCombat->SetModifierFlag(BM_DIVISION_PENALTY);
  // The count starts again from zero for the per-unit pass, so the total from the first pass is
  // not what GetDivisionCount returns afterwards.
  m_DivisionTotal = 0;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next()) CalculateModifiers(it.Get(), enemy);
}

void CVXCombatant::FireAt(CVXCombatant& enemy) {
  CVXUnitList* units = GetUnits();
  CVXUnitList* enemies = enemy.GetUnits();
  if (units == nullptr || enemies == nullptr) return;
  const int kind = Kind();
  const bool strike = kind == COMBAT_NAVAL_PORT_STRIKE || kind == COMBAT_NAVAL_AIRBASE_STRIKE;
  CDivision* targets[kMaxTargets];
  int count = 0;
  for (auto u = enemies->Head(); !u.IsNone() && count < kMaxTargets; u = u.Next())
    for (auto d = u.Get()->Head(); !d.IsNone() && count < kMaxTargets; d = d.Next()) {
      // In a port or airbase strike the defenders can aim only at carriers; the matching test in
      // the firing loop lets only carriers shoot for the attacker.
      if (strike && !m_bAttacker && d.Get()->type != kCarrier) continue;
      targets[count++] = d.Get();
    }
  // Also protects the random choice, which takes a remainder by count.
  if (count == 0) return;

  // Redraws up to five times to avoid divisions already doomed this phase, then settles for the
  // last draw. It therefore always yields a target, even when all of them are doomed.
  auto randomChoice = [&]() {
    CDivision* target = nullptr;
    for (int draw = 0; draw < 5; ++draw) {
      target = targets[vxrand() % count];
      if (Keeps(target)) break;
    }
    return target;
  };
  // Lowest strength after pending losses, so the answer can shift as shots land within the phase.
  // Divisions with 200 or more left are passed over, and null means none qualified.
  auto weakest = [&]() {
    CDivision* best = nullptr;
    for (int i = 0; i < count; ++i) {
      CDivision* t = targets[i];
      const float left = t->strength - t->m_PendingStrengthLoss;
      if (!Keeps(t) || left >= 200.0f) continue;
      if (best == nullptr || left < best->strength - best->m_PendingStrengthLoss) best = t;
    }
    return best;
  };

  for (auto u = units->Head(); !u.IsNone(); u = u.Next()) {
    CVXUnit* unit = u.Get();
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
      CDivision* shooter = d.Get();
      if (strike && m_bAttacker && shooter->type != kCarrier) continue;
      if (!shooter->MayFireInCombat()) continue;
      CDivision* target = nullptr;
      // Rolls 0 to 49 seek the weakest target and 50 to 74 the one of highest naval importance; 75
      // to 99 leave the target null for the random choice below.
      if (kind == COMBAT_NAVAL_BOMBER) {
        const int r = vxrand() % 100;
        if (r < 50) {
          target = weakest();
        } else if (r < 75) {
          for (int i = 0; i < count; ++i)
            if (Keeps(targets[i]) && (target == nullptr || targets[i]->GetNavalImportance() >
                                                               target->GetNavalImportance()))
              target = targets[i];
        }
      } else if (kind == COMBAT_TACTICAL_BOMBER) {
        if (vxrand() % 100 < 50) {
          // Interdiction goes for the lowest organisation, other missions for the lowest strength.
          // The comparison uses current organisation; pending losses count only through Keeps.
          if (unit->GetMission().type == MISSION_INTERDICTION) {
            for (int i = 0; i < count; ++i) {
              CDivision* t = targets[i];
              if (!Keeps(t) || t->organisation <= 0.01f || t->organisation >= 200.0f) continue;
              if (target == nullptr || t->organisation < target->organisation) target = t;
            }
          } else {
            target = weakest();
          }
        }
      }
      // Catches both the rolls that chose no preference and the searches that found nobody.
      if (target == nullptr) target = randomChoice();
      shooter->FireAt(shooter->m_AttackModifier, target->m_DefenceModifier, target,
                      !enemy.IsAttacker(), m_pCombat);
    }
  }
}

// ---- Losses ----

void CVXCombatant::KillDivision(CDivision* division, CDivision* killer) {
  if (CVXCountry* owner = division->GetCountry()) owner->KillDivision(division, killer, false);
}

// Applies the losses queued by firing, kills what is destroyed, then decides on retreat and blitz.
// The order matters: retreat is judged on what is left after the deaths.
void CVXCombatant::TakeLosses() {
  CVXCombatant* enemy = GetEnemy();
  CVXUnitList* units = GetUnits();
  if (units == nullptr || enemy == nullptr) return;
  bool blitz = false;
  // Rolled before any loss is applied, so it compares the organisation both sides had during the
  // fire. A lead of 60 over 40 gives d = 20, and rolls 0 to 19 out of 50 succeed; a lead of 50 or
  // more always does.
  if (m_bAttacker) {
    const int d = RoundHalfAway(GetCurrentOrganisation() - enemy->GetCurrentOrganisation());
    if (d > 0) blitz = d > vxrand() % 50;
  }
  const bool bombardment = Kind() >= COMBAT_TACTICAL_BOMBER && Kind() <= COMBAT_STRATEGIC_BOMBER;
  // Killing a unit takes it out of this list: walk a copy.
  CList<CVXUnit*> walk;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next()) walk.AddTail(it.Get());
  for (auto it = walk.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    // An earlier death in this loop may already have taken this unit out of the side.
    if (!units->Contains(unit)) continue;
    // Copied for the same reason as the units: killing a division may change the unit's own list
    // during the walk.
    CList<CDivision*> divisions;
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) divisions.AddTail(d.Get());
    for (auto d = divisions.Head(); !d.IsNone(); d = d.Next()) {
      CDivision* division = d.Get();
      division->TakeLosses(bombardment);
      // Cleared only after the losses were applied, so the next phase starts from zero and Keeps
      // does not count old damage.
      division->m_PendingStrengthLoss = 0.0f;
      division->m_PendingOrgLoss = 0.0f;
      division->m_DefenceRollsUsed = 0;
      if (division->strength < 0.1f) {
        CDivision* killer = nullptr;
        // Credit goes to the hitter of highest naval importance, the earliest in the list on a
        // tie. Hits are stored as IDs, so a hitter that no longer exists is skipped, and the
        // killer can stay null.
        for (auto h = division->m_HitList.Head(); !h.IsNone(); h = h.Next()) {
          auto* hitter = dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(h.Get()));
          if (hitter != nullptr &&
              (killer == nullptr || hitter->GetNavalImportance() > killer->GetNavalImportance()))
            killer = hitter;
        }
        KillDivision(division, killer);
      } else {
        division->m_HitList.RemoveAll();
      }
    }
    if (unit->IsEmpty()) KillUnit(unit);
  }
  if (GetCurrentStrength() < 1.0f && !enemy->IsEmptied()) Retreat(nullptr, 0);
  // A defender under bomber attack does not retreat for low organisation, only when its strength
  // is nearly gone.
  const bool bombarded =
      !m_bAttacker && Kind() >= COMBAT_TACTICAL_BOMBER && Kind() <= COMBAT_STRATEGIC_BOMBER;
  if (!bombarded && GetCurrentOrganisation() < 5.0f && !enemy->IsEmptied()) Retreat(nullptr, 0);
  if (blitz) BlitzNow();
}

// Naval divisions with both organisation under 0.5 and strength under 20 get 100 added to each
// pending loss, more than they have left. The usual path in TakeLosses then destroys them, and it
// runs for the whole side even if no division qualified.
void CVXCombatant::LoseZeroOrg() {
  CVXUnitList* units = GetUnits();
  if (units != nullptr)
    for (auto u = units->Head(); !u.IsNone(); u = u.Next()) {
      if (!u.Get()->isNavalUnit()) continue;
      for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next())
        if (d.Get()->organisation < 0.5f && d.Get()->strength < 20.0f) {
          d.Get()->m_PendingStrengthLoss += 100.0f;
          d.Get()->m_PendingOrgLoss += 100.0f;
        }
    }
  TakeLosses();
}

void CVXCombatant::KillUnit(CVXUnit* unit) {
  // The bombardment and the ID are read before the unit is taken out of its battles, because the
  // delete events below still need them.
  CVXCombat* bombarded = unit->bombardment;
  const DynamicID id = unit->CVXDynamicObject::GetID();
  CVXCombatServer::RemoveUnitFromAllCombats(unit);
  IssueCombatUnitEvent(_CVXEVT_COMBAT_DELETE_UNIT_, m_pCombat->GetID(), id, m_bAttacker);
  if (bombarded != nullptr && Kind() >= COMBAT_LAND && Kind() <= COMBAT_AIR &&
      FindCombat(bombarded->GetID()) == bombarded)
    IssueCombatUnitEvent(_CVXEVT_COMBAT_DELETE_UNIT_, bombarded->GetID(), id, m_bAttacker);
}

void CVXCombatant::KillAll() {
  CVXUnitList* units = GetUnits();
  if (units == nullptr) return;
  // Bounds the loop in case a kill does not take the unit off this list at once: three units allow
  // at most five attempts.
  int guard = units->GetSize() + 2;
  while (!units->IsEmpty() && guard-- > 0) KillUnit(units->Head().Get());
}
