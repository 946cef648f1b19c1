// The player's pause: requests taken alike on every machine, the countdown of a session's pause,
// and the status line drawn while paused.
#include "mapview/PauseHandler.h"

#include <cstdio>

#include "core/TextFormat.h"
#include "country/Country.h"
#include "graphics/ButtonDB.h"
#include "graphics/InterfaceButton.h"
#include "graphics/font.h"
#include "mapview/Player.h"
#include "mapview/PlayerInfo.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"
#include "session/timer.h"

namespace {

// Takes pause events ahead of the player's other handling and keeps the paused state, its
// countdown and the status text. In a session a request first starts a waiting countdown while the
// clock runs on; when it ends the clock stops and a second countdown begins, after which any
// player's request lifts the pause. Without a session the clock stops at once and no countdown
// exists. Lifting goes through a posted unpause event, so the state changes when that event comes
// back to Update. Draw reads the same fields to choose its text.
constexpr int kPauseButton = 56;

// A date five game years on, added as hours.
CDate FiveYearsAfter(const CDate& date) {
  CDate later{};
  later.year = 5;
  return date + later;
}

CVXInterfaceBaseBtn* PauseButton() {
  CVXButtonDB* buttons = gpPlayer ? gpPlayer->GetButtonDB() : nullptr;
  return buttons ? buttons->GetButton(kPauseButton) : nullptr;
}

}  // namespace

bool PauseSessionActive() { return CNetwork::SessionOpen(); }

uint32_t PauseLocalSlot() {
  if (!PauseSessionActive()) return 0;
  // A negative slot becomes 0, the same answer as without a session, so callers can't tell the two
  // apart.
  const int slot = CNetwork::LocalSlot();
  return slot < 0 ? 0 : static_cast<uint32_t>(slot);
}

CVXPauseHandler::~CVXPauseHandler() { DropCountdown(); }

void CVXPauseHandler::DropCountdown() {
  delete _pCountdown;
  _pCountdown = nullptr;
}

void CVXPauseHandler::SetStatus(const char* key) {
  // The text goes through "%s", so a percent sign in it is printed and not read as a format.
  std::snprintf(_StatusText, sizeof _StatusText, "%s", TextStrings.GetString(key));
}

void CVXPauseHandler::Pause() {
  // Just the flag and the clock change here; _Waiting, the countdown and the status text stay as
  // they were.
  _Paused = true;
  if (gpTimer) gpTimer->SetRunning(false);
}

void CVXPauseHandler::UnPause() {
  _Paused = false;
  if (gpTimer) gpTimer->RestartTimer();
}

int CVXPauseHandler::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const int type = event->GetType();
  // Tested before the paused branch, which has no case for this event and would leave the pause
  // standing. It counts as taken even when nothing was paused.
  if (type == _CVXEVT_UNPAUSE_) {
    if (_Paused) {
      _Paused = false;
      _Waiting = true;
      if (gpTimer) gpTimer->RestartTimer();
      DropCountdown();
    }
    return 3;
  }
  if (_Paused) return UpdatePaused(event);
  if (type == _CVXEVT_PAUSEADD_ &&
      static_cast<CVXPauseEvent*>(event)->GetBlock()->player == PauseLocalSlot()) {
    if (gpPlayer && gpPlayer->GetButtonDB()) gpPlayer->GetButtonDB()->Enable(kPauseButton);
    if (CVXInterfaceBaseBtn* button = PauseButton())
      button->SetTexts("Pause Available", "Shortcut Pause/Break");
    return 3;
  }
  if (type != _CVXEVT_PAUSE_) return 0;
  _Pauser = static_cast<CVXPauseEvent*>(event)->GetBlock()->player;
  if (PauseSessionActive()) {
    if (CVXInterfaceBaseBtn* button = PauseButton())
      button->SetTexts(TextStrings.GetString("NOPAUSE"), "Shortcut Pause/Break");
    DropCountdown();
    // The clock is not stopped yet; UpdatePaused does that when this countdown has run out.
    _pCountdown = new CPlayerInfoTimer(0, nullptr);
    _Paused = true;
    _Waiting = true;
    return 3;
  }
  SetStatus("PAUSE");
  _Waiting = false;
  _Paused = true;
  DropCountdown();
  if (gpTimer) gpTimer->SetRunning(false);
  return 3;
}

