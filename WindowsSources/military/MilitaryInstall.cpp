// The divisions' entry points for the world state, the countries and the map.
#include "military/MilitaryInstall.h"

#include <memory>
#include <vector>

#include "combat/Combat.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/Leader.h"
#include "military/LeaderServer.h"
#include "military/MilitaryLinks.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "military/UnitServer.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/Global.h"

CMilitaryLinks gMilitaryLinks;

namespace {

void DeleteModel(CDivisionTemplate* model) { delete model; }
void DeleteDivision(CDivision* division) { delete division; }

}

}  // namespace

void InstallMilitaryLinks() {
  InstallUnitLinks();
  // Units and leaders.

  // Divisions and models.
  gScriptLinks.ObjectExists = [](const CVXID& id) {
    return CVXDynamicObject::GetObjectFromID(id) != nullptr;
  };
}
