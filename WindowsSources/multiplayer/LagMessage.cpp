// The lag window and its lines.
#include "multiplayer/LagMessage.h"

#include <cstdio>
#include <cstring>

#include "graphics/GenericButton.h"
#include "graphics/Interface.h"
#include "messages/MessageFonts.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/timer.h"

using namespace MessageFonts;

// Holds the game while other players are silent and carries out the choice made in its window.
// ShowLagWindow builds the window at the first report; Init copies the lagging players out of the
// session's table, stops the timer and hands the window to the interface. After that Update offers
// events to the three buttons and ends the window by returning UPDATE_DELETE_ME, and the
// destructor starts the timer again unless the game still stands at its starting hour. The lag
// counters live in the session's player table and are shared with CNetwork::CheckLag.
CLagMessage* gpLagMessage = nullptr;

namespace {

// The animation ticks since the clock's last poll.
int32_t TicksSincePoll() {
  // Without a timer no time passes, so no player gains lag here.
  return gpTimer ? gpTimer->GetAnimTicks() - gpTimer->GetLastAnimTicks() : 0;
}

bool SessionActive() { return CNetwork::pDP != nullptr && CNetwork::pDP->_session; }

}  // namespace

void PlayerDropFileName(int year, char* name, int size) {
  std::snprintf(name, static_cast<size_t>(size), "scenarios\\save games\\playerdrop%d.vxg", year);
}

// The entry keeps its own copy of the name, with a null name stored as an empty string, so Draw
// can print it without a check.
CLagEntry::CLagEntry(int country, const char* name) : _country(country) {
  const char* text = name ? name : "";
  _name = new char[std::strlen(text) + 1];
  std::strcpy(_name, text);
}

CLagEntry::~CLagEntry() { delete[] _name; }

int CLagEntry::Draw(CVXDrawType) {
  CFont* font = FontOf(k14);
  CImage* image = GetDestinationImage();
  if (font == nullptr || image == nullptr) return 0;
  font->PrintDropRight(_marker, GetX() + 140, GetY(), image, CVideo::TrueToHigh(255, 0, 0));
  font->PrintDrop(_name, GetX() + 56, GetY() + font->GetHeight(), image, LightBlue());
  return 0;
}

// Callers check that the session exists before they come here. This machine's own slot and dropped
// players gain no lag. A player at 950 with 60 ticks since the poll reaches 1010 and counts as
// lagging; one at 900 reaches 960 and does not.
bool CLagMessage::AddTicks(int slot) {
  CDirectPlay* session = CNetwork::pDP;
  DPPLAYER& player = session->_players[slot];
  if (slot == session->_localSlot || player.dropped) return false;
  player.lag += TicksSincePoll();
  return player.lag > 999;
}

bool CLagMessage::IsPlayerLagging(DPPLAYER& player) {
  CDirectPlay* session = CNetwork::pDP;
  if (session == nullptr) return false;
  // The slot comes from the distance to the table's start, so the reference must point into the
  // session's own table and not at a copy in _lagging.
  const int slot = static_cast<int>(&player - session->_players);
  if (slot < 0 || slot >= DP_MAX_PLAYERS || !AddTicks(slot)) return false;
  ++_laggingCount;
  return true;
}

void CLagMessage::GetLaggingPlayers() {
  CDirectPlay* session = CNetwork::pDP;
  if (session == nullptr) return;
  for (int slot = 0; slot < DP_MAX_PLAYERS; ++slot) {
    // AddTicks stands first in the test so that each slot gets its ticks even when _lagging is
    // full.
    if (!AddTicks(slot) || _laggingCount >= DP_MAX_PLAYERS) continue;
    DPPLAYER& copy = _lagging[_laggingCount++];
    copy = session->_players[slot];
    // The copy owns nothing: the name stays the table's.
    copy.name.lpszShortNameA = nullptr;
    const char* name = session->_players[slot].name.lpszShortNameA;
    if (name != nullptr) {
      // A separate copy of the name keeps this list readable after the player leaves the session's
      // table; the destructor frees it.
      copy.name.lpszShortNameA = new char[std::strlen(name) + 1];
      std::strcpy(copy.name.lpszShortNameA, name);
    }
  }
}

void CLagMessage::PrintLaggingPlayers() {
  for (int i = 0; i < _laggingCount; ++i) {
    auto* entry = new CLagEntry(_lagging[i].country, _lagging[i].name.lpszShortNameA);
    entry->SetDestinationImage(_pImage);
    if (_list) _list->AddEntry(entry);
  }
}

