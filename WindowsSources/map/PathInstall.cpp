// Registers the map definition with the script reader.
#include "map/PathInstall.h"

#include "map/MapDefine.h"
#include "script/ScriptLinks.h"

namespace {

int ReadMap(CVXParser& parser) { return CMapDefine::_Define.ParseFields(parser); }
CLScript* MapScript() { return CMapDefine::_Define.GetScript(); }

}  // namespace

void InstallPathLinks() {
  gScriptLinks.ReadMap = &ReadMap;
  gScriptLinks.MapScript = &MapScript;
}
