// Running the tutorial's steps: the first look at every event, the step table, the message steps,
// the arrows, the dark overlay with its text box and the hot spots.
#include <algorithm>
#include <cstring>

#include "core/Date.h"
#include "graphics/Btn.h"
#include "graphics/ButtonDB.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/NewListBox.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Window.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "infowindows/InformationWindow.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/PauseHandler.h"
#include "mapview/PlayerInfo.h"
#include "mapview/Tutorial.h"
#include "mapview/TutorialWindow.h"
#include "messages/MessageHandler.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Settings.h"
#include "session/event.h"
#include "session/timer.h"

namespace {

// Runs the tutorial script from the game's event stream. UpdateTutorial sees each event before the
// plain player; on a timer tick it calls CheckPart, which takes the next step into _pCurrent and
// lets RunPart try it. A finished step is deleted by CompletePart, and the null _pCurrent lets the
// next one start. A step that waits stays current and is tried again on later ticks, or is
// completed by a click, the Enter button or Draw.
constexpr int kMaxChecksPerFrame = 100;
constexpr int kKeyEscape = 14;
constexpr int kOverlayWidth = 1024, kOverlayHeight = 768;
constexpr const char* kBoxFont = "gfx\\fonts\\eurostilecond20bold.bmp";
constexpr int kTerritorialClaim = 16;

char* CopyText(const char* text) {
  const size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

// Null entries are passed over, so the test always gets a real unit.
template <class List, class Test>
int CountUnits(const List& units, Test test) {
  int count = 0;
  for (auto it = units.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && test(*it.Get())) ++count;
  return count;
}

}  // namespace

int CVXTutorial::Update(CVXEvent* event) {
  // A result other than 0 swallows the event: the plain player does not see it.
  if (const int result = UpdateTutorial(event)) return result;
  return CVXPlayer::Update(event);
}

int CVXTutorial::UpdateTutorial(CVXEvent* event) {
  if (event == nullptr) return 0;
  const unsigned type = event->GetType();
  if (type == _CVXEVT_TIMER_TICK_LOOP_) {
    CheckPart();
    // Steps that finish at once follow each other within one tick: the call above and up to 99
    // here, so no more than 100 steps. The loop stops at the first step that has to wait. While a
    // save or load is pending CheckPart does nothing, and the limit is what ends the loop.
    for (int calls = 1; _pCurrent == nullptr && calls < kMaxChecksPerFrame; ++calls) {
      if (_Parts.IsEmpty()) break;
      CheckPart();
    }
    // The arrows follow the map; they stay until a step removes them.
    for (auto it = _Arrows.Head(); !it.IsNone(); it = it.Next()) it.Get()->Update(event);
  }
  if (_WaitingForEnter) {
    const int result = _pEnter->Update(event);
    if (_pEnter->IsClicked()) {
      _WaitingForEnter = false;
      // The current step may no longer be the one that set the flag, because Escape deletes a step
      // without clearing it; hence the test of the kind.
      if (_pCurrent != nullptr && _pCurrent->kind == TP_WaitForEnter) CompletePart();
    }
    if (result != 0) return result;
  }
  // With no hot spots set, nothing counts as outside and clicks pass through.
  const bool outside = !_HotSpots.IsEmpty() && !IsWithinAHotSpot(CInput::GetMousePosition());
  switch (type) {
    case _CVXEVT_KEYUP_:
      return CheckPartFromKey(
          static_cast<int>(static_cast<CVXInputEvent*>(event)->GetBlock()->key));
    case _CVXEVT_MOUSELBUP_:
      if (outside) return 3;
      // The release is still passed on to the plain player. With an empty hot spot list a release
      // anywhere completes the step.
      if (_pCurrent != nullptr && _pCurrent->kind == TP_WaitForHotSpotClick) CompletePart();
      return 0;
    case _CVXEVT_MOUSERBUP_:
    case _CVXEVT_MOUSELBDOWN_:
    case _CVXEVT_MOUSELBDOUBLECLICK_: return outside ? 3 : 0;
    default: return 0;
  }
}

int CVXTutorial::CheckPartFromKey(int key) {
  // Between steps, or once the script is over, Escape is left to the plain player.
  if (_pCurrent == nullptr || key != kKeyEscape) return 0;
  EndTutorial();
  delete _pCurrent;
  _pCurrent = nullptr;
  return 3;
}

bool CVXTutorial::IsWithinAHotSpot(CPoint point) const {
  for (auto it = _HotSpots.Head(); !it.IsNone(); it = it.Next()) {
    const CRect* r = it.Get();
    // All four edges count as inside.
    if (point.x >= r->left && point.x <= r->right && point.y >= r->top && point.y <= r->bottom)
      return true;
  }
  return false;
}

void CVXTutorial::CheckPart() {
  // Steps change the game and the count of steps begun, so none starts or runs while a save or
  // load is pending.
  if (gpGame != nullptr && (gpGame->m_SavePending || gpGame->m_LoadPending)) return;
  if (_pCurrent == nullptr) {
    if (_Parts.IsEmpty()) return;  // the script is over; the game goes on
    // Counted when a step begins, not when it is done; SetRemoved relies on this to keep the
    // unfinished step.
    ++_StepsBegun;
    // Ownership moves from the list to _pCurrent; from here CompletePart or the destructor deletes
    // the step.
    _pCurrent = _Parts.Head().Get();
    _Parts.Remove(_Parts.Head());
  }
  RunPart();
}

// References to the step and iterators over its values are dead after this call, which is why
// RunPart returns right after it in each case.
void CVXTutorial::CompletePart() {
  delete _pCurrent;
  _pCurrent = nullptr;
}

void CVXTutorial::EndTutorial() {
  if (gpGame != nullptr) gpGame->m_EndCountry = static_cast<uint32_t>(GetCountryID());
}

void CVXTutorial::RunPart() {
  SPart& part = *_pCurrent;
  const int n = part.n;
  // Looked up for each kind, although n is a province id only for some; the cases that use the
  // pointer test it for null first.
  CProvince* province = CProvince::GetProvince(n);
  switch (part.kind) {
    case TP_ShowMessage: return CheckMessage(false);
    case TP_ShowMessageAtProv: return CheckMessage(true);
    case TP_CheckNumArmies:
      // Counts units, not their sizes. An n of 0 completes at once.
      if (CountUnits(GetUnits(), [](CVXUnit& u) { return u.isLandUnit(); }) >= n) CompletePart();
      return;
    case TP_CheckNumNavies:
      if (CountUnits(GetUnits(), [](CVXUnit& u) { return u.isNavalUnit(); }) >= n) CompletePart();
      return;
    // These kinds have no effect of their own; they complete so that the script moves on.
    case TP_AlwaysSuccess:
    case TP_EnableCavalry:
    case TP_OfferRoyalMarriage: return CompletePart();
    case TP_AddArrows:
    case TP_AddArrowsPos:
    case TP_AddArrowsPid: return;  // carried out at the next draw of type 2
    case TP_RemoveArrows: RemoveArrows(); return CompletePart();
    case TP_SetProvinceIW:
      if (!part.values.IsEmpty() && gpMap != nullptr) gpMap->Select(part.values.Head().Get());
      SwitchState(PS_PROVINCE);
      return CompletePart();
    case TP_CheckMilAlliance: {
      int allied = 0, listed = 0;
      for (auto it = part.values.Head(); !it.IsNone(); it = it.Next(), ++listed)
        if (m_pDiplomacy != nullptr && m_pDiplomacy->AreWeAllied(it.Get())) ++allied;
      // The flag asks for all the listed countries; without it one is enough. Two allies out of
      // three complete the step only with the flag off. An empty list completes with the flag on
      // (0 == 0) and keeps waiting with it off.
      if (part.flag ? allied == listed : allied > 0) CompletePart();
      return;
    }
    case TP_CheckForCities:
      if (part.flag && part.values.IsEmpty()) CompletePart();
      return;
    case TP_CheckForArmies: {
      int size = 0;
      // Adds up the sizes of the land units in the province that the first TP_BuildArmy step
      // recorded, whichever country they belong to.
      if (CProvince* at = CProvince::GetProvince(_ArmyProvince))
        for (auto it = at->GetUnitList().Head(); !it.IsNone(); it = it.Next())
          if (it.Get() && it.Get()->isLandUnit()) size += it.Get()->GetTotalSize();
      if (size >= n) CompletePart();
      return;
    }
    case TP_DeclareWar:
    case TP_OfferAlliance:
    case TP_TerritorialClaim: {
      // Values are read in pairs, the acting country and then its target: 5, 9, 7, 12 makes 5 act
      // on 9 and 7 on 12. The iterator is moved to the second entry of the pair, and the loop's
      // own step then passes it.
      for (auto it = part.values.Head(); !it.IsNone(); it = it.Next()) {
        auto next = it.Next();
        if (next.IsNone()) break;  // an unpaired last entry
        CVXCountry* a = CVXCountry::Get(it.Get());
        const int b = next.Get();
        it = next;
        if (a == nullptr) continue;
        if (part.kind == TP_DeclareWar)
          a->DeclareWar(b);
        else if (part.kind == TP_OfferAlliance)
          a->OfferAlliance(b, false, 0);
        else
          a->PerformDiplomaticAction(static_cast<VLTDiplomacyAction>(kTerritorialClaim), 0, b,
                                     false, 0, NOID);
      }
      return CompletePart();
    }
    case TP_CheckIfAnyLoadedUnits:
      if (CountUnits(GetUnits(), [](CVXUnit& u) {
            // The cast gives null for anything but a fleet, so other units are not counted.
            auto* fleet = dynamic_cast<CVXNavalUnit*>(&u);
            return fleet != nullptr && fleet->HasTroopsOn();
          }) > 0)
        CompletePart();
      return;
    case TP_DisableButtons:
      for (auto it = part.values.Head(); !it.IsNone(); it = it.Next()) {
        CVXInterfaceBaseBtn* button = GetButtonDB() ? GetButtonDB()->GetButton(it.Get()) : nullptr;
        if (button != nullptr) {
          // Raised first, so that the button is not disabled while pressed in.
          if (button->isDown()) button->Up();
          button->Disable();
        }
        // The id is recorded even when the database has no button for it, because
        // TutorialBlocksButton asks this list and not the button. An id is entered once only.
        if (!IsButtonDisabled(it.Get())) _DisabledButtons.AddTail(it.Get());
      }
      return CompletePart();
    case TP_EnableButtons:
      for (auto it = part.values.Head(); !it.IsNone(); it = it.Next()) {
        for (auto d = _DisabledButtons.Head(); !d.IsNone();) {
          // The successor is taken before the removal, since d cannot be stepped from once its
          // entry is gone.
          auto after = d.Next();
          if (d.Get() == it.Get()) _DisabledButtons.Remove(d);
          d = after;
        }
        if (CVXInterfaceBaseBtn* button =
                GetButtonDB() ? GetButtonDB()->GetButton(it.Get()) : nullptr)
          button->Enable();
      }
      return CompletePart();
    case TP_IsButtonPress:
      for (auto it = part.values.Head(); !it.IsNone(); it = it.Next())
        if (it.Get() == _LastPressed) return CompletePart();
      return;
    case TP_WaitForScroll:
      // Scroll steps made before this step began count towards n; the reset below makes the next
      // such step start from zero.
      if (_ScrollCount >= n) {
        _ScrollCount = 0;
        CompletePart();
      }
      return;
    case TP_EndTutorial:
      if (GetState() == PS_TECHNOLOGY && GetWindow(PS_TECHNOLOGY) != nullptr)
        GetWindow(PS_TECHNOLOGY)->EndState();
      EndTutorial();
      return CompletePart();
    case TP_BuildArmy:
      for (auto it = part.values.Head(); !it.IsNone(); it = it.Next()) {
        // The armies the script builds gather where its army counts look.
        if (_ArmyProvince == 0) _ArmyProvince = it.Get();
        CreateArmy(CVXDynamicObject::GetUniqueDynamicID(), it.Get(), NOID, "");
      }
      return CompletePart();
    case TP_StopTime: SetForcedPause(true); return CompletePart();
    case TP_StartTime: SetForcedPause(false); return CompletePart();
    case TP_ArmySelected:
    case TP_FleetSelected:
    case TP_AirSelected: {
      const int kind = part.kind;
      const int count = CountUnits(*GetSelection(), [kind](CVXUnit& u) {
        return kind == TP_ArmySelected    ? u.isLandUnit()
               : kind == TP_FleetSelected ? u.isNavalUnit()
                                          : u.isAirUnit();
      });
      if (count >= n) CompletePart();
      return;
    }
    case TP_ArmyIn:
    case TP_FleetIn:
    case TP_AirIn: {
      const int kind = part.kind;
      const int count = CountUnits(GetUnits(), [kind, n](CVXUnit& u) {
        if (u.GetLocation() != n) return false;
        return kind == TP_ArmyIn    ? u.isLandUnit()
               : kind == TP_FleetIn ? u.isNavalUnit()
                                    : u.isAirUnit();
      });
      if (count > 0) CompletePart();
      return;
    }
    case TP_GameSpeed:
      if (gpSettings != nullptr) gpSettings->Record().gameSpeed = n;
      return CompletePart();
    case TP_SelectArmy: {
      // Runs again on each tick until a unit stands in province n, so the player's selection is
      // emptied for as long as the step waits. Only the first unit found is then selected.
      GetSelection()->DeSelectAll();
      for (auto it = GetUnits().Head(); !it.IsNone(); it = it.Next())
        if (it.Get() != nullptr && it.Get()->GetLocation() == n) {
          SelectUnit(it.Get());
          return CompletePart();
        }
      return;
    }
    case TP_DisableSelections: return;  // never completes
    case TP_NoEnemyIn: {
      if (province == nullptr) return;
      // Any unit of another country keeps the step waiting, whether or not the two are at war. A
      // province without units completes it.
      for (auto it = province->GetUnitList().Head(); !it.IsNone(); it = it.Next())
        if (it.Get() != nullptr && it.Get()->GetCountry() != this) return;
      return CompletePart();
    }
    case TP_WeControl:
      if (province != nullptr && province->GetController() == this) CompletePart();
      return;
    case TP_IsProvinceSelected:
      if (CGameMap::nSelected == n) CompletePart();
      return;
    case TP_LockScroll: _ScrollLocked = true; return CompletePart();
    case TP_CenterMap:
      if (province != nullptr) {
        const CMapPoint centre = province->GetCenter();
        CGameMapBase::SetFocus(centre.x, centre.y);
        CGameMap::InvalidateMap();
      }
      return CompletePart();
    case TP_AddMessage:
      _TutorialWindows.AddTail(new CTutorialWindow(GetCountryID(), part.Text(0), part.Text(1)));
      return CompletePart();
    case TP_RemoveMessage: RemoveMessages(); return CompletePart();
    case TP_IsIW:
      if (static_cast<int>(GetState()) == n) CompletePart();
      return;
    case TP_CheckWar:
      if (AmIAtWar()) CompletePart();
      return;
    case TP_FinishBuild:
      // Only the first development is brought forward to today; with none under way the step still
      // completes.
      if (!m_Developments.IsEmpty() && m_Developments.Head().Get() != nullptr)
        m_Developments.Head().Get()->m_EndDate = CVXGame::GetCurrentDate();
      return CompletePart();
    case TP_DarkScreen: DarkScreen(); return CompletePart();
    case TP_ScreenBox: ScreenBox(); return CompletePart();
    case TP_ClearScreen: ClearScreen(); return CompletePart();
    case TP_AddBoxText:
      // The box keeps its own copies because Draw goes on printing them after this step is
      // deleted. On first use the pointers are null, which delete[] accepts.
      delete[] _BoxHeading;
      delete[] _BoxText;
      _BoxHeading = CopyText(part.Text(0));
      _BoxText = CopyText(part.Text(1));
      return CompletePart();
    case TP_WaitForEnter:
      InitWaitForEnter();  // completes when the Enter button is clicked
      return;
    case TP_AddHotSpot:
      // The list owns the rectangle; ClearHotSpots deletes it.
      _HotSpots.AddTail(new CRect(part.rect[0], part.rect[1], part.rect[2], part.rect[3]));
      return CompletePart();
    case TP_ClearHotSpots: ClearHotSpots(); return CompletePart();
    case TP_WaitForHotSpotClick: return;  // completes on a left button release
    case TP_PassiveAI: _PassiveAI = true; return CompletePart();
    default: return;  // an unknown kind never completes
  }
}

// Compares the pointer without following it, so it can be asked about a window that has already
// been deleted. An entry marked as removed counts as gone.
bool CVXTutorial::InterfaceHolds(CWindow* window) const {
  if (window == nullptr || gpInterface == nullptr) return false;
  CWindowList& list = gpInterface->GetWindowList();
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved() && *it == window) return true;
  return false;
}

