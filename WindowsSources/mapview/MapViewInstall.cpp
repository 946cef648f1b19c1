// The map view's entries for the lower interface and the game's spine.
#include "mapview/MapViewInstall.h"

#include "combat/CombatLinks.h"
#include "country/Country.h"
#include "graphics/CombatSoundPattern.h"
#include "graphics/GraphicsLinks.h"
#include "graphics/InterfaceLinks.h"
#include "graphics/Song.h"
#include "graphics/imagebase.h"
#include "map/MapLinks.h"
#include "mapview/ConstructionFigure.h"
#include "mapview/GameMap.h"
#include "mapview/MapEffects.h"
#include "mapview/MapViewLinks.h"
#include "mapview/ProvinceSymbols.h"
#include "mapview/SpriteWorld.h"
#include "mapview/StatusBar.h"
#include "mapview/UnitFigure.h"
#include "mapview/UnitSprite.h"
#include "mapview/UnitStack.h"
#include "military/MilitaryLinks.h"
#include "politics/DiplomacyLinks.h"
#include "session/EventHooks.h"
#include "session/SessionLinks.h"

CMapViewLinks gMapViewLinks;

namespace {

bool InitMapView() {
  if (gpMap == nullptr) gpMap = new CGameMap;
  return gpMap->Init();
}

void ShutDownMapView() {
  if (gpMap == nullptr) return;
  gEventHooks.MapViewUpdate = nullptr;
  CGameMap::ReleaseSprites();
  delete gpMap;
  gpMap = nullptr;
  CUnitStack::ReleasePictures();
  CUnitSprite::ShutDown();
}

int MapViewUpdate(CVXEvent* event) { return gpMap ? gpMap->Update(event) : 0; }
int MapViewHandleInput(CVXInputEvent* event) { return gpMap ? gpMap->HandleInput(event) : 0; }

// The listener of the combat sounds: the view's corner plus half the surface in map units.
bool MapViewCentre(CPoint* centre) {
  if (gpMap == nullptr || centre == nullptr || CGameMapBase::MapSurface == nullptr) return false;
  const CPoint corner = CGameMapBase::GetTopLeft();
  const int zoom = CGameMapBase::nZoomLevel;
  *centre = CPoint{corner.x + ((CGameMapBase::MapSurface->GetWidth() / 2) << zoom),
                   corner.y + ((CGameMapBase::MapSurface->GetHeight() / 2) << zoom)};
  return true;
}

// The music's choice between war and peace: the local player's country, once the player exists.
int LocalPlayerCountry() {
  return gMapViewLinks.PlayerCountry ? gMapViewLinks.PlayerCountry() : -1;
}
bool HasLocalPlayer() { return LocalPlayerCountry() >= 0; }
bool LocalPlayerAtWar() {
  const CVXCountry* country = CVXCountry::Get(LocalPlayerCountry());
  return country != nullptr && country->AmIAtWar();
}

template <class T>
void Fill(T*& entry, T* body) {
  if (entry == nullptr) entry = body;
}

// The colour mode that shows the weather is recoloured when the weather changes.
void RecolourMap() {
  constexpr int kWeatherMode = 2;
  if (gpMap != nullptr && CGameMapBase::MapMode.mode == kWeatherMode)
    gpMap->SetColorCoding(CGameMapBase::MapMode.country, kWeatherMode);
}

void RemoveMapView() {
  if (gpMap != nullptr) gpMap->RemoveFromDisplayList();
}

// The diplomatic markers drawn in world coordinates.
CSprite* NewWorldSprite() { return new CSpriteWorld; }
void DeleteWorldSprite(CSprite* sprite) { delete sprite; }
void SetSpriteFrame(CSprite* sprite, int frame) {
  if (sprite != nullptr) sprite->SetFrame(frame);
}
void MakeSpriteStatic(CSprite* sprite) {
  if (sprite != nullptr) static_cast<CSpriteWorld*>(sprite)->MakeStatic();
}

}  // namespace

void InstallMapViewLinks() {
  Fill(gGraphicsLinks.InitStatusBarColors, &CVXStatusBar::InitColors);
  Fill(gSessionLinks.InitMapView, &InitMapView);
  Fill(gSessionLinks.ShutDownMapView, &ShutDownMapView);
  Fill(gEventHooks.MapViewUpdate, &MapViewUpdate);
  Fill(gInterfaceLinks.MapViewHandleInput, &MapViewHandleInput);
  Fill(gPatternLinks.MapViewCentre, &MapViewCentre);
  Fill(gSongLinks.HasLocalPlayer, &HasLocalPlayer);
  Fill(gSongLinks.LocalPlayerAtWar, &LocalPlayerAtWar);
  Fill(gMapLinks.InvalidateMap, &CGameMap::InvalidateMap);
  Fill(gSessionLinks.RecolourMap, &RecolourMap);
  Fill(gSessionLinks.RemoveMapView, &RemoveMapView);
  InstallUnitQueries();
  InstallProvinceSymbolLinks();
}

void InstallMapViewScreenLinks() {
  InstallUnitFigureLinks();
  InstallConstructionFigureLinks();
  Fill(gDiplomacyLinks.NewWorldSprite, &NewWorldSprite);
  Fill(gDiplomacyLinks.DeleteWorldSprite, &DeleteWorldSprite);
  Fill(gDiplomacyLinks.SetSpriteFrame, &SetSpriteFrame);
  Fill(gDiplomacyLinks.MakeSpriteStatic, &MakeSpriteStatic);
  Fill(gCombatLinks.ShowNukeBlast, &ShowNukeBlast);
  Fill(gMilitaryLinks.ShowFlak, &ShowFlak);
}
