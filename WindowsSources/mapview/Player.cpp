// The human player's construction, window states, event dispatch and autosave.
#include "mapview/Player.h"

#include <cstdio>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "combat/Combat.h"
#include "core/Identity.h"
#include "core/NotBuilt.h"
#include "graphics/ButtonDB.h"
#include "graphics/ConfirmDialog.h"
#include "graphics/DisplayList.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/NewListBox.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Window.h"
#include "graphics/font.h"
#include "infowindows/InfoWindows.h"
#include "infowindows/InformationWindow.h"
#include "infowindows/SummaryWindow.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/ChatShowText.h"
#include "mapview/Console.h"
#include "mapview/FogOfWar.h"
#include "mapview/GameMap.h"
#include "mapview/MiniMap.h"
#include "mapview/PauseHandler.h"
#include "mapview/PlayerInfo.h"
#include "mapview/ShowDots.h"
#include "mapview/SpriteWorld.h"
#include "messages/HistoryLog.h"
#include "messages/RightClickMenu.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Development.h"
#include "reports/EndOfYearReport.h"
#include "savefiles/SaveFile.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Rules.h"
#include "session/Settings.h"
#include "session/event.h"
#include "session/timer.h"

// Builds and owns what the local player sees (windows, buttons, markers, popups, selection) and
// routes events to it. The constructor sets gpPlayer and makes the parts, and Create adds those
// that need the country id. HandleInput passes input to Update, which tries the pause handler,
// then popups or the country's own update, the confirm dialog, SecondDispatch, the current state's
// window, the minimap and LateHandlers; 3 marks an event as taken and 0 passes it on. SwitchState
// changes the current window. Month events drive the autosave count.
CVXPlayer* gpPlayer = nullptr;

// Gives 0 without a player, whereas the map view's PlayerCountry entry uses -1, so the two answers
// are not interchangeable.
int LocalPlayerCountry() { return gpPlayer ? gpPlayer->GetCountryID() : 0; }

CVXID LocalPlayerID() { return gpPlayer ? CVXID(gpPlayer->GetID()) : NOID; }

void SetLocalForcedPause(bool raise) {
  if (gpPlayer) gpPlayer->SetForcedPause(raise);
}

int LocalSelectedUnits(CVXID* ids, int max) {
  if (gpPlayer == nullptr || ids == nullptr) return 0;
  int count = 0;
  // Stops at max, so a larger selection is cut short; the returned count is what was written, not
  // the size of the selection.
  for (auto it = gpPlayer->GetSelection()->Head(); !it.IsNone() && count < max; it = it.Next())
    ids[count++] = it.Get()->GetID();
  return count;
}

void SwitchLocalPlayerState(int state) {
  // Takes a plain int, so the range is checked before the cast; an unknown state changes nothing.
  if (gpPlayer && state >= 0 && state < PS_COUNT)
    gpPlayer->SwitchState(static_cast<CVXPlayerState>(state));
}

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

constexpr const char* kAutosave = "scenarios\\save games\\autosave.vxg";
constexpr const char* kOldAutosave = "scenarios\\save games\\oldautosave.vxg";
constexpr int kResourceFrames = 8;  // the resource strip: one frame per figure
constexpr int kTopBarHeight = CMapPicking::kTopBarBottom + 1;
constexpr int kSideBarX = 0;  // the interface keeps its side bar at the left edge

// The order in which the windows are made.
constexpr CVXPlayerState kWindowOrder[PS_COUNT] = {
    PS_NONE,        PS_REORG,      PS_MULTI_UNIT,    PS_UNIT,      PS_LEADER,     PS_BOMBARDMENT,
    PS_BATTLE,      PS_PROVINCE,   PS_SEA,           PS_SUMMARY,   PS_PRODUCTION, PS_TECHNOLOGY,
    PS_DEPLOYMENT,  PS_DIVISION,   PS_PROVINCE_LIST, PS_ARMY_LIST, PS_AIR_LIST,   PS_NAVY_LIST,
    PS_COMBAT_LIST, PS_FORCE_POOL, PS_POLITICS,      PS_KILLS,
};

// The buttons the player handles, in the order it takes them.
constexpr int kHandledButtons[] = {26, 27, 28, 29, 30, 31, 45, 43, 42, 41, 40, 39, 38, 37,
                                   36, 35, 32, 33, 34, 23, 25, 5,  6,  44, 55, 2,  3,  4,
                                   48, 49, 50, 51, 52, 53, 54, 56, 0,  1,  47, 46};

