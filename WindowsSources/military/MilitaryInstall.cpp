// The divisions' entry points for the script reader.
#include "military/MilitaryInstall.h"

#include "core/Identity.h"
#include "script/ScriptLinks.h"

void InstallMilitaryLinks() {
  InstallUnitLinks();
  gScriptLinks.ObjectExists = [](const CVXID& id) {
    return CVXDynamicObject::GetObjectFromID(id) != nullptr;
  };
}