void CLagMessage::Init() {
  _headerFont = FontOf(k18Bold);
  // The count is frozen here. Update and Draw compare it with the live one, so a player joining or
  // leaving ends the window.
  _playerCount = CNetwork::pDP ? CNetwork::pDP->_playerCount : 0;
  _laggingCount = 0;
  _header = TextStrings.GetString("PLAYERLAG_HEADER");
  // The height grows with the session: 4 players give 16 * 4 + 106 = 170, and the list below gets
  // 16 * 4 - 16 = 48.
  CWindow::Init(nullptr, CPoint{300, 16 * _playerCount + 106}, 16);
  CFont* font = FontOf(k14Bold);
  _saveQuitButton = new CVXGenericButton(TextStrings.GetString("BTN_SAVEQUIT"), font, 0);
  _dropButton = new CVXGenericButton(TextStrings.GetString("BTN_DROPCONT"), font, 0);
  _waitButton = new CVXGenericButton(TextStrings.GetString("HOST_DROP_MSG_CLIENT_BTN2"), font, 0);
  for (CVXGenericButton* button : {_saveQuitButton, _dropButton, _waitButton})
    button->SetDestinationImage(_pImage);
  // Dropping players starts out disabled; Update enables it on the host once the window has been
  // open long enough.
  _dropButton->Up();
  _dropButton->Disable();
  _list = new CNewListBox(20, 16 * _playerCount - 16, static_cast<ListBoxType>(0), 0);
  _list->SetDestinationImage(_pImage);
  _list->MoveTo(20, 34);
  GetLaggingPlayers();
  PrintLaggingPlayers();
  _list->ResetPos();
  if (gpInterface) gpInterface->AddWindow(this);
  if (gpTimer) gpTimer->SetRunning(false);
  _quitPending = false;
  _openTicks = 0;
  PlaceButtons(_X, _Y);
}

CLagMessage::~CLagMessage() {
  // ShowLagWindow may already have forgotten this window and built another, so the pointer is
  // cleared only if it still names this one.
  if (gpLagMessage == this) gpLagMessage = nullptr;
  if (gpTimer) {
    const CDate& now = gpTimer->GetDate();
    const CDate& start = gGlobal.m_StartDate;
    // The clock stays stopped if the game has not yet moved past its first hour.
    const bool atStart = now.year == start.year && now.month == start.month &&
                         now.day == start.day && now.hour == start.hour;
    if (!atStart) gpTimer->RestartTimer();
  }
  delete _saveQuitButton;
  delete _dropButton;
  delete _waitButton;
  delete _list;
  for (int i = 0; i < _laggingCount; ++i) delete[] _lagging[i].name.lpszShortNameA;
}

// Rows are stacked upwards from the bottom edge, each 16 above the next. With a bottom of 170 and
// buttons 20 high, save lands at 134, drop at 98 and wait at 62.
void CLagMessage::PlaceButtons(int x, int y) {
  if (!_saveQuitButton || !_dropButton || !_waitButton) return;
  const int bottom = y + _Height;
  const int middle = x + _Width / 2;
  const int save = _saveQuitButton->GetHeight();
  const int drop = _dropButton->GetHeight();
  const int wait = _waitButton->GetHeight();
  _saveQuitButton->MoveTo(middle - _saveQuitButton->GetWidth() / 2, bottom - save - 16);
  _dropButton->MoveTo(middle - _dropButton->GetWidth() / 2, bottom - save - drop - 32);
  _waitButton->MoveTo(middle - _dropButton->GetWidth() / 2, bottom - save - drop - wait - 48);
}

void CLagMessage::DropLaggingPlayers() {
  CDirectPlay* session = CNetwork::pDP;
  if (session == nullptr) return;
  for (int i = 0; i < _laggingCount; ++i) {
    const uint32_t id = _lagging[i].id;
    if (id == session->_localId) continue;
    CNetwork::RemovePlayer(id);
    for (int slot = 0; slot < DP_MAX_PLAYERS; ++slot)
      if (session->_players[slot].id == id) {
        // The dropped mark makes AddTicks and CheckLag pass over this slot from now on.
        session->_players[slot].reported = 0;
        session->_players[slot].dropped = 1;
      }
  }
}