// Without settings this is 0, for which AutosaveInterval gives -1, so the count never reaches the
// save.
int AutosaveSetting() { return gpSettings ? gpSettings->Record().autosave : 0; }

CSpriteWorld* NewMarker(const char* file, int frames, const char* palette) {
  auto* sprite = new CSpriteWorld(file);
  sprite->SetTotalFrames(frames);
  if (palette) sprite->SetLocalPalette(CPalette::FindPalette(palette));
  return sprite;
}

template <class T>
void DeleteAndClear(T*& pointer) {
  delete pointer;
  pointer = nullptr;
}

}  // namespace

// Months between autosaves for a setting: -1 for setting 0, whose count starts below zero and
// never arrives at 0, and 0 for a value outside 0 to 4.
int AutosaveInterval(int setting) {
  switch (setting) {
    case 0: return -1;
    case 1: return 1;
    case 2: return 3;
    case 3: return 5;
    case 4: return 10;
    default: return 0;
  }
}

// The count's ceiling: the interval, but 0 for every month (the save comes when it reaches 0).
int AutosaveLimit(int setting) { return setting == 1 ? 0 : AutosaveInterval(setting); }

// ---- Construction ----

CVXPlayer::CVXPlayer() {
  CPlayerInfoList::Init();
  _pStatusBar = new CSpriteWorld("gfx\\interface\\statusbar.bmp");
  _pPauseHandler = new CVXPauseHandler(this);
  // Published before the buttons, windows and console are made, so code they call can find the
  // player; it then meets a partly built object.
  gpPlayer = this;
  _pButtons = new CVXButtonDB("config\\buttons.txt");
  _pStatusBarHighlight = NewMarker("gfx\\interface\\statusbarselect.bmp", 9, nullptr);
  _pStatusBarHighlight->SetFrameDelay(15);
  _pSelection = new CVXSelectedUnitList;
  _pMenuUnits = new CVXSelectedUnitList;
  // An alias of the selection and not an owner: the destructor frees _pSelection and _pMenuUnits,
  // never this pointer.
  _pMenuTarget = _pSelection;
  for (CSpriteWorld*& marker : _pSelectNew) {
    marker = NewMarker("gfx\\interface\\select_new.bmp", 11, "select_new.bmp");
    marker->SetFrame(0);
  }
  _pSelectCounter = NewMarker("gfx\\interface\\select_counter.bmp", 14, nullptr);
  _pSelectCounter->SetFrameDelay(6);
  _pSideFont = gpFontDB ? gpFontDB->GetFont("gfx\\fonts\\eurostilecond14.bmp") : nullptr;
  if (gpInterface) gpInterface->AddInputable(this);

  // Made in the order of the table but stored by state, so each state must stand in the table once
  // or its slot stays without a window.
  for (CVXPlayerState state : kWindowOrder) _Windows[state] = NewInformationWindow(state, this);
  for (int id : kHandledButtons) {
    CVXInterfaceBaseBtn* button = _pButtons->GetButton(id);
    // An id missing from the button configuration is skipped, not treated as an error.
    if (button == nullptr) continue;
    button->SetHandler(this);
    if (id >= 26 && id <= 31) button->SetRepeatNeedsHold(true);
    if (id == 56) button->SetHotKey(19);
  }
  CVXEndOfYearReport::_pCountry = this;
  _pHelpShield = new CSprite;
  _pExtra = new CSprite;
  // Exists only when a session was open at construction, hence the null test in Update.
  if (PauseSessionActive()) _pChatShowText = new CChatShowText;
  CreateConsole();
  _pLoadedInf = new CSpriteWorld("gfx\\interface\\loaded_inf.bmp");
  _pLoadedAir = new CSpriteWorld("gfx\\interface\\loaded_air.bmp");
  _pBlackStripe = new CSprite("gfx\\interface\\Blackstripe.bmp");
  _pMinimapOverlay = new CSprite("gfx\\interface\\minimap_overlay.bmp");
  _pSmallFlag = new CSprite;
  _pNukeIcon = new CSprite("gfx\\interface\\res_nuke.bmp");
  CPalette* small = CPalette::FindPalette("resources_small_pallete.bmp");
  for (int i = 0; i < 10; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "gfx\\interface\\res_%d.bmp", i);
    _pResourceIcons[i] = new CSprite(name);
    _pResourceIcons[i]->SetLocalPalette(small);
  }
  CPalette* strip = CPalette::FindPalette("resource_palette.bmp");
  _pResourceStrip = new CSprite("gfx\\interface\\resource.bmp");
  _pResourceStripWorld = new CSpriteWorld("gfx\\interface\\resource.bmp");
  // One file serves a screen sprite and a world sprite. The cast gives both list entries the same
  // type, which the braced list needs.
  for (CSprite* sprite : {_pResourceStrip, static_cast<CSprite*>(_pResourceStripWorld)}) {
    sprite->SetTotalFrames(kResourceFrames);
    sprite->SetLocalPalette(strip);
  }
  const int height = CVideo::pBackBuffer ? CVideo::pBackBuffer->GetHeight() : 768;
  _pRollover = new CNewListBox(272, height - 40, LISTBOX_INVISIBLE, 0);
  _MonthsToAutosave = AutosaveInterval(AutosaveSetting());
  _pButtons->Disable(44);
}