int CVXPauseHandler::UpdatePaused(CVXEvent* event) {
  if (event->GetType() == _CVXEVT_PAUSE_) {
    // While a countdown exists, just the player who paused can lift the pause; once it is gone, or
    // when there never was one, any request does. A refused request still returns 3, so it goes no
    // further.
    if (static_cast<CVXPauseEvent*>(event)->GetBlock()->player == _Pauser || _pCountdown == nullptr)
      PostGlobalEvent(new CVXGenericEvent(_CVXEVT_UNPAUSE_, ALLID));
    return 3;
  }
  if (_Waiting) {
    if (_pCountdown && _pCountdown->Update(event) == 1) {
      DropCountdown();
      _Waiting = false;
      if (gpTimer) gpTimer->SetRunning(false);
      // The slot's country is compared with the owner's, so the button's return is scheduled on
      // the pauser's machine and not on the others.
      const int pauserCountry = CNetwork::SlotCountry(static_cast<int>(_Pauser));
      if (_pOwner && pauserCountry == _pOwner->GetCountryID()) {
        auto* add = new CVXPauseEvent(_CVXEVT_PAUSEADD_, ALLID);
        add->GetBlock()->player = PauseLocalSlot();
        ScheduleLocalEvent(add, FiveYearsAfter(event->GetDate()));
        SetStatus("PAUSE");
      }
      // The second countdown starts here; with _Waiting now false, the next event reaches the
      // branch below that counts it down.
      _pCountdown = new CPlayerInfoTimer(kRemovalSeconds, nullptr);
    }
    // Returning 0 lets the player go on handling events during the wait.
    return 0;
  }
  if (_pCountdown) {
    if (_pCountdown->Update(event) != 1) {
      FormatText(_StatusText, sizeof _StatusText, TextStrings.GetString("PAUSEREMOVAL"),
                 _pCountdown->GetSecondsLeft());
    } else {
      // With the countdown dropped, the null test above accepts a pause request from any player.
      DropCountdown();
      SetStatus("PAUSE");
    }
  }
  return 0;
}

int CVXPauseHandler::Draw(CVXDrawType) {
  // A forced pause of the owner is drawn too, even when no request was made; an empty status text
  // is then skipped.
  if (!_Paused && !(_pOwner && _pOwner->IsForcedPause())) return 0;
  CFont* font = gpFontDB ? gpFontDB->GetFont("gfx\\fonts\\eurostilecond14bold.bmp") : nullptr;
  CImage* back = CVideo::pBackBuffer;
  if (font == nullptr || back == nullptr) return 0;
  if (_Waiting && _pCountdown) {
    char text[256];
    FormatText(text, sizeof text, TextStrings.GetString("PAUSETIMEOUT"),
               _pCountdown->GetSecondsLeft());
    font->PrintDropCenter(text, (back->GetWidth() - 256) / 2, 46, back, 0xFFFF);
    return 0;
  }
  if (_StatusText[0] != '\0') font->PrintDropRight(_StatusText, 780, 50, back, 0xFFFF);
  if (CVXGame::IsMultiPlayer()) {
    // The slot may have no country, so both the country and its name are tested before printing.
    const CVXCountry* country = CVXCountry::Get(CNetwork::SlotCountry(static_cast<int>(_Pauser)));
    if (country && country->GetName()) {
      char text[256];
      std::snprintf(text, sizeof text, "(%s)", country->GetName());
      font->PrintCenter(text, 280, 50, back, 0xFFFF);
    }
  }
  return 0;
}
