// Fills the entry points that waited for the human player: the country factory's player, the
// clock's pauses, the saved interface state, the player's units file, the selection's questions
// and the end of the game.
#include "mapview/PlayerInstall.h"

#include "country/Country.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "infowindows/TechnologyWindow.h"
#include "map/MapTypes.h"
#include "mapview/GameMap.h"
#include "mapview/PauseHandler.h"
#include "mapview/Player.h"
#include "mapview/Tutorial.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "script/ScriptLinks.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/WorldLinks.h"

namespace {

constexpr int kColourModes = 18;

CVXCountry* NewPlayer() { return new CVXPlayer; }
CVXCountry* NewTutorial() { return new CVXTutorial; }

// A saved game's progress read before the tutorial player exists waits for its script.
int sPendingTutorialPart = 0;

void ParseTutorial(CVXCountry* country) {
  auto* tutorial = dynamic_cast<CVXTutorial*>(country);
  if (tutorial == nullptr) return;
  const CVXScenarioInformation* header = gGlobal.m_pScenarioInformation;
  tutorial->ParseTutorial(header ? header->m_TutorialFile : "");
  if (sPendingTutorialPart > 0) tutorial->SetRemoved(sPendingTutorialPart);
  sPendingTutorialPart = 0;
}

int GetTutorialPart() {
  const CVXTutorial* tutorial = CurrentTutorial();
  return tutorial ? tutorial->GetRemoved() : 0;
}

void SetTutorialPart(int part) {
  if (CVXTutorial* tutorial = CurrentTutorial())
    tutorial->SetRemoved(part);
  else
    sPendingTutorialPart = part;
}

bool HasPlayer() { return gpPlayer != nullptr; }
bool PlayerCanSelectUnit(CVXUnit* unit) { return gpPlayer && gpPlayer->CanSelectUnit(unit); }
int PlayerCountryOrZero() { return gpPlayer ? gpPlayer->GetCountryID() : 0; }

// The player's units file: the units of the player's country in unit-list order, 0 air, 1 naval,
// 2 land; a carried unit is written inside what carries it.
CVXUnit* PlayerUnit(int index) {
  if (gpPlayer == nullptr || index < 0) return nullptr;
  auto it = gpPlayer->GetUnits().Head();
  for (int i = 0; i < index && !it.IsNone(); ++i) it = it.Next();
  return it.IsNone() ? nullptr : it.Get();
}
int PlayerUnitCount() { return gpPlayer ? gpPlayer->GetUnits().GetSize() : 0; }
int PlayerUnitKind(int index, bool* aboard) {
  const CVXUnit* unit = PlayerUnit(index);
  if (unit == nullptr) return -1;
  *aboard = false;
  if (unit->isAirUnit()) {
    const auto* air = dynamic_cast<const CVXAirUnit*>(unit);
    *aboard = air != nullptr && air->carrier != nullptr;
    return 0;
  }
  if (unit->isNavalUnit()) return 1;
  const auto* army = dynamic_cast<const CVXLandUnit*>(unit);
  *aboard = army != nullptr && (army->carryingFleet != nullptr || army->carryingAir != nullptr);
  return 2;
}
CLScript* PlayerUnitScript(int index) {
  const CVXUnit* unit = PlayerUnit(index);
  return unit ? unit->GetScript() : nullptr;
}
int PlayerUpdate(CVXEvent* event) { return gpPlayer ? gpPlayer->Update(event) : 0; }
bool ForcedPause() { return gpPlayer && gpPlayer->IsForcedPause(); }
bool Paused() {
  return gpPlayer && gpPlayer->GetPauseHandler() && gpPlayer->GetPauseHandler()->IsPause();
}

// The frame has ended the game: the side bar comes back before the end pages.
bool PlayerWon() {
  if (gpPlayer == nullptr) return false;
  if (gpInterface) gpInterface->RefreshSide();
  gpPlayer->AreYouTheWinner();
  return true;
}
// An event's endgame command: the game ends at once for the local player.
void EventEndsGame(int victory, const CVXID& event) {
  if (gpPlayer) gpPlayer->CheckWinner(true, static_cast<VLTVictory>(victory), event);
}
void RefreshFog() {
  if (gpPlayer) gpPlayer->ConsumeFogOfWar();
}

// The interface state of a saved game.
CPoint* MousePosition() { return &CInput::_ClippedPos; }
void GetMapFocus(int32_t* x, int32_t* y) {
  *x = CGameMapBase::nFocusX;
  *y = CGameMapBase::nFocusY;
}
void SetMapFocus(int32_t x, int32_t y) { CGameMapBase::SetFocus(x, y); }
int GetMapMode() { return CGameMapBase::MapMode.mode; }
void SetColorCoding(int mode) {
  if (mode < 0 || mode >= kColourModes || gpMap == nullptr) return;
  gpMap->SetColorCoding(PlayerCountryOrZero(), mode);
}
int GetZoomLevel() { return CGameMapBase::nZoomLevel; }
void SetZoomLevel(int level) {
  if (level >= 0 && level <= 3) CGameMapBase::SetZoomLevel(level);
}
CList<CVXID>* UnitGroup(int group) {
  return gpPlayer && group >= 0 && group < CVXPlayer::kGroups ? &gpPlayer->Group(group) : nullptr;
}

// Whether the local player's selection holds the unit.
bool InLocalSelection(const CVXUnit* unit) {
  const CVXSelectedUnitList* selection = gpPlayer ? gpPlayer->GetSelection() : nullptr;
  return selection != nullptr && unit != nullptr && selection->Contains(const_cast<CVXUnit*>(unit));
}
// The multi-unit and army-list windows list the selected units where they stand.
bool ShownInUnitWindows(const CVXUnit* unit) {
  if (gpPlayer == nullptr) return false;
  const CVXPlayerState state = gpPlayer->GetState();
  return (state == PS_MULTI_UNIT || state == PS_ARMY_LIST) && InLocalSelection(unit);
}
void RebuildUnitWindows() {
  if (gpPlayer) gpPlayer->SwitchState(gpPlayer->GetState());
}
// An annexation can change every window's contents; the production and technology windows keep
// what is being edited in them.
void RefreshAfterAnnexation() {
  if (gpPlayer == nullptr) return;
  const CVXPlayerState state = gpPlayer->GetState();
  if (state != PS_PRODUCTION && state != PS_TECHNOLOGY) gpPlayer->RefreshIW();
}

// The player's technology window: rebuilt when it is the one shown, or marked to rebuild its
// research-slot rows at its next event.
void RefreshTechnologyWindow(CVXCountry*, bool rebuild) {
  if (gpPlayer == nullptr) return;
  if (!rebuild) {
    if (auto* window = dynamic_cast<CTechnologyWindow*>(gpPlayer->GetWindow(PS_TECHNOLOGY)))
      window->MarkForRefresh();
    return;
  }
  if (gpPlayer->GetState() == PS_TECHNOLOGY) gpPlayer->SwitchState(PS_TECHNOLOGY);
}

template <class T>
void Fill(T*& entry, T* body) {
  if (entry == nullptr) entry = body;
}

}  // namespace