// What needs the player's country id, which the country gets after construction.
bool CVXPlayer::Create(const StaticID& id) {
  // Must come first: GetCountryID is read right after it for the picking, the dots and the map
  // colours.
  const bool made = CVXCountry::Create(id);
  const int country = GetCountryID();
  _Picking = CMapPicking(country);
  _pShowDots = new CShowDots(country);
  if (gpInterface) gpInterface->_pShowDots = _pShowDots;
  if (gpDisplayList) {
    // One draw-pass object is entered six times, once per draw type, each with its own order
    // number. The dots get 2152, directly after the pass's 2151 in the normal type.
    gpDisplayList->Add(&_DrawPass, 2151, DRAW_NORMAL);
    gpDisplayList->Add(&_DrawPass, 400, DRAW_LAYER3);
    gpDisplayList->Add(&_DrawPass, 2202, DRAW_LAYER2);
    gpDisplayList->Add(&_DrawPass, 9000, DRAW_LAYER5);
    gpDisplayList->Add(_pShowDots, 2152, DRAW_NORMAL);
    gpDisplayList->Add(&_DrawPass, 2400, DRAW_LAYER4);
    gpDisplayList->Add(&_DrawPass, 501, DRAW_LAYER1);
  }
  if (gpMap) gpMap->SetColorCoding(country, COLORCODE_TERRAIN);
  _pViewedCountry = this;
  // The steps above run whether or not the country was made; the result just tells the caller.
  return made;
}

