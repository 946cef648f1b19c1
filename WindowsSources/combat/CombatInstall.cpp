// The battles' entry points for the map, the session and the units.
#include "combat/CombatInstall.h"

#include "combat/Combat.h"
#include "combat/CombatServer.h"
#include "combat/Combatant.h"
#include "map/MapLinks.h"
#include "map/Province.h"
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
}