void InstallPlayerLinks() {
  Fill(gWorldLinks.NewPlayer, &NewPlayer);
  Fill(gWorldLinks.RefreshPlayerWindows, &RefreshAfterAnnexation);
  Fill(gWorldLinks.NewTutorial, &NewTutorial);
  Fill(gWorldLinks.ParseTutorial, &ParseTutorial);
  Fill(gWorldLinks.TutorialPassiveAI, &TutorialPassiveAI);
  Fill(gWorldLinks.RefreshTechnologyWindow, &RefreshTechnologyWindow);
  Fill(gScriptLinks.GetTutorialPart, &GetTutorialPart);
  Fill(gScriptLinks.SetTutorialPart, &SetTutorialPart);
  Fill(gWorldLinks.PlayerUpdate, &PlayerUpdate);
  Fill(gWorldLinks.PlayerForcedPause, &ForcedPause);
  Fill(gWorldLinks.PauseHandlerPaused, &Paused);
  Fill(gWorldLinks.PlayerCountry, &PlayerCountryOrZero);
  Fill(gWorldLinks.PlayerWon, &PlayerWon);
  Fill(gWorldLinks.RefreshFogOfWar, &RefreshFog);
  Fill(gScriptLinks.HasPlayer, &HasPlayer);
  Fill(gScriptLinks.PlayerCountry, &PlayerCountryOrZero);
  Fill(gScriptLinks.MousePosition, &MousePosition);
  Fill(gScriptLinks.GetMapFocus, &GetMapFocus);
  Fill(gScriptLinks.SetMapFocus, &SetMapFocus);
  Fill(gScriptLinks.GetMapMode, &GetMapMode);
  Fill(gScriptLinks.SetColorCoding, &SetColorCoding);
  Fill(gScriptLinks.GetZoomLevel, &GetZoomLevel);
  Fill(gScriptLinks.SetZoomLevel, &SetZoomLevel);
  Fill(gScriptLinks.UnitGroup, &UnitGroup);
  Fill(gScriptLinks.PlayerUnitCount, &PlayerUnitCount);
  Fill(gScriptLinks.PlayerUnitKind, &PlayerUnitKind);
  Fill(gScriptLinks.PlayerUnitScript, &PlayerUnitScript);
  Fill(gWorldLinks.CanSelectUnit, &PlayerCanSelectUnit);
  Fill(gWorldLinks.ShownInUnitWindows, &ShownInUnitWindows);
  Fill(gWorldLinks.RebuildUnitWindows, &RebuildUnitWindows);
  Fill(gWorldLinks.InLocalSelection, &InLocalSelection);
  Fill(gWorldLinks.CheckWinner, &EventEndsGame);
}