CVXPlayer::~CVXPlayer() {
  delete _pChatShowText;
  _pChatShowText = nullptr;
  // Clears the map's pointer only if it still names this player, so another country set there is
  // kept.
  if (CGameMap::_pActiveCountry == this) CGameMap::_pActiveCountry = nullptr;
  // Input and drawing are cut off before the parts they use are deleted.
  if (gpInterface) gpInterface->RemoveInputable(this);
  if (gpDisplayList) {
    gpDisplayList->RemoveThis(&_DrawPass);
    if (_pShowDots) gpDisplayList->RemoveThis(_pShowDots);
  }
  // Each popup takes itself out of the list as it goes.
  while (!_Popups.IsEmpty()) {
    CDrawable* popup = *_Popups.Head();
    // The entry leaves the list before the delete, so the loop ends even if a popup's destructor
    // never touches the list.
    _Popups.Remove(_Popups.Head());
    delete popup;
  }
  DeleteAndClear(_pMenu);
  DeleteAndClear(_pConfirm);
  DeleteAndClear(_pStatusBar);
  DeleteAndClear(_pStatusBarHighlight);
  for (CSprite*& icon : _pResourceIcons) DeleteAndClear(icon);
  DeleteAndClear(_pResourceStrip);
  DeleteAndClear(_pResourceStripWorld);
  DeleteAndClear(_pNukeIcon);
  DeleteAndClear(_pSmallFlag);
  DeleteAndClear(_pRollover);
  // Deletes the pictures while the list still holds their pointers; RemoveAll then drops the
  // dangling entries.
  for (auto it = _LeaderPictures.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  _LeaderPictures.RemoveAll();
  DeleteAndClear(_pExtra);
  DeleteAndClear(_pHelpWindow);
  DeleteAndClear(_pLoadedInf);
  DeleteAndClear(_pLoadedAir);
  DeleteAndClear(_pBlackStripe);
  DeleteAndClear(_pMinimapOverlay);
  DeleteAndClear(_pHelpShield);
  DeleteAndClear(_pButtons);
  // Cleared before the windows go, so code run by their destructors finds no player instead of one
  // half torn down.
  gpPlayer = nullptr;
  for (CInformationWindow*& window : _Windows) DeleteAndClear(window);
  for (CSpriteWorld*& marker : _pSelectNew) DeleteAndClear(marker);
  DeleteAndClear(_pSelectCounter);
  // Deselects while the list still exists, before it is freed.
  if (_pSelection) _pSelection->DeSelectAll();
  DeleteAndClear(_pSelection);
  DeleteAndClear(_pMenuUnits);
  DeleteAndClear(_pPauseHandler);
  if (gpInterface && gpInterface->_pShowDots == _pShowDots) gpInterface->_pShowDots = nullptr;
  DeleteAndClear(_pShowDots);
  delete[] _pInfoText1;
  delete[] _pInfoText2;
  CPlayerInfoList::Kill();
  DeleteOrderFeedback();
}

CInformationWindow* CVXPlayer::GetWindow(int state) const {
  // Null for a state out of range as well as for an empty slot, which lets GetEYR cast the result
  // without a test of its own.
  return state >= 0 && state < PS_COUNT ? _Windows[state] : nullptr;
}

void CVXPlayer::SetWindow(int state, CInformationWindow* window) {
  if (state < 0 || state >= PS_COUNT || window == nullptr) return;
  // The player owns the new window from here on. The old one is deleted first, so the argument
  // must not be the window already installed.
  delete _Windows[state];
  _Windows[state] = window;
}

// ---- States ----

void CVXPlayer::SwitchState(CVXPlayerState state) {
  if (state < 0 || state >= PS_COUNT) return;
  // The old window ends while _State still names it. There is no shortcut for switching to the
  // same state: the window is ended and started again.
  if (CInformationWindow* window = _Windows[_State]) window->EndState();
  _PreviousState = _State;
  if (state == PS_NONE) {
    const CProvince* selected = CProvince::GetProvince(CGameMap::nSelected);
    // Leaving for no window blanks the header, except while a river province is selected.
    if (selected == nullptr || selected->GetTerrain() != TERRAIN_RIVER) SetHeader(" ", " ");
  }
  HideExtra();
  CGameMap::_pActiveCountry = this;
  if (_pShowDots) _pShowDots->SetMode(static_cast<CVXShowDotsMode>(0));
  _State = state;
  RemoveAllButtons();
  AddButtons();
  const bool showsUnits = state == PS_BOMBARDMENT || state == PS_BATTLE || state == PS_UNIT ||
                          state == PS_MULTI_UNIT || state == PS_REORG || state == PS_LEADER;
  // The selection survives only a switch to one of the six unit and battle states; entering any
  // other drops it.
  if (!showsUnits && _pSelection && !_pSelection->IsEmpty()) _pSelection->DeSelectAll();
  if (CInformationWindow* window = _Windows[_State]) {
    window->MoveTo(kSideBarX, kTopBarHeight);
    // Runs last, so the window starts with the state, the buttons and the selection already
    // settled.
    window->InitState();
  }
}

void CVXPlayer::SetDivision(CDivision* division) {
  // The id is kept and not the pointer; GetDivision looks it up on each call, and an id that
  // belongs to another kind of object gives null.
  _Division = division ? division->GetID() : NOID;
}

CDivision* CVXPlayer::GetDivision() const {
  if (_Division == NOID) return nullptr;
  return dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(_Division));
}

void CVXPlayer::SetDevelopment(CDevelopment* development) {
  _Development = development ? development->GetID() : NOID;
}

CDevelopment* CVXPlayer::GetDevelopment() const {
  if (_Development == NOID) return nullptr;
  return dynamic_cast<CDevelopment*>(CVXDynamicObject::GetObjectFromID(_Development));
}

