// The computer-player and message services the units ask for, through their entries.
#include "military/UnitRules.h"

#include "military/Unit.h"

namespace unitrules {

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