// Called on each tick while a message step is current. The first call opens the box and asks for a
// pause, later calls only check that the box is still there, and once it is gone the step
// completes and the pause is lifted.
void CVXTutorial::CheckMessage(bool atProvince) {
  SPart& part = *_pCurrent;
  // A position of 0, 0 means that none was given and the box stays where it opened; 0, 50 is a
  // position.
  const bool placed = part.rect[0] != 0 || part.rect[1] != 0;
  if (_pMessageWindow == nullptr) {
    // Only a box this step opens is waited for.
    CWindow::_pLastWindow = nullptr;
    if (atProvince)
      gMessageHandler.ShowMessage(MT_TUTORIAL, GetCountryID(), "", part.Text(0), part.Text(1),
                                  part.n);
    else
      gMessageHandler.ShowMessage(MT_TUTORIAL, GetCountryID(), "", part.Text(0), part.Text(1));
    auto* pause = new CVXPauseEvent(_CVXEVT_PAUSE_, ALLID);
    pause->GetBlock()->player = PauseLocalSlot();
    PostLocalEvent(pause);
    // The pointer was cleared before ShowMessage, so null here means that no box came up.
    _pMessageWindow = CWindow::_pLastWindow;
    if (_pMessageWindow == nullptr) {  // the player's settings show this message as no box
      CompletePart();
      // The pause has been posted by now, so this path must post the unpause as well or the game
      // would stay stopped.
      PostLocalEvent(new CVXGenericEvent(_CVXEVT_UNPAUSE_, ALLID));
      return;
    }
    if (placed && !atProvince) _pMessageWindow->MoveTo(part.rect[0], part.rect[1]);
    return;
  }
  if (InterfaceHolds(_pMessageWindow)) {
    // Put back on each tick, so a box the player drags away returns to its place.
    if (placed && !atProvince) _pMessageWindow->MoveTo(part.rect[0], part.rect[1]);
    return;
  }
  // The player closed the box.
  _pMessageWindow = nullptr;
  // _pMessageWindow is already null here, so the next message step opens a box of its own instead
  // of waiting for this one.
  CompletePart();
  PostLocalEvent(new CVXGenericEvent(_CVXEVT_UNPAUSE_, ALLID));
}