void CVXPlayer::ShowProductionLine(CVXDynamicObject* object, int state) {
  auto* line = dynamic_cast<CDevelopment*>(object);
  if (line == nullptr || (line->m_State == 0 && line->m_Size != 1)) return;
  // Division and development exclude each other: this clears the one and sets the other, and
  // ShowDivision does the reverse.
  SetDivision(nullptr);
  SetDevelopment(line);
  SwitchLocalPlayerState(state);
}

void CVXPlayer::ShowBattle(CVXDynamicObject* object, int state) {
  auto* battle = dynamic_cast<CVXCombat*>(object);
  if (battle == nullptr) return;
  _pSelection->DeSelectAll();
  // Set before the switch, because the new window's InitState runs inside it.
  SetSelectedBattle(battle->GetID());
  if (battle->GetProvinceID() > 0) CGameMap::CentreOn(battle->GetProvinceID());
  SwitchLocalPlayerState(state);
}

void CVXPlayer::ShowUnit(CVXDynamicObject* object, int state) {
  auto* unit = dynamic_cast<CVXUnit*>(object);
  if (unit == nullptr) return;
  _pSelection->DeSelectAll();
  // Meant for a state that keeps the selection; SwitchState would drop this unit again for any
  // other.
  SelectUnit(unit);
  if (unit->GetLocation() > 0) CGameMap::CentreOn(unit->GetLocation());
  SwitchLocalPlayerState(state);
}

void CVXPlayer::ShowDivision(CVXDynamicObject* object, int state) {
  auto* division = dynamic_cast<CDivision*>(object);
  if (division == nullptr) return;
  SetDevelopment(nullptr);
  SetDivision(division);
  if (const CVXUnit* unit = division->GetUnit()) {
    if (unit->GetLocation() > 0) CGameMap::CentreOn(unit->GetLocation());
    // A division with a unit opens whatever state was asked for. Without one, a request for
    // PS_DIVISION stores the division but leaves the current window as it is.
    SwitchLocalPlayerState(state);
  } else if (state != PS_DIVISION) {
    SwitchLocalPlayerState(state);
  }
}

int CVXPlayer::UpdatePauseButton(CVXEvent* event) {
  CVXInterfaceBaseBtn* pause = _pButtons ? _pButtons->GetButton(56) : nullptr;
  return pause ? pause->Update(event) : 0;
}

int CVXPlayer::SendDiplomaticEvent(CVXEvent* event, CVXCountryID other) {
  return CVXCountry::SendDiplomaticEvent(event, other);
}

// ---- Dispatch ----

void CVXPlayer::ConsumeFogOfWar() {
  if (!_FogDirty) return;
  // Several requests between two events cost one rebuild. Cleared before the rebuild, so a request
  // raised during it is kept for the next event.
  _FogDirty = false;
  GenerateFogOfWar(GetCountryID());
  CGameMap::InvalidateMap();
}

void CVXPlayer::UpdateTopButtons() {
  // Everything is enabled first and then taken away case by case, so a new restriction belongs
  // after this line or it is undone.
  for (int id : {44, 2, 3, 4, 25}) _pButtons->Enable(id);
  if (_State == PS_PRODUCTION) _pButtons->Disable(3);
  if (_State == PS_POLITICS) _pButtons->Disable(4);
  if (_State == PS_TECHNOLOGY) _pButtons->Disable(2);
  if (IsMapShown()) _pButtons->Disable(44);
  if (_State == PS_SUMMARY) _pButtons->Disable(25);
  // Either rule alone keeps button 3 usable; both must be off to disable it.
  if (!CVXRules::_ProductionOn && !CVXRules::_ConvoysOn) _pButtons->Disable(3);
  if (!CVXRules::_DiplomacyOn) _pButtons->Disable(4);
}

