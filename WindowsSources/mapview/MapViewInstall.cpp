// The map view's entries for the lower tiers and the game's spine.
#include "mapview/MapViewInstall.h"

#include "country/Country.h"
#include "graphics/DisplayList.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/Console.h"
#include "mapview/ConstructionFigure.h"
#include "mapview/GameMap.h"
#include "mapview/MapEffects.h"
#include "mapview/Player.h"
#include "mapview/ProvinceSymbols.h"
#include "mapview/ShowDots.h"
#include "mapview/SpriteWorld.h"
#include "mapview/StatusBar.h"
#include "mapview/UnitFigure.h"
#include "mapview/UnitSprite.h"
#include "mapview/UnitStack.h"
#include "military/Unit.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"

namespace {

bool InitMapView() {
  if (gpMap == nullptr) gpMap = new CGameMap;
  return gpMap->Init();
}

void ShutDownMapView() {
  DeleteConsole();
  if (gpMap == nullptr) return;
  gWorldLinks.MapViewUpdate = nullptr;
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

// The colours of the mode shown, made again after the world changed what it shows.
void RecolourMap(int mode) {
  const int shown = CGameMapBase::MapMode.mode;
  if (gpMap != nullptr && (mode < 0 || shown == mode))
    gpMap->SetColorCoding(CGameMapBase::MapMode.country, shown);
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

// A lost unit's counter fades out where it stood while units are drawn as pictures; a fleet in a
// land or lake area leaves none. The display list deletes it once its time is up.
void ShowLostUnit(CVXUnit* unit) {
  constexpr int kDepth = 401;
  constexpr int kLastInlandArea = 441;
  if (unit == nullptr || gpDisplayList == nullptr) return;
  if (gpSettings == nullptr || gpSettings->Record().unitCounters != 0) return;
  const CUnitSprite* sprite = unit->GetSprite();
  if (sprite == nullptr) return;
  const CProvince* where = unit->GetProvince();
  if (unit->isNavalUnit() && where != nullptr && where->GetArea() <= kLastInlandArea) return;
  auto* fading =
      new CFadingProvinceSprite(sprite->GetID(), unit->GetLocation(), sprite->GetPosition());
  if (fading->HasPicture())
    gpDisplayList->Add(fading, kDepth, DRAW_NORMAL);
  else
    delete fading;
}

void ShowNothingSoon() {
  if (gpPlayer != nullptr && gpPlayer->GetShowDots() != nullptr)
    gpPlayer->GetShowDots()->ShowNothingSoon();
}

}  // namespace

void InstallMapViewLinks() {
  Fill(gWorldLinks.InitMapView, &InitMapView);
  Fill(gWorldLinks.ShutDownMapView, &ShutDownMapView);
  Fill(gWorldLinks.MapViewUpdate, &MapViewUpdate);
  Fill(gWorldLinks.InvalidateMap, &CGameMap::InvalidateMap);
  Fill(gWorldLinks.RecolourMap, &RecolourMap);
  Fill(gWorldLinks.RemoveMapView, &RemoveMapView);
}

void InstallMapViewScreenLinks() {
  InstallUnitFigureLinks();
  InstallConstructionFigureLinks();
  Fill(gWorldLinks.NewWorldSprite, &NewWorldSprite);
  Fill(gWorldLinks.DeleteWorldSprite, &DeleteWorldSprite);
  Fill(gWorldLinks.SetSpriteFrame, &SetSpriteFrame);
  Fill(gWorldLinks.MakeSpriteStatic, &MakeSpriteStatic);
  Fill(gWorldLinks.ShowNukeBlast, &ShowNukeBlast);
  Fill(gWorldLinks.ShowFlak, &ShowFlak);
  Fill(gWorldLinks.ShowLostUnit, &ShowLostUnit);
  Fill(gWorldLinks.ShowNothingSoon, &ShowNothingSoon);
  Fill(gWorldLinks.DrawConsole, &ConsoleDraw);
  Fill(gWorldLinks.EventFeedBack, &ConsoleEventFeedBack);
}
