// The interface manager: its lists, the skin sprites and cursors, the input routing, the events
// for every receiver and the three drawing passes.
#include "graphics/Interface.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/File.h"
#include "country/CountryDB.h"
#include "graphics/Btn.h"
#include "graphics/DisplayList.h"
#include "graphics/Input.h"
#include "graphics/Sprite.h"
#include "graphics/Window.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "mapview/Chat.h"
#include "mapview/Console.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "messages/Hints.h"
#include "messages/HistoryLog.h"
#include "messages/InGameMenu.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"
#include "session/event.h"

// Owns the skin sprites and the go-to box, holds the lists of windows, buttons and input takers,
// and passes events along them until something answers. Input goes through HandleInput and other
// events through Update, both reached by hooks in gWorldLinks. A nonzero answer generally means
// the event was taken and stops the later steps. Draw is called once per registered pass and picks
// its work by the draw type. The window pass also fills the coverage buffer that IsWindowAt reads
// afterwards, so that answer describes the last drawn frame.
CInterface* gpInterface = nullptr;
CPalette* CInterface::_pPalette = nullptr;

namespace {

// The manager whose entries are installed in the event system.
CInterface* sInstalled = nullptr;

// The hooks go through sInstalled, so they may stay in gWorldLinks after the manager is gone and
// then answer 0.
int HookUpdate(CVXEvent* event) { return sInstalled ? sInstalled->Update(event) : 0; }
int HookHandleInput(CVXEvent* event) {
  // The cast is unchecked: only input events may come in by this entry.
  return sInstalled ? sInstalled->HandleInput(static_cast<CVXInputEvent*>(event)) : 0;
}
void HookTickFlag() {
  if (sInstalled) sInstalled->SetHoverFlag();
}

bool InGame() { return CVXGame::InGame(); }
bool InFrontEnd() { return CVXGame::InFrontEnd(); }
bool PlayerExists() { return gpPlayer != nullptr; }
// Without a player nothing hides the map.
bool MapShown() { return gpPlayer == nullptr || gpPlayer->IsMapShown(); }
bool RightClickMenuOpen() { return gpPlayer != nullptr && gpPlayer->GetRCDM() != nullptr; }
int UpdateRCDM(CVXEvent* event) { return gpPlayer ? gpPlayer->UpdateRCDM(event) : 0; }
int UpdatePauseButton(CVXEvent* event) { return gpPlayer ? gpPlayer->UpdatePauseButton(event) : 0; }
int UpdateHistory(CVXEvent* event) { return gpLogHistory ? gpLogHistory->Update(event) : 0; }
bool Recipient(int slot) { return ChatRecipient(slot); }

// Takes the pointer by reference and clears it, so a repeated call deletes nothing twice.
void DeleteSprite(CSprite*& sprite) {
  delete sprite;
  sprite = nullptr;
}

}  // namespace

CInterface::CInterface() {
  // The members start as null, so RefreshSide has nothing to delete on this first call.
  RefreshSide();
  if (gpDisplayList) {
    // One object is entered three times. Draw tells the passes apart by the type given here:
    // background, then buttons, then windows.
    gpDisplayList->Add(this, 1000, DRAW_NORMAL);
    gpDisplayList->Add(this, 2200, DRAW_LAYER4);
    gpDisplayList->Add(this, 2500, DRAW_LAYER2);
  }
  CWindow::ClearSBuffer();
  _pShowDots = nullptr;
  InitCursors();
  // Only the first manager becomes the target of the hooks; a second one alive at the same time
  // does not replace it.
  if (sInstalled == nullptr) sInstalled = this;
  InstallInterfaceHooks();
}

void InstallInterfaceHooks() {
  CWorldLinks& hooks = gWorldLinks;
  // Only empty entries are filled, so calling this again changes nothing and an entry set earlier
  // by other code is kept.
  if (!hooks.InterfaceUpdate) hooks.InterfaceUpdate = &HookUpdate;
  if (!hooks.InterfaceHandleInput) hooks.InterfaceHandleInput = &HookHandleInput;
  if (!hooks.SetInterfaceTickFlag) hooks.SetInterfaceTickFlag = &HookTickFlag;
}