void CVXPlayer::UpdateTickButtons() {
  for (int id = 32; id <= 41; ++id) _pButtons->Enable(id);
  static constexpr struct {
    int mode, button;
  } kModeButtons[] = {{0, 33}, {1, 34},  {2, 32},  {3, 40},  {6, 35},
                      {9, 36}, {10, 41}, {11, 37}, {12, 39}, {14, 38}};
  // The button of the mode already shown is disabled: in mode 6, for example, button 35.
  for (const auto& pair : kModeButtons)
    if (CGameMapBase::MapMode.mode == pair.mode) _pButtons->Disable(pair.button);
  // Comes after the loop above, so a stacked map mode blocks all ten mode buttons whatever the
  // current mode is.
  if (_Picking.MapModeDepth() > 0)
    for (int id = 32; id <= 41; ++id) _pButtons->Disable(id);
  _pButtons->Enable(31);
  if (!HasAnythingInForcePool()) _pButtons->Disable(31);
  _pButtons->Enable(30);
  bool fighting = false;
  // The walk stops at the first unit that fights or bombards, as one is enough to keep button 30
  // enabled.
  for (auto it = GetUnits().Head(); !it.IsNone() && !fighting; it = it.Next())
    fighting = it.Get()->InCombat() || it.Get()->bombardment != nullptr;
  if (!fighting) _pButtons->Disable(30);
  // Drops one entry per tick, so a log of 103 entries needs three ticks to get back to 100.
  if (gpLogHistory && gpLogHistory->GetSize() > 100) gpLogHistory->RemoveTop();
}

namespace {

// Decides the first receiver in Update: these types go to the popups, the rest to the country's
// own update.
bool IsInputOrAnimation(int type) {
  switch (type) {
    case _CVXEVT_MOUSEWHEEL_:
    case _CVXEVT_MOUSEMOVE_:
    case _CVXEVT_MOUSELBUP_:
    case _CVXEVT_MOUSERBUP_:
    case _CVXEVT_MOUSELBDOWN_:
    case _CVXEVT_MOUSELBHELD_:
    case _CVXEVT_MOUSELBDOUBLECLICK_:
    case _CVXEVT_KEYUP_:
    case _CVXEVT_TICK_ANIMATIONS_: return true;
    default: return false;
  }
}

CPoint EventPoint(CVXEvent* event) {
  // The cast is unchecked, so this may be called only for events that really are input events.
  const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
  return CPoint{block->x, block->y};
}

}  // namespace

int CVXPlayer::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  if (_pChatShowText) _pChatShowText->Update(event);
  UpdateTopButtons();
  // The pause handler sees the event before the rest of the dispatch, and any nonzero answer ends
  // it. It answers 0 for most events during a pause, so the game's windows stay usable.
  if (const int paused = _pPauseHandler->Update(event)) return paused;
  const int type = event->GetType();
  int result = 0;
  switch (type) {
    case _CVXEVT_QUESTIONBOX_OK_:
    case _CVXEVT_QUESTIONBOX_CANCEL_: return QuestionHandler(event);
    case _CVXEVT_GAME_WINNER_:
      if (_State == PS_TECHNOLOGY) _Windows[PS_TECHNOLOGY]->EndState();
      if (gpGame) gpGame->m_EndCountry = static_cast<uint32_t>(GetCountryID());
      return 3;
    case _CVXEVT_GAME_END_: CheckWinner(false, VICTORY_QUIT, NOID); return 3;
    default:
      if (type == _CVXEVT_TIMER_TICK_LOOP_) UpdateTickButtons();
      CheckWinner(false, VICTORY_QUIT, NOID);
      if (IsInputOrAnimation(type)) {
        result = _Popups.Update(event);
        if (result != 0) {
          // An event taken by a popup returns early and skips the reset at the end, so the drag is
          // stopped here.
          _Picking.bDragging = false;
          return result;
        }
      } else {
        result = CVXCountry::Update(event);
        if (result == 3) return 3;
      }
  }
  // While the dialog is open nothing below is reached, even when it answers 0. An answer of 1
  // means it is finished and may be deleted.
  if (_pConfirm) {
    const int taken = _pConfirm->Update(event);
    if (taken == 1) DeleteAndClear(_pConfirm);
    return taken;
  }
  _pButtons->Enable(5);
  if (CGameMapBase::nZoomLevel == 0) _pButtons->Disable(5);
  _pButtons->Enable(6);
  // The last zoom level is 3, or already 2 when the back buffer is wider than 1024 pixels.
  if (CGameMapBase::nZoomLevel == 3 ||
      (CGameMapBase::nZoomLevel == 2 && CVideo::GetBackBufferWidth() > 1024))
    _pButtons->Disable(6);
  ConsumeFogOfWar();
  bool done = false;
  result = SecondDispatch(event, result, &done);
  if (done) return result;
  if (result != 3) {
    CInformationWindow* window = _Windows[_State];
    const int taken = window->Update(event);
    // A window's 1 is turned into 3, the value the callers read as taken.
    result = taken == 1 ? 3 : taken;
    if (window->IsPrevNext()) window->UpdatePrevNext(event);
  }
  if (result == 0) {
    // The minimap is asked after the window, so a click the window took does not move the map, and
    // not at all while a menu is open.
    if (_pMenu == nullptr && CGameMap::MiniMap) result = CGameMap::MiniMap->Update(event);
    if (result == 0) result = LateHandlers(event);
  }
  // Reset after the handlers, so the release is handled before the drag ends.
  if (type == _CVXEVT_MOUSELBUP_) _Picking.bDragging = false;
  return result;
}

