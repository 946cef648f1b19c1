// The battle, computer-player and message services the units ask for, through their entries.
#include "military/UnitRules.h"

#include "military/Unit.h"

namespace unitrules {

int CombatProvince(const CVXCombat* combat) {
  if (gMilitaryLinks.CombatProvince) return gMilitaryLinks.CombatProvince(combat);
  ReportNotBuilt("CVXCombat::GetProvince");
  return -1;
}

bool CombatSideHas(const CVXCombat* combat, bool attacker, const CVXUnit* unit,
                   const CVXCountry* country) {
  if (gMilitaryLinks.CombatSideHas)
    return gMilitaryLinks.CombatSideHas(combat, attacker, unit, country);
  ReportNotBuilt("CVXCombatant::GetUnits");
  return false;
}

bool CombatShowFor(const CVXUnit* unit, const CVXCountry* country) {
  return unit != nullptr && unit->CombatShowFor(country);
}

void NewUnitArrived(CVXUnit* unit, int province) {
  if (gMilitaryLinks.NewUnitArrived)
    gMilitaryLinks.NewUnitArrived(unit, province);
  else
    ReportNotBuilt("CVXCombatServer::NewUnitArrived");
}

void RemoveUnitFromCombat(CVXCombat* combat, CVXUnit* unit, bool attacker) {
  if (gMilitaryLinks.RemoveUnitFromCombat)
    gMilitaryLinks.RemoveUnitFromCombat(combat, unit, attacker);
  else
    ReportNotBuilt("CVXCombatServer::RemoveUnitFromOneCombatInProv");
}

void NotifyAI(int kind, const CVXUnit& unit) {
  if (gMilitaryLinks.NotifyAI)
    gMilitaryLinks.NotifyAI(kind, IdOf(unit.GetCountry()), static_cast<int>(unit.GetID().number));
  else
    ReportNotBuilt("CAIRouter::Notify");
}

void ShowUnitMessage(int type, const CVXCountry* to, const char* a, const char* b, const char* c,
                     int province) {
  if (gMapLinks.ShowMessage)
    gMapLinks.ShowMessage(type, IdOf(to), a, b, c, "", province);
  else
    ReportNotBuilt("CMessageHandler::ShowMessage");
}

}  // namespace unitrules