CInterface::~CInterface() {
  // The hooks are cut off first, so no event reaches the manager through them while its parts are
  // being deleted.
  if (sInstalled == this) sInstalled = nullptr;
  DeleteSprite(_pTopBarPlate);
  CVideo::RemoveCursors();
  if (gpDisplayList) gpDisplayList->RemoveThis(this);
  DeleteSprite(_pTopBar);
  DeleteSprite(_pSideBar);
  DeleteSprite(_pFullScreen);
  delete _pGotoBox;
  _pGotoBox = nullptr;
  // The window and button lists delete their members; the input list owns nothing.
  _InputList.RemoveAll();
}

bool TakeHoverPermission() { return gpInterface ? gpInterface->TakeHoverFlag() : true; }

// Reading clears the flag, so of several widgets that ask after one tick only the first gets true.
bool CInterface::TakeHoverFlag() {
  const bool was = _HoverFlag != 0;
  _HoverFlag = 0;
  return was;
}

// ---- Cursors and the skin ----

int CInterface::InitCursors() {
  CVideo::RemoveCursors();
  _InactiveCursor = CVideo::RegisterCursor("gfx\\interface\\cursor_inactive.bmp");
  _ActiveCursor = CVideo::RegisterCursor("gfx\\interface\\cursor_active.bmp");
  return _ActiveCursor;
}

void CInterface::SetCursor(CursorType type) {
  // Any value other than CURSOR_INACTIVE selects the active cursor.
  CVideo::SetCursor(type == CURSOR_INACTIVE ? _InactiveCursor : _ActiveCursor);
}

// Pointers obtained earlier from GetTopBar, GetGotoBox and the like are invalid after this call.
// The skin is chosen from the player's country at this moment, so a later change of country needs
// another call.
void CInterface::RefreshSide() {
  delete _pGotoBox;
  _pGotoBox = nullptr;
  DeleteSprite(_pTopBar);
  DeleteSprite(_pSideBar);
  DeleteSprite(_pFullScreen);
  DeleteSprite(_pTopBarPlate);
  _pTopBarPlate = new CSprite("gfx\\interface\\topbar_plate.bmp");
  _pTopBar = new CSprite;
  _pSideBar = new CSprite;
  _pFullScreen = new CSprite;
  LoadSprite(_pTopBar, "topbar.bmp");
  LoadSprite(_pSideBar, "sidebar_A.bmp");
  LoadSprite(_pFullScreen, "fullscreen.bmp");
  _pGotoBox = new CVXGotoBox;
}

void CInterface::LoadSprite(CSprite* sprite, const char* fileName) {
  if (sprite == nullptr || fileName == nullptr) return;
  char fallback[260];
  char first[260];
  std::snprintf(fallback, sizeof fallback, "gfx\\skins\\default\\%s", fileName);
  // The default path is the starting choice and is replaced only when a player exists. If the
  // country's own file is missing, the default is used, so a skin may supply just some of the
  // pictures.
  std::snprintf(first, sizeof first, "%s", fallback);
  if (PlayerExists())
    std::snprintf(first, sizeof first, "gfx\\skins\\%s\\%s",
                  CCountryDB::IDToTag(gpPlayer->GetCountryID()), fileName);
  sprite->SetBitmap(CFile::Exists(first) ? first : fallback);
}

void CInterface::DrawBackground() {
  if (_pTopBar == nullptr || _pSideBar == nullptr || _pFullScreen == nullptr) return;
  // The top bar's height sets where the side bar and the full-screen picture begin, so a skin may
  // use a bar of another height.
  const int top = _pTopBar->GetHeight();
  _pTopBar->MoveTo(0, 0);
  _pSideBar->MoveTo(0, top);
  _pFullScreen->MoveTo(0, top);
  _pTopBar->Draw(DRAW_NORMAL);
  if (!PlayerExists() || MapShown())
    _pSideBar->Draw(DRAW_NORMAL);
  else
    _pFullScreen->Draw(DRAW_NORMAL);
  if (_pTopBarPlate) {
    _pTopBarPlate->MoveTo(624, 0);
    _pTopBarPlate->Draw(DRAW_NORMAL);
  }
}