// Handles events that need work before the current window sees them. It hands back the result it
// was given, unless done is set, which makes Update return at once.
int CVXPlayer::SecondDispatch(CVXEvent* event, int result, bool* done) {
  const bool tutorial = CVXGame::IsTutorial();
  switch (event->GetType()) {
    case _CVXEVT_TIMER_MONTH_:
      if (!tutorial) {
        if (CVXEndOfYearReport* report = GetEYR()) report->AddAnotherYear();
        // Just the host counts towards the autosave; the report gets its year on every machine.
        if (CVXGame::IsHost()) CountAutosave();
      }
      break;
    case _CVXEVT_TICK_ANIMATIONS_: {
      _pSmallFlag->Update(event);
      _pSelectCounter->Update(event);
      _pSelectNew[1]->Update(event);
      _pSelectNew[2]->Update(event);
      _pSelectNew[0]->Update(event);
      _pStatusBarHighlight->Update(event);
      CInformationWindow* window = _Windows[_State];
      // The window is updated here, and done keeps Update from sending it the same animation tick
      // again.
      window->Update(event);
      if (window->IsPrevNext()) window->UpdatePrevNext(event);
      *done = true;
      return 0;
    }
    case _CVXEVT_GAME_STARTED_:
      InitSmallFlag();
      // A report that is already initialised is left as it is, so no extra year is added to it.
      if (CVXEndOfYearReport* report = GetEYR(); report && !report->IsInitialised()) {
        report->InitEYR();
        report->AddAnotherYear();
      }
      SetCapital();
      // Runs only when no window was opened yet. Without a capital the focus falls back to the
      // world's origin.
      if (_State == PS_NONE) {
        const int capital = GetCapital();
        const CPoint focus = capital > 0 ? CGameMapBase::GetCenterPoint(capital) : CPoint{0, 0};
        CGameMapBase::SetFocus(focus.x, focus.y);
        // Selected before the switch, so the capital is the chosen province when the province
        // window starts.
        if (gpMap) gpMap->Select(capital);
        SwitchState(PS_PROVINCE);
      }
      break;
    case _CVXEVT_TIMER_TICK_LOOP_: {
      CInformationWindow* window = _Windows[_State];
      window->Update(event);
      if (window->IsPrevNext()) window->UpdatePrevNext(event);
      SetHelpText();
      SetCursor();
      // Repeated on each loop tick, so a changed autosave setting takes effect without waiting for
      // the next month.
      ClampAutosave();
      break;
    }
    case _CVXEVT_MOUSEMOVE_: {
      const CPoint point = EventPoint(event);
      // A drag ends as soon as the pointer moves onto the side bar or a window.
      if (IsOverSideBar(point) || (gpInterface && gpInterface->IsWindowAt(point.x, point.y)))
        _Picking.bDragging = false;
      break;
    }
    case _CVXEVT_MOUSELBDOWN_: {
      const CPoint point = EventPoint(event);
      if (!IsOverSideBar(point) && !(gpInterface && gpInterface->IsWindowAt(point.x, point.y)) &&
          (CGameMapBase::MapMode.flags & 1)) {
        _Picking.DragPress = point;
        _Picking.bDragging = true;
      }
      break;
    }
    default: break;
  }
  return result;
}

