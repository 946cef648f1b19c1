// The map view's entries for the lower tiers and the game's spine.
#include "mapview/MapViewInstall.h"

#include "combat/CombatLinks.h"
#include "country/Country.h"
#include "graphics/imagebase.h"
#include "history/HistoryLinks.h"
#include "map/MapLinks.h"
#include "mapview/Console.h"
#include "mapview/ConstructionFigure.h"
#include "mapview/GameMap.h"
#include "mapview/MapEffects.h"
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

namespace {

bool InitMapView() {
  if (gpMap == nullptr) gpMap = new CGameMap;
  return gpMap->Init();
}

void ShutDownMapView() {
  DeleteConsole();
  if (gpMap == nullptr) return;
  gEventHooks.MapViewUpdate = nullptr;
  CGameMap::ReleaseSprites();
  delete gpMap;
  gpMap = nullptr;
  CUnitStack::ReleasePictures();
  CUnitSprite::ShutDown();
}

int MapViewUpdate(CVXEvent* event) { return gpMap ? gpMap->Update(event) : 0; }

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
  Fill(gSessionLinks.InitMapView, &InitMapView);
  Fill(gSessionLinks.ShutDownMapView, &ShutDownMapView);
  Fill(gEventHooks.MapViewUpdate, &MapViewUpdate);
  Fill(gMapLinks.InvalidateMap, &CGameMap::InvalidateMap);
  Fill(gSessionLinks.RecolourMap, &RecolourMap);
  Fill(gSessionLinks.RemoveMapView, &RemoveMapView);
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
  Fill(gSessionLinks.DrawConsole, &ConsoleDraw);
  Fill(gHistoryLinks.EventFeedBack, &ConsoleEventFeedBack);
}
