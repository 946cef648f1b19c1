// The battles' entry points for the session.
#include "combat/CombatInstall.h"

#include "combat/Combat.h"
#include "combat/CombatServer.h"
#include "combat/Combatant.h"
#include "map/Province.h"
#include "session/SessionLinks.h"

namespace {

// Every machine, every game hour: special combat events expire.
void UpdateCombatEvents(int id) {
  CProvince* province = CProvince::GetProvince(id);
  if (province == nullptr || province->GetCombats() == nullptr) return;
  for (auto it = province->GetCombats()->Head(); !it.IsNone(); it = it.Next())
    it.Get()->UpdateCombatEvent();
}

}  // namespace

void InstallCombatLinks() {
  InstallCombatSaveLinks();
  gSessionLinks.UpdateCombatEvents = &UpdateCombatEvents;
  gSessionLinks.InitCombat = &CVXCombat::InitCombat;
  gSessionLinks.CleanupCombat = &CVXCombat::CleanupCombat;
}
