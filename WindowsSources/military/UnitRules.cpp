// The computer players' notifications and the message services the units ask for.
#include "military/UnitRules.h"

#include "ai/AIRouter.h"
#include "military/Unit.h"
#include "session/WorldLinks.h"

namespace unitrules {

void NotifyAI(int kind, CVXUnit& unit) {
  CAIRouter::NotifyUnit(static_cast<CAINotificationType>(kind), unit);
}

void ShowUnitMessage(int type, const CVXCountry* to, const char* a, const char* b, const char* c,
                     int province) {
  if (gWorldLinks.ShowMapMessage) gWorldLinks.ShowMapMessage(type, IdOf(to), a, b, c, "", province);
}

}  // namespace unitrules