// ---- The lists ----

void CInterface::AddWindow(CWindow* window) {
  // The tail of the list is the front: FrontWindowAt searches from there, so a window added here
  // is found first.
  if (window) _WindowList.AddTail(window);
}

void CInterface::AddWindowAtEnd(CWindow* window) {
  if (window) _WindowList.AddHead(window);
}

void CInterface::RemoveWindow(CWindow* window) {
  _WindowList.Remove(static_cast<CDrawable*>(window));
}

bool CInterface::FindWindowA(CWindow* window) {
  return window != nullptr && _WindowList.Contains(static_cast<CDrawable*>(window));
}

void CInterface::AddButton(CVXBtn* button) {
  if (button) _ButtonList.AddTail(static_cast<CDrawable*>(button));
}

void CInterface::RemoveButton(CVXBtn* button) {
  _ButtonList.Remove(static_cast<CDrawable*>(button));
}

void CInterface::DeleteButton(CVXBtn* button) {
  if (button == nullptr) return;
  // The button leaves the list before it is deleted, so the list does not keep a pointer to freed
  // memory.
  _ButtonList.Remove(static_cast<CDrawable*>(button));
  delete button;
}

void CInterface::AddInputable(CInputable* taker) {
  if (taker) _InputList.AddTail(taker);
}

void CInterface::RemoveInputable(CInputable* taker) { _InputList.Remove(taker); }

// ---- Questions about the screen ----

int CInterface::GetButtonIDAt(int x, int y) {
  for (auto it = _ButtonList.Head(); !it.IsNone(); it = it.Next()) {
    // An entry removed while the list is locked is only marked, so each walk has to skip it.
    if (it.IsRemoved()) continue;
    auto* button = dynamic_cast<CVXBtn*>(*it);
    if (button && button->Within(x, y)) return button->GetNumber();
  }
  return -1;
}

bool CInterface::IsWindowAt(int x, int y) {
  const int width = GetBackBufferWidth(), height = GetBackBufferHeight();
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  // No window ever writes the last column, and rows the last pass did not reach held none.
  if (x >= width - 1 || y >= CWindow::_SBuffer.GetRowCount()) return false;
  return CWindow::_SBuffer.IsCovered(x, y);
}

namespace {

CWindow* FrontWindowAt(CWindowList& list, const CPoint& point) {
  // The walk runs from the tail so that, where windows overlap, the front one answers.
  for (auto it = list.Tail(); !it.IsNone(); it = it.Previous()) {
    if (it.IsRemoved()) continue;
    auto* window = dynamic_cast<CWindow*>(*it);
    if (window && window->isWithin(point.x, point.y)) return window;
  }
  return nullptr;
}

}  // namespace

const char* CInterface::GetWindowInstantRollover(CPoint& point) {
  CWindow* window = FrontWindowAt(_WindowList, point);
  return window ? window->GetWindowInstantRollover(point) : nullptr;
}

const char* CInterface::GetWindowDelayedRollover(CPoint& point) {
  CWindow* window = FrontWindowAt(_WindowList, point);
  return window ? window->GetWindowDelayedRollover(point) : nullptr;
}

// ---- Input ----

bool CInterface::HandleSpeedKeys(CVXInputEvent* event) {
  if (event->GetType() != _CVXEVT_KEYUP_) return false;
  const int key = static_cast<int>(event->GetBlock()->key);
  const bool control = CInput::_isControl != 0;
  bool raise = false, lower = false;
  if (key == '+' && control) raise = true;
  if (key == '-' && control) lower = true;
  // The conditional picks which flag to set: a full stop raises and a comma lowers. Both need no
  // Control, so they are ignored while the chat is open, where they are ordinary text.
  if ((key == '.' || key == ',') && !ChatOpen()) (key == '.' ? raise : lower) = true;
  if (!raise && !lower) return false;
  // The key still counts as handled for other players, so it does not travel on to the windows or
  // the map.
  if (!CVXGame::IsHost()) return true;  // only the host sets the pace
  if (gpSettings == nullptr) {
    ReportNotBuilt("the options record (gpSettings)");
    return true;
  }
  // A reference, so the changes below are written straight into the settings record.
  int32_t& speed = gpSettings->Record().gameSpeed;
  // A stored index outside the table counts as its nearest end.
  if (speed < 0) speed = 0;
  if (speed > 7) speed = 7;
  // A stored 9 is first brought to 7, then lowered to 6, and the text key becomes GAMESPEED6. At
  // either end the speed stays put, but the message is still logged and sent.
  if (lower && speed > 0) --speed;
  if (raise && speed < 7) ++speed;
  // The clock reads the record's index at its next poll.
  char textKey[32];
  std::snprintf(textKey, sizeof textKey, "GAMESPEED%d", speed);
  const char* text = TextStrings.GetString(textKey);
  if (gpLogHistory) gpLogHistory->LogText(text);
  PostExternalEvent(new CVXChatEvent(text, CNetwork::LocalSlot(), 0, 0));
  return true;
}

