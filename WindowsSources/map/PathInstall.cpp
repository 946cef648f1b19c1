// Registers the map definition and the weather with their callers: the game's spine and the
// script reader.
#include "map/PathInstall.h"

#include "map/MapDefine.h"
#include "map/Province.h"
#include "map/Weather.h"
#include "script/ScriptLinks.h"
#include "session/SessionLinks.h"

namespace {

int ReadMap(CVXParser& parser) { return CMapDefine::_Define.ParseFields(parser); }
CLScript* MapScript() { return CMapDefine::_Define.GetScript(); }
void ResetMapLimits() { CMapDefine::_Define.ResetLimit(); }

bool ProvinceExcluded(int id) {
  const CProvince* p = CProvince::GetProvince(id);
  return p != nullptr && p->IsOffMap();
}

}  // namespace

void InstallPathLinks() {
  gScriptLinks.ReadMap = &ReadMap;
  gScriptLinks.MapScript = &MapScript;
  gSessionLinks.ResetMapLimits = &ResetMapLimits;
  gSessionLinks.ProvinceExcluded = &ProvinceExcluded;
  gSessionLinks.ReadWeather = &CWeather::ParseFields;
  gSessionLinks.WeatherScript = &CWeather::GetScript;
  gSessionLinks.UpdateWeather = &CWeather::Update;
  gSessionLinks.CleanupWeather = &CWeather::Cleanup;
}
