// The anti-submarine plan: its mission for the fleet, its ticks, the convoy attacks it answers and
// the fleets it hands back.
#include "ai/NavalASWPlan.h"

#include <cstdlib>

#include "ai/AI.h"
#include "ai/Admiral.h"
#include "ai/Preferences.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/AreaDB.h"
#include "map/Province.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"

// Null when the plan has no parent or its parent is no minister, so callers test the result before
// using it.
CAIAdmiral* CAINavalASWPlan::Admiral() {
  return m_pParent != nullptr && m_pParent->IsMinister()
             ? static_cast<CAIAdmiral*>(m_pParent->GetMinister()->GetAdmiral())
             : nullptr;
}

void CAINavalASWPlan::DetachFleet(CVXNavalUnit& fleet) { m_Fleets.Remove(&fleet); }

void CAINavalASWPlan::Start() {
  // The first tick is set with a random value from 2 to 8, so plans started together need not tick
  // together.
  TickOnHour(2 + vxagentrand() % 7, 0);
  CAIMilitaryPlan::Start();
  Subscribe(AI_NOTIFY_FLEET_IN_COMBAT, IsPlan());
  Subscribe(AI_NOTIFY_CONVOY_ATTACKED, IsPlan());
}

bool CAINavalASWPlan::AssignFleet(CVXNavalUnit& fleet) {
  AcceptUnit(fleet);
  // The preference is a percentage and the mission takes a fraction: 30 becomes 0.3. Without
  // preferences the share is 0.25.
  const float share =
      m_Country.m_pPreferences ? m_Country.m_pPreferences->m_Admiral.m_ReturnOrg * 0.01f : 0.25f;
  CMission::AssignMission(fleet, MISSION_ASW, GetProvinceID(), share, true, true, CDate{0, 0, 0, 0},
                          CDate{0, 0, 0, 1999}, true);
  return true;
}

// The plan cancels itself when it has no fleet, when a fleet is unfit and the target offers no
// usable port, or when the country is at peace. Each case returns at once, so a cancelled plan
// sets no further tick.
void CAINavalASWPlan::NotifyTick(int) {
  if (m_Fleets.IsEmpty()) {
    Cancel();
    return;
  }
  const CVXCountry* controller = m_pTarget ? m_pTarget->GetController() : nullptr;
  // A port held by a neutral country counts too, since only an enemy controller rules it out. With
  // such a port the range and weak-ship tests below are skipped.
  const bool friendlyPort = m_pTarget != nullptr && m_pTarget->HasPort() && controller != nullptr &&
                            !m_Country.IsEnemy(controller->GetCountryID());
  if (!friendlyPort) {
    CAIAdmiral* admiral = Admiral();
    for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next()) {
      auto* fleet = static_cast<CVXNavalUnit*>(it.Get());
      // One unfit fleet ends the plan for all its fleets.
      if (fleet->IsOutOfRange() || (admiral != nullptr && admiral->HasWeakShips(fleet))) {
        Cancel();
        return;
      }
    }
  }
  if (!m_Country.AmIAtWar()) {
    Cancel();
    return;
  }
  // The admiral may give the plan another target here, before the next tick is set 24 to 59 ahead.
  if (CAIAdmiral* admiral = Admiral()) admiral->CheckReassign(this);
  TickOnHour(24 + vxagentrand() % 36, 0);
}

void CAINavalASWPlan::NotifyFleetInCombat(CVXNavalUnit& fleet) {
  // Fights of fleets that belong to other agents are ignored.
  if (fleet.agent != this) return;
  if (CAIAdmiral* admiral = Admiral()) admiral->ScrambleAttackFleet(fleet.GetLocation());
}

void CAINavalASWPlan::NotifyConvoyAttacked(CVXCountry* country, CProvince& province) {
  if (!m_Active || country != &m_Country) return;
  if (m_Country.m_pPreferences && m_Country.m_pPreferences->m_Admiral.Ignores(province.GetArea()))
    return;
  const int guarded = m_pTarget ? m_pTarget->GetArea() : -1;
  // Attacks in the guarded area or one bordering it are answered; those farther off are left
  // alone.
  if (province.GetArea() != guarded && !CVXAreaDB::IsNeighbor(guarded, province.GetArea())) return;
  for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* fleet = it.Get();
    // A fleet that is fighting or under way keeps its course, so a second attack does not divert
    // one already sailing to the first.
    if (!fleet->InCombat() && !fleet->IsMoving()) CMission::MoveUnit(*fleet, province.GetNumber());
  }
}

void CAINavalASWPlan::Cleanup() {
  // The fleets are copied first because handing one to the parent can take it out of m_Fleets,
  // which would upset a walk over that list.
  CVXUnitList fleets;
  for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next()) fleets.AddTail(it.Get());
  for (auto it = fleets.Head(); !it.IsNone(); it = it.Next())
    if (m_pParent != nullptr) m_pParent->AssignFleet(*static_cast<CVXNavalUnit*>(it.Get()));
  Unsubscribe(AI_NOTIFY_FLEET_IN_COMBAT);
  Unsubscribe(AI_NOTIFY_CONVOY_ATTACKED);
  CAIAgent::Cleanup();
}
