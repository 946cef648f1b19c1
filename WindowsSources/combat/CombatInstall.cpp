// The battles' entry points for the map, the session and the units.
#include "combat/CombatInstall.h"

#include "combat/Combat.h"
#include "combat/CombatLinks.h"
#include "combat/CombatServer.h"
#include "combat/Combatant.h"
#include "core/NotBuilt.h"
#include "map/MapLinks.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "military/MilitaryLinks.h"
#include "military/NavalUnit.h"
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

// The unit at a place of a list; null past the last.
CVXUnit* At(const CVXUnitList& units, int index) {
  if (index < 0) return nullptr;
  for (auto it = units.Head(); !it.IsNone(); it = it.Next())
    if (index-- == 0) return it.Get();
  return nullptr;
}

CVXLandUnit* AsArmy(CVXUnit* unit) { return dynamic_cast<CVXLandUnit*>(unit); }
CVXNavalUnit* AsFleet(CVXUnit* unit) { return dynamic_cast<CVXNavalUnit*>(unit); }

// The counter's action and facing; a unit without a counter shows nothing.
void ShowAction(CVXUnit* unit, int action, int direction) {
  if (unit->GetSprite() == nullptr) return;
  if (gMilitaryLinks.ShowUnitAction == nullptr) {
    ReportNotBuilt("CUnitSprite::SetAction (a unit's counter)");
    return;
  }
  gMilitaryLinks.ShowUnitAction(unit, action, direction);
}

// What the battles ask of the units, answered by the unit kinds.
void InstallUnitAnswers() {
  CCombatLinks& c = gCombatLinks;
  c.CanRetreatTo = [](CVXUnit* unit, int province) { return unit->CanRetreatTo(province); };
  c.GetRetreatProvinceID = [](CVXUnit* unit, bool again) {
    return unit->GetRetreatProvinceID(again);
  };
  c.MarkRetreating = [](CVXUnit* unit, int province) { unit->Retreat(province); };
  c.CancelAllMovement = [](CVXUnit* unit) { unit->CancelAllMovement(); };
  c.TransportFleet = [](CVXUnit* army) -> CVXUnit* {
    CVXLandUnit* land = AsArmy(army);
    return land ? land->carryingFleet : nullptr;
  };
  c.CarriedAirUnit = [](CVXUnit* fleet, int index) {
    CVXNavalUnit* naval = AsFleet(fleet);
    return naval ? At(naval->carriedAir, index) : nullptr;
  };
  c.CarriedArmy = [](CVXUnit* fleet, int index) {
    CVXNavalUnit* naval = AsFleet(fleet);
    return naval ? At(naval->carriedLand, index) : nullptr;
  };
  c.SetInProvince = [](CVXUnit* unit, int province) { unit->SetInProvince(province); };
  // No kind of unit hands its divisions on when it merges: the merged unit is only demobilised.
  c.DistributeTroops = [](CVXUnit*, int) {};
  c.DigIn = [](const CVXUnit* army) {
    const auto* land = dynamic_cast<const CVXLandUnit*>(army);
    return land ? land->digIn : 0.0f;
  };
  c.SetCombatSprite = [](CVXUnit* unit, CVXCombat* battle) { unit->SetCombatSprite(battle); };
  c.SetMovementSprite = [](CVXUnit* unit) { unit->SetMovementSprite(); };
  c.SetCorrectSprite = [](CVXUnit* unit) { unit->SetCorrectSprite(); };
  c.ShowAction = &ShowAction;
  c.RefreshStatusBar = [](CVXUnit* unit) { unit->RefreshStatusBar(); };
}

}  // namespace

void InstallCombatLinks() {
  InstallCombatSaveLinks();
  InstallUnitAnswers();
  gMapLinks.MakeCombat = &Make;
  gMapLinks.EndCombat = &EndAndDelete;
  gMapLinks.DeleteCombat = &DeleteCombat;
  gMapLinks.FindCombat = &Find;
  gMapLinks.SetCombatStart = &SetStart;
  gSessionLinks.UpdateCombatEvents = &UpdateCombatEvents;
  gSessionLinks.InitCombat = &CVXCombat::InitCombat;
  gSessionLinks.CleanupCombat = &CVXCombat::CleanupCombat;
}