// Copies are matched to the table by id, as they do not record their slot. With lag back at 0,
// CheckLag needs more than 9999 new ticks of silence before it reports that player again.
void CLagMessage::ResetLaggingPlayers() {
  CDirectPlay* session = CNetwork::pDP;
  if (session == nullptr) return;
  for (int i = 0; i < _laggingCount; ++i)
    for (int slot = 0; slot < _playerCount && slot < DP_MAX_PLAYERS; ++slot)
      if (session->_players[slot].id == _lagging[i].id) {
        session->_players[slot].lag = 0;
        break;
      }
}

int CLagMessage::Update(CVXEvent* event) {
  PlaceButtons(_X, _Y);
  if (event != nullptr && event->GetType() == _CVXEVT_TICK_ANIMATIONS_) {
    _openTicks += static_cast<int32_t>(static_cast<CVXAnimTickEvent*>(event)->GetBlock()->ticks);
    // Only animation ticks count towards this, so the button opens at 990 ticks or more, and only
    // on the host.
    if (_openTicks > 989) {
      if (CVXGame::IsHost()) {
        _dropButton->Enable();
      } else {
        _dropButton->Up();
        _dropButton->Disable();
      }
    }
  }
  // The window stands only while it is shown, the session is open and the number of players is
  // unchanged. Otherwise control falls through to the end, which clears the lag and asks for
  // deletion.
  if (_shown && SessionActive() && CNetwork::pDP->_playerCount == _playerCount) {
    // Second step of saving and quitting: the save was requested in an earlier Update, and only
    // now is the game ended, with -1 in place of a winning country.
    if (_quitPending) {
      auto* winner = new CVXWinnerEvent(_CVXEVT_GAME_WINNER_, ALLID);
      winner->GetBlock()->country = static_cast<uint32_t>(-1);
      PostGlobalEvent(winner);
      return UPDATE_DELETE_ME;
    }
    if (const int taken = _saveQuitButton->Update(event)) {
      // The button took the event without a completed click, so the other buttons must not see it.
      if (!_saveQuitButton->IsClicked()) return UPDATE_HANDLED;
      char name[CVXGame::NAME_SIZE];
      PlayerDropFileName(gpTimer ? gpTimer->GetDate().year : 0, name, sizeof name);
      if (gpGame) {
        gpGame->SetFileName(name);
        gpGame->m_SavePending = true;
      }
      _quitPending = true;
      (void)taken;
      return UPDATE_HANDLED;
    }
    if (_dropButton->Update(event)) {
      if (!_dropButton->IsClicked()) return UPDATE_HANDLED;
      DropLaggingPlayers();
      ResetLaggingPlayers();
      return UPDATE_DELETE_ME;
    }
    if (_waitButton->Update(event)) {
      if (!_waitButton->IsClicked()) return UPDATE_HANDLED;
      ResetLaggingPlayers();
      return UPDATE_DELETE_ME;
    }
    return CWindow::Update(event);
  }
  ResetLaggingPlayers();
  return UPDATE_DELETE_ME;
}

int CLagMessage::Draw(CVXDrawType type) {
  // Drawing goes into the window's own image, so the buttons move to coordinates relative to its
  // corner and return to screen positions afterwards, where Update expects them.
  PlaceButtons(0, 0);
  if (_shown && SessionActive() && CNetwork::pDP->_playerCount == _playerCount) {
    Redraw();
    if (_headerFont)
      _headerFont->PrintDropCenter(_header ? _header : "", _Width / 2, 8, _pImage, White());
    if (_list) _list->Draw(type);
    _waitButton->Draw(type);
    _dropButton->Draw(type);
    _saveQuitButton->Draw(type);
    CWindow::Draw(type);
  }
  PlaceButtons(_X, _Y);
  return 0;
}

void ShowLagWindow(bool lagging) {
  if (!lagging) {
    // The window is not deleted here. Hidden, it returns UPDATE_DELETE_ME at its next Update, and
    // a later report builds a fresh one.
    if (gpLagMessage) gpLagMessage->_shown = false;
    gpLagMessage = nullptr;
    return;
  }
  if (gpLagMessage == nullptr) {
    // Without the interface manager (the headless runner) there is no window to hold the game.
    if (gpInterface == nullptr) return;
    gpLagMessage = new CLagMessage;
    gpLagMessage->Init();
  }
  gpLagMessage->_shown = true;
}
