// Fills the entry points that waited for the human player: the country factory's player, the
// clock's pauses, the boxes' countdowns and forced pause, the interface's routing, the messages'
// popups and menu, the saved interface state, the map's clicks and the end of the game.
#include "mapview/PlayerInstall.h"

#include "combat/Combat.h"
#include "country/Country.h"
#include "country/CountryLinks.h"
#include "graphics/BoxLinks.h"
#include "graphics/ButtonDB.h"
#include "graphics/GraphicsLinks.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/InterfaceLinks.h"
#include "graphics/Sprite.h"
#include "map/MapLinks.h"
#include "map/MapTypes.h"
#include "mapview/GameMap.h"
#include "mapview/MapViewLinks.h"
#include "mapview/PauseHandler.h"
#include "mapview/Player.h"
#include "mapview/PlayerInfo.h"
#include "mapview/PlayerLinks.h"
#include "messages/HistoryLog.h"
#include "messages/MessagesLinks.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/MilitaryLinks.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Development.h"
#include "script/ScriptLinks.h"
#include "session/EventHooks.h"
#include "session/SessionLinks.h"

namespace {

constexpr int kColourModes = 18;

CVXCountry* NewPlayer() { return new CVXPlayer; }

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
int PlayerCountryOrNone() { return gpPlayer ? gpPlayer->GetCountryID() : -1; }
int PlayerUpdate(CVXEvent* event) { return gpPlayer ? gpPlayer->Update(event) : 0; }
bool ForcedPause() { return gpPlayer && gpPlayer->IsForcedPause(); }
bool Paused() {
  return gpPlayer && gpPlayer->GetPauseHandler() && gpPlayer->GetPauseHandler()->IsPause();
}
bool MapShown() { return gpPlayer == nullptr || gpPlayer->IsMapShown(); }

// The frame has ended the game: the side bar comes back before the end pages.
bool PlayerWon() {
  if (gpPlayer == nullptr) return false;
  if (gpInterface) gpInterface->RefreshSide();
  gpPlayer->AreYouTheWinner();
  return true;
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

// The boxes.
CPlayerInfoTimer* NewTimer(int seconds, const char* text) {
  return new CPlayerInfoTimer(seconds, text);
}
int UpdateTimer(CPlayerInfoTimer* timer, CVXEvent* event) {
  return timer ? timer->Update(event) : 0;
}
void DeleteTimer(CPlayerInfoTimer* timer) { delete timer; }
void SetForcedPause(bool on) {
  if (gpPlayer) gpPlayer->SetForcedPause(on);
}
CVXID LocalPlayerID() { return gpPlayer ? CVXID(gpPlayer->GetID()) : NOID; }

// The interface's routing.
bool MenuOpen() { return gpPlayer && gpPlayer->GetRCDM() != nullptr; }
int UpdateRCDM(CVXEvent* event) { return gpPlayer ? gpPlayer->UpdateRCDM(event) : 0; }
int PauseButtonUpdate(CVXEvent* event) {
  CVXButtonDB* buttons = gpPlayer ? gpPlayer->GetButtonDB() : nullptr;
  CVXInterfaceBaseBtn* pause = buttons ? buttons->GetButton(56) : nullptr;
  return pause ? pause->Update(event) : 0;
}
void PerformConfirmed(CVXPlayer* player, int action) {
  if (player) player->PerformConfirmedAction(static_cast<VXConfirmedPlayerAction>(action));
}

// The messages.
float LocalVictoryPoints() { return gpPlayer ? gpPlayer->m_VictoryPoints : 0.0f; }
void SwitchState(int state) {
  if (gpPlayer && state >= 0 && state < PS_COUNT)
    gpPlayer->SwitchState(static_cast<CVXPlayerState>(state));
}
void AddPopup(CPopupDialog* popup) {
  if (gpPlayer) gpPlayer->AddPopup(popup);
}
void RemovePopup(CPopupDialog* popup) {
  if (gpPlayer) gpPlayer->RemovePopup(popup);
}
void PerformRCMD(int command, int argument) {
  if (gpPlayer) gpPlayer->PerformRCMD(command, argument);
}
int SelectedUnits(CVXID* ids, int max) {
  if (gpPlayer == nullptr || ids == nullptr) return 0;
  int count = 0;
  for (auto it = gpPlayer->GetSelection()->Head(); !it.IsNone() && count < max; it = it.Next())
    ids[count++] = it.Get()->GetID();
  return count;
}
void BlitzWindowClosed(CBlitzWindow* window) {
  if (gpPlayer) gpPlayer->BlitzWindowClosed(window);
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

// A message shows what it names: the map centred on the province, and the player's window.
void CentreMapOn(int province) {
  const CPoint centre = CGameMapBase::GetCenterPoint(province);
  CGameMapBase::SetFocus(centre.x, centre.y);
  CGameMap::InvalidateMap();
}
void ShowState(int state) {
  if (gpPlayer && state >= 0 && state < PS_COUNT)
    gpPlayer->SwitchState(static_cast<CVXPlayerState>(state));
}
// A production line is shown while it is under way or when it is a single item.
void ShowProductionLine(CVXDynamicObject* object, int state) {
  auto* line = dynamic_cast<CDevelopment*>(object);
  if (gpPlayer == nullptr || line == nullptr || (line->m_State == 0 && line->m_Size != 1)) return;
  gpPlayer->SetDivision(nullptr);
  gpPlayer->SetDevelopment(line);
  ShowState(state);
}
void ShowBattle(CVXDynamicObject* object, int state) {
  auto* battle = dynamic_cast<CVXCombat*>(object);
  if (gpPlayer == nullptr || battle == nullptr) return;
  gpPlayer->GetSelection()->DeSelectAll();
  gpPlayer->SetSelectedBattle(battle->GetID());
  if (battle->GetProvinceID() > 0) CentreMapOn(battle->GetProvinceID());
  ShowState(state);
}
void ShowUnit(CVXDynamicObject* object, int state) {
  auto* unit = dynamic_cast<CVXUnit*>(object);
  if (gpPlayer == nullptr || unit == nullptr) return;
  gpPlayer->GetSelection()->DeSelectAll();
  gpPlayer->SelectUnit(unit);
  if (unit->GetLocation() > 0) CentreMapOn(unit->GetLocation());
  ShowState(state);
}
void ShowDivision(CVXDynamicObject* object, int state) {
  auto* division = dynamic_cast<CDivision*>(object);
  if (gpPlayer == nullptr || division == nullptr) return;
  gpPlayer->SetDevelopment(nullptr);
  gpPlayer->SetDivision(division);
  if (const CVXUnit* unit = division->GetUnit()) {
    if (unit->GetLocation() > 0) CentreMapOn(unit->GetLocation());
    ShowState(state);
  } else if (state != PS_DIVISION) {
    ShowState(state);
  }
}

// The map's clicks on units, ports, air bases and drag boxes, and the unit the last pick found.
int ReleaseDragBox(bool shift, CPoint release) {
  return gpPlayer ? gpPlayer->ReleaseDragBox(shift, release) : 0;
}
int UnitClick(int code, bool shift, CPoint screen) {
  return gpPlayer ? gpPlayer->UnitClick(code, shift, screen) : 0;
}
CVXUnit* PickedUnit() { return gpPlayer ? gpPlayer->GetPicking().pHitUnit : nullptr; }

// What covers the map besides the side and top bars.
bool InterfaceCovers(CPoint screen, int state) {
  if (gPlayerLinks.OptionsMenuOpen && gPlayerLinks.OptionsMenuOpen() &&
      gPlayerLinks.OptionsMenuIsOver && gPlayerLinks.OptionsMenuIsOver(screen))
    return true;
  if (gpLogHistory && gpLogHistory->IsOver(screen)) return true;
  if (state == PS_UNIT && gPlayerLinks.IsOverOrderPlate && gPlayerLinks.IsOverOrderPlate(screen))
    return true;
  return false;
}

template <class T>
void Fill(T*& entry, T* body) {
  if (entry == nullptr) entry = body;
}

}  // namespace

void InstallPlayerLinks() {
  // The country's own commands and checks, reached from the player's menus and windows.
  gPlayerLinks.HasAnythingInForcePool = [](CVXCountry* c) { return c->HasAnythingInForcePool(); };
  gPlayerLinks.CanMerge = [](CVXCountry* c, CVXUnitList& units) { return c->CanMerge(&units); };
  gPlayerLinks.Merge = [](CVXCountry* c, CVXUnitList& units) { c->Merge(&units); };
  gPlayerLinks.RemoveBrigade = [](CVXCountry* c, CDivision* division) {
    c->RemoveBrigade(division);
  };
  gPlayerLinks.KillDivision = [](CVXCountry* c, CDivision* division) {
    c->KillDivision(division, nullptr, true);
  };
  gPlayerLinks.DemobilizeUnit = [](CVXCountry* c, CVXUnit* unit) { c->DemobilizeUnit(unit); };
  gPlayerLinks.LoadParatrooperOnBest = [](CVXCountry* c, CVXUnit* army) {
    return c->LoadParatrooperOnBest(army);
  };
  gPlayerLinks.CanStartProvinceDevelopment = [](CVXCountry* c, int kind, int province) {
    return c->CanStartProvinceDevelopment(kind, province);
  };
  gPlayerLinks.StartProvinceDevelopment = [](CVXCountry* c, const DynamicID& id, int kind,
                                             int province, int count, int time, float cost,
                                             float manpower) {
    c->StartProvinceDevelopment(id, kind, province, count, time, cost, manpower);
  };
  gPlayerLinks.AcceptPeace = [](CVXCountry* c, int offering, const DynamicID& offer) {
    c->AcceptPeace(offering, offer);
  };
  Fill(gCountryLinks.NewPlayer, &NewPlayer);
  Fill(gEventHooks.PlayerUpdate, &PlayerUpdate);
  Fill(gEventHooks.PlayerForcedPause, &ForcedPause);
  Fill(gEventHooks.PauseHandlerPaused, &Paused);
  Fill(gEventHooks.PlayerCountry, &PlayerCountryOrZero);
  Fill(gSessionLinks.PlayerWon, &PlayerWon);
  Fill(gSessionLinks.RefreshFogOfWar, &RefreshFog);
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
  Fill(gBoxLinks.NewPlayerInfoTimer, &NewTimer);
  Fill(gBoxLinks.UpdatePlayerInfoTimer, &UpdateTimer);
  Fill(gBoxLinks.DeletePlayerInfoTimer, &DeleteTimer);
  Fill(gBoxLinks.HasLocalPlayer, &HasPlayer);
  Fill(gBoxLinks.SetForcedPause, &SetForcedPause);
  Fill(gBoxLinks.LocalPlayerID, &LocalPlayerID);
  Fill(gBoxLinks.LocalPlayerCountry, &PlayerCountryOrZero);
  Fill(gInterfaceLinks.PlayerExists, &HasPlayer);
  Fill(gInterfaceLinks.PlayerCountry, &PlayerCountryOrZero);
  Fill(gInterfaceLinks.IsMapShown, &MapShown);
  Fill(gInterfaceLinks.RightClickMenuOpen, &MenuOpen);
  Fill(gInterfaceLinks.UpdateRCDM, &UpdateRCDM);
  Fill(gInterfaceLinks.PauseButtonUpdate, &PauseButtonUpdate);
  Fill(gGraphicsLinks.PerformConfirmedAction, &PerformConfirmed);
  Fill(gMessagesLinks.LocalVictoryPoints, &LocalVictoryPoints);
  Fill(gMessagesLinks.SwitchState, &SwitchState);
  Fill(gMessagesLinks.AddPopup, &AddPopup);
  Fill(gMessagesLinks.RemovePopup, &RemovePopup);
  Fill(gMessagesLinks.PerformRCMD, &PerformRCMD);
  Fill(gMessagesLinks.SelectedUnits, &SelectedUnits);
  Fill(gMessagesLinks.BlitzWindowClosed, &BlitzWindowClosed);
  Fill(gMessagesLinks.CentreMapOn, &CentreMapOn);
  Fill(gMessagesLinks.ShowProductionLine, &ShowProductionLine);
  Fill(gMessagesLinks.ShowBattle, &ShowBattle);
  Fill(gMessagesLinks.ShowUnit, &ShowUnit);
  Fill(gMessagesLinks.ShowDivision, &ShowDivision);
  Fill(gMessagesLinks.AllianceScore, &CVXPlayer::GetAllianceScore);
  Fill(gMapViewLinks.PlayerCountry, &PlayerCountryOrNone);
  Fill(gMapViewLinks.IsMapShown, &MapShown);
  Fill(gMapViewLinks.SwitchState, &SwitchState);
  Fill(gMapViewLinks.InterfaceCovers, &InterfaceCovers);
  Fill(gMapLinks.CanSelectUnit, &PlayerCanSelectUnit);
  Fill(gMapViewLinks.ReleaseDragBox, &ReleaseDragBox);
  Fill(gMapViewLinks.UnitClick, &UnitClick);
  Fill(gPlayerLinks.PickedUnit, &PickedUnit);
  Fill(gMilitaryLinks.ShownInUnitWindows, &ShownInUnitWindows);
  Fill(gMilitaryLinks.RebuildUnitWindows, &RebuildUnitWindows);
  Fill(gMilitaryLinks.InLocalSelection, &InLocalSelection);
}