void CVXTutorial::RemoveArrows() {
  while (!_Arrows.IsEmpty()) {
    delete _Arrows.Head().Get();
    _Arrows.Remove(_Arrows.Head());
  }
}

void CVXTutorial::RemoveMessages() {
  while (!_TutorialWindows.IsEmpty()) {
    CWindow* window = _TutorialWindows.Head().Get();
    // The entry leaves this list whatever happens to the window, so the loop always ends. The
    // window itself is deleted here only when there is no interface; otherwise the interface's
    // list disposes of it.
    _TutorialWindows.Remove(_TutorialWindows.Head());
    // A window the player closed is gone with the interface's list already.
    if (gpInterface == nullptr)
      delete window;
    else if (InterfaceHolds(window))
      gpInterface->GetWindowList().Delete(window);
  }
}

void CVXTutorial::ClearHotSpots() {
  while (!_HotSpots.IsEmpty()) {
    delete _HotSpots.Head().Get();
    _HotSpots.Remove(_HotSpots.Head());
  }
}

// Like the two methods below, completes the step only after the loop, because the values belong to
// the step.
void CVXTutorial::InitButtonArrows() {
  for (auto it = _pCurrent->values.Head(); !it.IsNone(); it = it.Next())
    _Arrows.AddTail(new CPlayerInfoArrow(it.Get(), static_cast<const char*>(nullptr)));
  CompletePart();
}

