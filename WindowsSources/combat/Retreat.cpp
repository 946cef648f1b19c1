// Retreat: the host decides it, every machine marks the units, and the host takes each unit out
// of the battle and sends it away, or destroys it when it has nowhere to go.
#include "combat/Combat.h"
#include "combat/CombatServer.h"
#include "combat/Combatant.h"
#include "military/LandUnit.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/EventClasses.h"
#include "session/Game.h"

namespace {

// A unit that is not locked for movement raises no event, so calling this for each unit about to
// leave is harmless.
void LockEvent(CVXUnit* unit) {
  if (!unit->IsLockedForMovement()) return;
  ProcessGlobalEvent(new CVXGenericEvent(_CVXEVT_LOCK_DIVISION_, unit->CVXDynamicObject::GetID()));
}

// The order is a local event addressed to the unit server, not a global one. The province travels
// as 16 bits, and both callers have already ruled out 0, which stands here for nowhere to go.
void MoveOrder(CVXUnit* unit, int province) {
  auto* event = new CVXUnitMoveAddDestEvent(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
  event->GetBlock()->unit = unit->CVXDynamicObject::GetID();
  event->GetBlock()->province = static_cast<uint16_t>(province);
  event->GetBlock()->flag = 1;
  ProcessLocalEvent(event);
}

}  // namespace

// A null unit means the whole side and travels as NOID. The request is dropped until the battle
// has run its minimum phases: with a minimum of 4, a request at phase count 3 does nothing and one
// at 4 goes out.
void CVXCombatant::Retreat(CVXUnit* unit, int province) {
  if (!CVXGame::IsHost() || m_pCombat == nullptr) return;
  if (m_pCombat->GetPhaseCount() < m_pCombat->GetMinimumPhases()) return;
  auto* event = new CVXRetreatEvent(_CVXEVT_COMBAT_RETREAT_, m_pCombat->GetID());
  event->GetBlock()->unit = unit ? unit->CVXDynamicObject::GetID() : NOID;
  event->GetBlock()->value = province;
  event->GetBlock()->flag = m_bAttacker ? 1 : 0;
  ProcessGlobalEvent(event);
}

void CVXCombat::HandleRetreat(CVXUnit* unit, int province, bool attacker) {
  CVXCombatant* side = GetSide(attacker);
  CVXCombatant* other = GetSide(!attacker);
  // Both flags are read before the side handles the retreat, because a whole-side retreat sets the
  // side's own flag. Read afterwards, it would look like an earlier retreat and the host's final
  // RetreatNow would be skipped.
  const bool wasRetreating = side->IsRetreating();
  const bool otherRetreating = other->IsRetreating();
  side->HandleRetreat(unit, province);
  if (!CVXGame::IsHost() || wasRetreating || otherRetreating) return;
  side->RetreatNow(unit);
}

void CVXCombatant::HandleRetreat(CVXUnit* unit, int province) {
  const int battleProvince = m_pCombat->GetProvinceID();
  auto single = [&](CVXUnit* u, bool markAgain) {
    // An attacking unit still outside the battle province only breaks off its attack and stays
    // where it is, unless its own location was named as the target. It needs no RetreatNow.
    if (m_bAttacker && u->GetLocation() != battleProvince && province != u->GetLocation()) {
      if (unit != nullptr) m_RetreatProvince = u->GetLocation();
      u->BreakOffAttackAutomatic();
      return;
    }
    // RetreatNow takes m_RetreatProvince as its first choice, so a single unit's target must be
    // stored before that call. In a whole-side retreat it is already set.
    if (unit != nullptr) m_RetreatProvince = province;
    u->Retreat(province);
    RetreatNow(u);
    if (markAgain) u->Retreat(province);
  };
  if (unit != nullptr) {
    single(unit, unit->isNavalUnit());
    return;
  }
  m_bRetreating = true;
  m_RetreatProvince = province;
  CVXUnitList* units = GetUnits();
  if (units == nullptr) return;
  // The walk runs over a copy because sending a unit away changes the side's list. The Contains
  // test then skips units that left along with an earlier one.
  CList<CVXUnit*> walk;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next()) walk.AddTail(it.Get());
  for (auto it = walk.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* u = it.Get();
    if (u->isRetreating || !units->Contains(u)) continue;
    // A whole side's units are all marked again after the host sent them away.
    single(u, true);
  }
}

void CVXCombatant::RetreatNow(CVXUnit* unit) {
  if (!CVXGame::IsHost()) return;
  CVXUnitList* units = GetUnits();
  if (units == nullptr) return;
  const int battleProvince = m_pCombat->GetProvinceID();
  if (unit != nullptr) {
    LockEvent(unit);
    // The choice falls from the ordered province to the unit's own retreat province, and a unit
    // that can reach neither dies. A defender may not end up where it already stands, so it asks
    // for another province, while an attacker may stay.
    int t = m_RetreatProvince;
    bool dies = false;
    if (!unit->CanRetreatTo(t)) {
      t = unit->GetRetreatProvinceID(false);
      if (!unit->CanRetreatTo(t)) dies = true;
    }
    if (t == 0) dies = true;
    if (!dies && t == unit->GetLocation() && !m_bAttacker) {
      t = unit->GetRetreatProvinceID(true);
      if (t == 0) dies = true;
    }
    if (dies) {
      KillUnit(unit);
    } else {
      CVXCombatServer::RemoveUnitFromOneCombatInProv(m_pCombat, unit, m_bAttacker);
      // No order is needed when the unit is already there or its retreat path starts with that
      // province. A second order would add the destination again.
      const bool stays = t == unit->GetLocation() || (unit->isRetreating && !unit->path.IsEmpty() &&
                                                      unit->path.Head().Get() == t);
      if (!stays) {
        if (unit->IsMoving()) {
          unit->CancelAllMovement();
          const auto* army = dynamic_cast<const CVXLandUnit*>(unit);
          CVXUnit* fleet = army ? army->carryingFleet : nullptr;
          // An army carried by a fleet on an amphibious assault also ends that fleet's mission
          // when its movement is cancelled.
          if (fleet != nullptr && fleet->GetMission().type == MISSION_AMPHIBIOUS_ASSAULT)
            CMission::ClearMission(*fleet);
        }
        MoveOrder(unit, t);
      }
    }
    if (units->IsEmpty()) m_bEmptied = true;
    return;
  }
  CList<CVXUnit*> walk;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next()) walk.AddTail(it.Get());
  for (auto it = walk.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* u = it.Get();
    if (!units->Contains(u)) continue;
    LockEvent(u);
    int t = 0;
    if (u->CanRetreatTo(m_RetreatProvince))
      t = m_RetreatProvince;
    else {
      const int other = u->GetRetreatProvinceID(false);
      if (u->CanRetreatTo(other)) t = other;
    }
    // A unit outside the battle province can fall back on its own location. With the battle in 15,
    // an attacker in 12 with no other way out gets 12 and survives, while one standing in 15 keeps
    // 0 and is killed.
    if (t == 0 && u->GetLocation() != battleProvince) t = u->GetLocation();
    if (t == u->GetLocation() && !m_bAttacker) t = u->GetRetreatProvinceID(true);
    if (t == 0) {
      KillUnit(u);
    } else {
      CVXCombatServer::RemoveUnitFromOneCombatInProv(m_pCombat, u, m_bAttacker);
      MoveOrder(u, t);
    }
  }
  // Each unit still listed has been either killed or removed from the battle, so the side counts
  // as emptied without a look at the list.
  m_bEmptied = true;
}