int CVXPlayer::LateHandlers(CVXEvent* event) {
  switch (event->GetType()) {
    case _CVXEVT_MOUSELBDOUBLECLICK_: {
      const CPoint point = EventPoint(event);
      if (CVXEndOfYearReport::_isShown) {
        if (CVXEndOfYearReport* report = GetEYR()) report->OnDoubleClick(point);
        // The second click's button release is still to come; HandleInput swallows it so that it
        // does not act on the map or a window.
        _IgnoreNextRelease = true;
      } else if (IsOverSideBar(point)) {
        return 3;
      }
      return 0;
    }
    case _CVXEVT_MOUSELBUP_: {
      // A click in the diplomatic mode makes the province's owner the country seen.
      _Picking.nViewedCountry = -1;
      const int result = _Picking.OnLeftRelease(EventPoint(event), CInput::_isShift != 0, _State);
      if (_Picking.nViewedCountry >= 0) _pViewedCountry = CVXCountry::Get(_Picking.nViewedCountry);
      return result;
    }
    case _CVXEVT_MOUSERBUP_: {
      CPoint point = EventPoint(event);
      BuildRCDM(point);
      return 3;
    }
    case _CVXEVT_KEYUP_: return HandleKeyPress(event);
    case _CVXEVT_TIMER_HOUR_:
      if (CGameMapBase::MapMode.mode == COLORCODE_WEATHER && gpMap) {
        // The weather colours are rebuilt each game hour, and only while that map mode is shown.
        CGameMap::InvalidateMap();
        gpMap->SetColorCoding(GetCountryID(), COLORCODE_WEATHER);
      }
      return 0;
    case _CVXEVT_CANCEL_SHOWDOT_:
      if (_pShowDots) _pShowDots->SetMode(static_cast<CVXShowDotsMode>(0));
      return 0;
    default: return 0;
  }
}

int CVXPlayer::HandleInput(CVXInputEvent* event) {
  if (event == nullptr) return 0;
  CVXEvent* generic = event;
  // One release is dropped and the flag cleared, so the following click works as usual.
  if (_IgnoreNextRelease && generic->GetType() == _CVXEVT_MOUSELBUP_) {
    _IgnoreNextRelease = false;
    return 0;
  }
  return Update(generic);
}

// ---- Autosave ----

void CVXPlayer::ClampAutosave() {
  const int limit = AutosaveLimit(AutosaveSetting());
  // Brings the count into the setting's range: a change from setting 4 to 2 cuts a count of 8 to
  // 3. With setting 0 the limit is -1, so the count is held at -1 and never reaches 0.
  if (_MonthsToAutosave > limit || _MonthsToAutosave < 0) _MonthsToAutosave = limit;
}

void CVXPlayer::CountAutosave() {
  // Counts down first and saves on the month that finds 0: starting from 3, three months bring it
  // to 0 and the fourth saves.
  if (_MonthsToAutosave != 0) {
    --_MonthsToAutosave;
    return;
  }
  _AutosaveLabel = true;
  // The previous autosave survives under its own name; written whole or not at all.
  std::string error;
  // Must happen before the new save overwrites the file. A failed copy is logged and the new
  // autosave still goes ahead.
  if (!CopySavedGame(kAutosave, kOldAutosave, &error))
    gLog.error("the previous autosave was not kept: %s", error.c_str());
  if (gpGame) {
    gpGame->SetFileName(kAutosave);
    // Nothing is written here; the save is only requested from the game.
    gpGame->m_SavePending = true;
  }
  const int setting = AutosaveSetting();
  if (setting >= 0 && setting <= 4) _MonthsToAutosave = AutosaveInterval(setting);
  // The saving month counts as the first of the next interval: setting 2 restarts at 3 - 1 = 2, so
  // the third month from now saves. Setting 1 gives 1 - 1 = 0 and saves every month.
  --_MonthsToAutosave;
}

// ---- The pause ----

void CVXPlayer::SetForcedPause(bool raise) {
  // Raises are counted, so several causes can overlap: after two raises the first release leaves
  // the pause on and the second lifts it. A release without a raise keeps the count at 0.
  if (raise) {
    _ForcedPause = true;
    ++_ForcedPauseCount;
  } else if (_ForcedPauseCount == 1) {
    _ForcedPause = false;
    _ForcedPauseCount = 0;
  } else if (_ForcedPauseCount > 1) {
    --_ForcedPauseCount;
  } else {
    _ForcedPause = false;
  }
}

CVXEndOfYearReport* CVXPlayer::GetEYR() const {
  // Null when the summary window is absent or of another type, so callers test the report before
  // using it.
  auto* summary = dynamic_cast<CSummaryWindow*>(GetWindow(PS_SUMMARY));
  return summary ? summary->GetReport() : nullptr;
}