void CVXTutorial::InitPosArrows() {
  // Values are x and y in turn: 40, 60, 200, 80 gives arrows at (40, 60) and (200, 80). An x
  // without a y at the end is dropped.
  for (auto it = _pCurrent->values.Head(); !it.IsNone(); it = it.Next()) {
    const int x = it.Get();
    it = it.Next();
    if (it.IsNone()) break;
    _Arrows.AddTail(new CPlayerInfoArrow(CPoint{x, it.Get()}, nullptr));
  }
  CompletePart();
}

void CVXTutorial::InitPidArrows() {
  const CDate duration{0, 0, 0, 300};
  for (auto it = _pCurrent->values.Head(); !it.IsNone(); it = it.Next())
    _Arrows.AddTail(new CPlayerInfoArrow(it.Get(), 0, duration));
  CompletePart();
}

// Starts a fresh overlay and throws away whatever was drawn on the old one, boxes included. Image
// pointers taken from the old overlay are dead after this.
void CVXTutorial::NewOverlay() {
  delete _pOverlay;
  _pOverlay = new CSprite(kOverlayWidth, kOverlayHeight, 8);
  _pOverlay->SetLocalPalette(CPalette::FindPalette("tutorial.bmp"));
}

void CVXTutorial::DarkScreen() {
  _Dark = true;
  NewOverlay();
  CImage* image = _pOverlay->GetImage();
  image->Fill8Bit(1);
  // The move draws nothing: it stores the y that Draw later reads to place the heading, the text
  // and the Enter button. The next line copies the picture into the overlay.
  _pOverlayPicture->MoveTo(0, _pCurrent->y);
  if (CImage* picture = _pOverlayPicture->GetImage()) picture->Draw(0, _pCurrent->y, image);
}

