// Registers the route search, the area upkeep, the map definition and the weather with their
// callers: the map's own entry points, the game's spine and the script reader.
#include "map/PathInstall.h"

#include "map/MapDefine.h"
#include "map/MapLinks.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "map/Province.h"
#include "map/Weather.h"
#include "script/ScriptLinks.h"
#include "session/SessionLinks.h"

namespace {

// Scripted weather events carry the pattern's number; patterns are ids of the weather type.
DynamicID PatternId(int number) {
  return DynamicID(WEATHER_PATTERN_ID_TYPE, static_cast<uint32_t>(number));
}

void StartPattern(int pattern, int province, int kind) {
  CWeather::StartPattern(PatternId(pattern), province, kind);
}
void AddToPattern(int pattern, int province, int kind) {
  CWeather::AddToPattern(PatternId(pattern), province, kind);
}
void KillPattern(int pattern) { CWeather::KillPattern(PatternId(pattern)); }

int ReadMap(CVXParser& parser) { return CMapDefine::_Define.ParseFields(parser); }
CLScript* MapScript() { return CMapDefine::_Define.GetScript(); }
void ResetMapLimits() { CMapDefine::_Define.ResetLimit(); }

bool ProvinceExcluded(int id) {
  const CProvince* p = CProvince::GetProvince(id);
  return p != nullptr && p->IsOffMap();
}

}  // namespace

void InstallPathLinks() {
  gMapLinks.NotifyOwnerChanged = &CVXLandArea::NotifyOwnerChanged;
  gMapLinks.StartPattern = &StartPattern;
  gMapLinks.AddToPattern = &AddToPattern;
  gMapLinks.KillPattern = &KillPattern;
  gScriptLinks.ReadMap = &ReadMap;
  gScriptLinks.MapScript = &MapScript;
  gSessionLinks.ResetMapLimits = &ResetMapLimits;
  gSessionLinks.ProvinceExcluded = &ProvinceExcluded;
  gSessionLinks.ReadWeather = &CWeather::ParseFields;
  gSessionLinks.WeatherScript = &CWeather::GetScript;
  gSessionLinks.UpdateWeather = &CWeather::Update;
  gSessionLinks.CleanupWeather = &CWeather::Cleanup;
}
