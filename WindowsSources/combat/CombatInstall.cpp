// The battles' entry points for the map, the session and the units.
#include "combat/CombatInstall.h"

#include "combat/Combat.h"
#include "combat/CombatServer.h"
#include "combat/Combatant.h"
#include "map/MapLinks.h"
#include "map/Province.h"
#include "military/MilitaryLinks.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/SessionLinks.h"

namespace {

void EndAndDelete(CVXCombat* combat) {
  combat->HandleCombatEnded();
  delete combat;
}

void DeleteCombat(CVXCombat* combat) { delete combat; }

CVXCombat* Find(const CVXID& id) { return FindCombat(id); }

CVXCombat* Make(CProvince& province, int kind, const CVXID& id) {
  return MakeCombat(province, kind, id);
}

void SetStart(CVXCombat* combat, const CDate& date) { combat->SetStartDate(date); }

// Every machine, every game hour: special combat events expire, and the wars between the sides
// of a running battle take the hour as their last action date.
void UpdateCombatEvents(int id) {
  CProvince* province = CProvince::GetProvince(id);
  if (province == nullptr || province->GetCombats() == nullptr) return;
  for (auto it = province->GetCombats()->Head(); !it.IsNone(); it = it.Next()) {
    CVXCombat* combat = it.Get();
    combat->UpdateCombatEvent();
    if (combat->IsStarted() && !combat->IsEnded()) combat->UpdateWar();
  }
}

// A unit going away leaves both sides of every battle in the province.
void RemoveFromBattles(CProvince& province, CVXUnit* unit) {
  if (province.GetCombats() == nullptr) return;
  for (auto it = province.GetCombats()->Head(); !it.IsNone(); it = it.Next())
    for (bool attacker : {true, false}) {
      CVXUnitList* units = it.Get()->GetSide(attacker)->GetUnits();
      if (units != nullptr) units->Remove(unit);
    }
}

// The units of one side of a battle; none without that side.
const CVXUnitList* SideUnits(const CVXCombat* combat, bool attacker) {
  CVXCombatant* side = combat ? combat->GetSide(attacker) : nullptr;
  return side ? side->GetUnits() : nullptr;
}

}  // namespace

void InstallCombatLinks() {
  InstallCombatSaveLinks();
  gMapLinks.MakeCombat = &Make;
  gMapLinks.EndCombat = &EndAndDelete;
  gMapLinks.DeleteCombat = &DeleteCombat;
  gMapLinks.FindCombat = &Find;
  gMapLinks.SetCombatStart = &SetStart;
  gSessionLinks.UpdateCombatEvents = &UpdateCombatEvents;
  gSessionLinks.InitCombat = &CVXCombat::InitCombat;
  gSessionLinks.CleanupCombat = &CVXCombat::CleanupCombat;
  gMilitaryLinks.RemoveFromBattles = &RemoveFromBattles;
  CMilitaryLinks& m = gMilitaryLinks;
  m.NewUnitArrived = &CVXCombatServer::NewUnitArrived;
  m.RemoveUnitFromCombat = [](CVXCombat* combat, CVXUnit* unit, bool attacker) {
    CVXCombatServer::RemoveUnitFromOneCombatInProv(combat, unit, attacker);
  };
  m.CombatUnitRemoved = [](CVXCombat* combat, CVXUnit* unit, bool attacker) {
    combat->UnitRemoved(unit, attacker);
  };
  m.CombatProvince = [](const CVXCombat* combat) { return combat ? combat->GetProvinceID() : -1; };
  m.CombatMayLeave = [](const CVXCombat* combat) {
    return combat->GetPhaseCount() >= combat->GetMinimumPhases();
  };
  m.CombatRetreat = [](CVXCombat* combat, bool attacker, CVXUnit* unit, int province) {
    if (CVXCombatant* side = combat->GetSide(attacker)) side->Retreat(unit, province);
  };
  m.BattleKind = [](const CVXCombat* battle) { return battle->GetKind(); };
  m.CombatSideHas = [](const CVXCombat* combat, bool attacker, const CVXUnit* unit,
                       const CVXCountry* country) {
    const CVXUnitList* units = SideUnits(combat, attacker);
    if (units == nullptr) return false;
    return unit != nullptr ? units->Contains(const_cast<CVXUnit*>(unit))
                           : units->IsParticipating(country);
  };
  m.CombatSideWeight = [](const CVXCombat* combat, bool attacker) {
    const CVXUnitList* units = SideUnits(combat, attacker);
    return units ? static_cast<float>(units->GetTotalSize()) * units->GetAverageOrganisation()
                 : 0.0f;
  };
  m.BattleAttackerProvince = [](const CVXCombat* battle) {
    const CVXUnitList* units = SideUnits(battle, true);
    return units && !units->IsEmpty() ? units->Head().Get()->GetLocation() : 0;
  };
  m.AttacksIn = [](const CVXCombat* battle, const CVXCountry* country) {
    const CVXUnitList* units = SideUnits(battle, true);
    return units != nullptr && units->IsParticipating(country);
  };
}