int CInterface::AskInputList(CVXInputEvent* event, int* last) {
  // Locked while it is walked: a taker that leaves the list (a menu closing itself) is only
  // marked, and goes once the walk is over.
  const bool wasLocked = _InputList.IsLocked();
  _InputList.Lock();
  int result = UPDATE_NOT_HANDLED;
  *last = 0;
  for (auto it = _InputList.Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved() || *it == nullptr) continue;
    *last = (*it)->HandleInput(event);
    // Only UPDATE_HANDLED ends the walk. Any other answer is kept in *last and overwritten by the
    // next taker.
    if (*last == UPDATE_HANDLED) {
      result = UPDATE_HANDLED;
      break;
    }
  }
  // A taker may cause a nested walk. Only the call that locked the list unlocks it, so the outer
  // walk keeps its protection.
  if (!wasLocked) _InputList.Unlock();
  return result;
}

int CInterface::HandleInput(CVXInputEvent* event) {
  if (event == nullptr) return 0;
  int result = 0;
  // 1-3: the console, the modal options menu, the go-to box.
  if (ConsoleExists()) result = ConsoleUpdate(event);
  if (gpOptions != nullptr) {
    // While the options menu exists its answer is final, even 0, so nothing behind it sees the
    // event.
    if (result == 0) return gpOptions->Update(event);
  } else if (result == 0 && _pGotoBox && InGame() && !ChatOpen()) {
    // The go-to box gets keys only in a running game with the chat closed, so typing a message
    // does not reach it.
    result = _pGotoBox->Update(event);
  }
  // 4: no game, or the front end.
  if ((!InGame() || InFrontEnd()) && result == 0) {
    int last = 0;
    if (AskInputList(event, &last) == UPDATE_HANDLED) return UPDATE_HANDLED;
    if (const int taken = _WindowList.Update(event)) return taken;
    // The front end comes last here, so input takers and windows lying over it have the first
    // chance.
    if (gWorldLinks.FrontEndUpdate) return gWorldLinks.FrontEndUpdate(event);
    ReportNotBuilt("the front end (CNewFrontEnd::Update)");
    return 0;
  }
  // 5: the game-speed keys.
  if (HandleSpeedKeys(event)) return UPDATE_HANDLED;
  // 6: right-click menu, pause button, chat box, windows front-most first.
  if (result == 0) result = UpdateRCDM(event);
  if (result == 0) result = UpdatePauseButton(event);
  if (result == 0) result = UpdateChat(event);
  if (result == 0) result = _WindowList.Update(event);
  // 7: the tutorial.
  if (result == 0 && CVXGame::IsTutorial() && gpPlayer) result = gpPlayer->UpdateTutorial(event);
  // 8: the message history, while the map shows and no right-click menu is open.
  if (result == 0 && !RightClickMenuOpen() && MapShown()) result = UpdateHistory(event);
  // 9-10.
  if (result != 0) return result;
  if (const int taken = _ButtonList.Update(event)) return taken;
  // 11-12: the input list, then the map view.
  int last = 0;
  if (AskInputList(event, &last) == UPDATE_HANDLED) return UPDATE_HANDLED;
  // Only the last taker's answer counts here. Answers of 1 then 0 let the map have the event,
  // while 0 then 1 returns 1 and the map never sees it.
  if (!_InputList.IsEmpty() && last != 0) return last;
  return gpMap ? gpMap->HandleInput(event) : 0;
}

