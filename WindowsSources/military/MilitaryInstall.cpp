// The divisions' entry points for the script reader.
#include "military/MilitaryInstall.h"

#include "core/Identity.h"
#include "military/MilitaryLinks.h"
#include "script/ScriptLinks.h"

CMilitaryLinks gMilitaryLinks;

void InstallMilitaryLinks() {
  InstallUnitLinks();
  gScriptLinks.ObjectExists = [](const CVXID& id) {
    return CVXDynamicObject::GetObjectFromID(id) != nullptr;
  };
}