void CVXTutorial::ScreenBox() {
  CImage* image = _pOverlay ? _pOverlay->GetImage() : nullptr;
  if (image == nullptr) return;
  const int x1 = _pCurrent->rect[0], y1 = _pCurrent->rect[1];
  const int x2 = _pCurrent->rect[2], y2 = _pCurrent->rect[3];
  // The four lines close the outline before the fill, which starts in the middle and needs an edge
  // to stop at. For corners (100, 200) and (300, 260) it starts at (200, 230).
  image->DrawLine8(CPoint{x1, y1}, CPoint{x2, y1}, 2);
  image->DrawLine8(CPoint{x2, y1}, CPoint{x2, y2}, 2);
  image->DrawLine8(CPoint{x2, y2}, CPoint{x1, y2}, 2);
  image->DrawLine8(CPoint{x1, y2}, CPoint{x1, y1}, 2);
  image->FloodFill8(x1 + (x2 - x1) / 2, y1 + (y2 - y1) / 2, 0);
}

void CVXTutorial::ClearScreen() {
  // The heading and text are kept, so they show again with the next dark screen unless a step
  // replaces them.
  _Dark = false;
  NewOverlay();
}

int CVXTutorial::Draw(CVXDrawType type) {
  const bool placed = _pCurrent != nullptr && (_pCurrent->rect[0] != 0 || _pCurrent->rect[1] != 0);
  // The player may have closed the box since the last tick, so the interface is asked before the
  // window is touched.
  if (_pMessageWindow != nullptr && placed && InterfaceHolds(_pMessageWindow) &&
      _pCurrent->kind == TP_ShowMessage)
    _pMessageWindow->MoveTo(_pCurrent->rect[0], _pCurrent->rect[1]);
  if (type == DRAW_LAYER5) {
    for (auto it = _Arrows.Head(); !it.IsNone(); it = it.Next()) it.Get()->Draw(type);
    if (_Dark && _pOverlay != nullptr) {
      _pOverlay->Draw(type);
      if (_BoxHeading != nullptr) {
        const int p = _pOverlayPicture->GetY();
        CFont* font = gpFontDB ? gpFontDB->GetFont(kBoxFont) : nullptr;
        if (font != nullptr) font->Print(_BoxHeading, 32, p + 10, CVideo::pBackBuffer, 0xFFFF);
        CNewListBox box(900, 136, LISTBOX_DEFAULT, 0);
        box._pFont = font;
        box.MoveTo(32, p + 34);
        box.AddText(_BoxText ? _BoxText : "", CVideo::TrueToHigh(255, 189, 0));
        box.Draw(DRAW_NORMAL);
        if (_WaitingForEnter) _pEnter->DrawAt(900, p + 52);
      }
    }
  }
  CVXPlayer::Draw(type);
  // Arrow steps are carried out here and not in RunPart, so the script waits for this draw. Each
  // of the three calls sets _pCurrent to null, and the else chain keeps it from being read again
  // afterwards.
  if (type == DRAW_LAYER2 && _pCurrent != nullptr) {
    if (_pCurrent->kind == TP_AddArrows)
      InitButtonArrows();
    else if (_pCurrent->kind == TP_AddArrowsPos)
      InitPosArrows();
    else if (_pCurrent->kind == TP_AddArrowsPid)
      InitPidArrows();
  }
  return 0;
}