int CInterface::UpdateChat(CVXEvent* event) {
  if (!ChatOpen()) return 0;
  const int result = ChatUpdate(event);
  // While the chat is open but does not want the event, 0 lets the windows and later steps try it.
  if (result == 0) return 0;
  // The history band gets back the open or closed state saved when the chat opened.
  auto restore = [] {
    if (gpLogHistory) gpLogHistory->RestoreShown();
  };
  if (result == UPDATE_DELETE_ME) {  // closed by Escape
    restore();
    CloseChat();
    // The request to close is carried out here and reported as handled, so callers do not see
    // UPDATE_DELETE_ME.
    return UPDATE_HANDLED;
  }
  if (ChatEntered()) {
    restore();
    // The text is read and posted before CloseChat below, which ends the chat it came from.
    const char* text = ChatText();
    const int kind = ChatTarget();
    if (text) {
      const int count = CNetwork::PlayerCount();
      const int local = CNetwork::LocalSlot();
      for (int slot = 0; slot < count && slot < 32; ++slot) {
        if (slot == local) {
          // The sender's own copy is posted locally and without asking Recipient, so players see
          // their own message whatever target they chose.
          PostLocalEvent(new CVXChatEvent(text, local, local, kind));
        } else if (Recipient(slot)) {
          PostExternalEvent(new CVXChatEvent(text, local, slot, kind));
        }
      }
    }
    CloseChat();
  }
  return result;
}

// ---- Events for every receiver ----

int CInterface::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  if (InGame()) {
    // The order differs from HandleInput: here the windows come before the pause button, and
    // neither chat, input takers nor map take part.
    int result = UpdateRCDM(event);
    if (result == 0) result = _WindowList.Update(event);
    if (result == 0) result = UpdatePauseButton(event);
    if (result == 0 && MapShown()) result = UpdateHistory(event);
    if (result == 0) result = _ButtonList.Update(event);
    return result;
  }
  if (gWorldLinks.FrontEndUpdate)
    gWorldLinks.FrontEndUpdate(event);
  else
    ReportNotBuilt("the front end (CNewFrontEnd::Update)");
  // Outside a game the front end's answer is dropped, and the windows get the event whatever it
  // returned.
  return _WindowList.Update(event);
}

// ---- Drawing ----

int CInterface::Draw(CVXDrawType type) {
  if (InFrontEnd()) {
    // In the front end each pass clears the buffer and draws the windows, whatever its type.
    CWindow::ClearSBuffer();
    _WindowList.DrawFrontToBack(type);
    return 0;
  }
  if (!InGame()) return 0;
  if (type == DRAW_NORMAL) {
    if (CVXGame::IsMultiPlayer() && gpGame && gpGame->m_ClockHeld) {
      char text[256];
      // The text is copied because it is turned to upper case in place, which must not alter the
      // string table.
      std::snprintf(text, sizeof text, "%s", TextStrings.GetString("WAITING_FOR_PLAYERS"));
      for (char* c = text; *c; ++c)
        *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
      // Without a font database or this font the notice is left out and the background is still
      // drawn.
      CFont* font = gpFontDB ? gpFontDB->GetFont("gfx\\fonts\\eurostilecond14bold.bmp") : nullptr;
      if (font) font->PrintDrop(text, 256, 380, pBackBuffer, TrueToHigh(255, 255, 255));
    }
    DrawBackground();
  } else if (type == DRAW_LAYER4) {
    // The band draws itself as a drawable of the first layer.
    if (PlayerExists() && MapShown() && gpLogHistory) gpLogHistory->Draw(DRAW_NORMAL);
    _ButtonList.Draw(type);
  } else {
    // Clearing has to come first: windows draw from front to back, and coverage left from the
    // previous frame would count as windows already drawn.
    CWindow::ClearSBuffer();
    _WindowList.DrawFrontToBack(type);
    // The go-to box is drawn after the windows and is not in their list, so FindWindowA and the
    // rollover searches do not find it.
    if (_pGotoBox) _pGotoBox->Draw(type);
  }
  return 0;
}
