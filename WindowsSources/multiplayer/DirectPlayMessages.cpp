// The session's messages: receiving events and system messages, the ready and start reports of
// the hand-shake, the countries and their control table, the load order and the scenario's
// announcement.
#include <cstdio>
#include <cstring>
#include <memory>

#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Threads.h"
#include "core/File.h"
#include "country/CountryDB.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/QuestionBox.h"
#include "multiplayer/DirectPlay.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/EventFactory.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/timer.h"

using namespace Windows;

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// The largest message a player may send: an event block the session can carry.
constexpr uint32_t kLargestMessage = Kestrel::kMaxMessageData;

// The session handler posts its page updates through this test, so a create or session-lost
// message that arrives with no front-end page open raises no page event.
bool PageShown() { return gFrontEnd.GetPage() != nullptr; }

// A null name reads as "unknown", so the comparisons and text lines below never handle a null
// pointer. Two null names therefore count as the same name.
const char* NameOf(const char* name) { return name != nullptr ? name : "unknown"; }

bool SameName(const char* a, const char* b) { return strcasecmp(NameOf(a), NameOf(b)) == 0; }

}  // namespace

void CDirectPlay::PostSystemLine(const char* text) {
  PostLocalEvent(new CVXChatEvent(text, -1, -1, 0));
}

// Drives the connection, then drains what has arrived. Tick comes first so that messages it brings
// in can be picked up in the same call. The wait has a zero timeout, which makes it a poll: the
// loop ends as soon as the event is not signalled and the caller is not held up.
void CDirectPlay::Receive() {
  if (_dp == nullptr) return;
  _dp->Tick();
  while (_playerEvent != nullptr && WaitForSingleObject(_playerEvent, 0) == WAIT_OBJECT_0)
    ReceiveMessage();
}

// Takes messages until the platform's Receive returns an error, which includes having nothing
// left. One buffer serves every message of a run; it is freed, and its size set back to 0, when
// the run ends, so _receiveBuffer and _receiveSize must change together.
void CDirectPlay::ReceiveMessage() {
  if (_dp == nullptr) return;
  for (;;) {
    DPID from = 0, to = 0;
    DWORD size = _receiveSize;
    HRESULT result = _dp->Receive(&from, &to, DPRECEIVE_ALL, _receiveBuffer, &size);
    // With no buffer yet the size passed in is 0, so the first call fails here and reports the
    // size it needs. The old buffer is dropped, one of exactly that size is made and the same
    // message is asked for again. A later, smaller message reuses it.
    if (result == DPERR_BUFFERTOOSMALL) {
      delete[] _receiveBuffer;
      _receiveBuffer = nullptr;
      _receiveSize = 0;
      // The platform holds messages no larger than a packet: nothing bigger is asked for.
      if (size > kLargestMessage + 64) return;
      _receiveBuffer = new (std::nothrow) uint8_t[size];
      if (_receiveBuffer == nullptr) return;
      _receiveSize = size;
      result = _dp->Receive(&from, &to, DPRECEIVE_ALL, _receiveBuffer, &size);
    }
    if (result != 0) {
      delete[] _receiveBuffer;
      _receiveBuffer = nullptr;
      _receiveSize = 0;
      return;
    }
    // Both kinds of message start with a 4-byte type, so anything shorter is skipped and the loop
    // goes on to the next one.
    if (size < 4) continue;
    // Sender 0 is DirectPlay's system id; any other sender is a player, whose bytes must first
    // become an event. A null result means there is nothing to post.
    if (from != 0) {
      if (CVXEvent* event = ReceiveNetMessage(*this, from, _receiveBuffer, size))
        PostLocalEvent(event);
    } else {
      HandleSystemMessage(_receiveBuffer, size, from, to);
    }
  }
}

// Turns the platform's join, leave and session-lost notices into chat lines, table changes and
// events. Each structure is copied out of the byte buffer after its size is checked, but the name
// pointers inside the copy still point at outside memory, so they are used during this call and
// not kept.
void CDirectPlay::HandleSystemMessage(const void* message, unsigned long size, unsigned long,
                                      unsigned long) {
  if (message == nullptr || size < sizeof(DWORD)) return;
  DWORD type = 0;
  std::memcpy(&type, message, sizeof type);
  char line[512];
  if (type == DPSYS_CREATEPLAYERORGROUP && size >= sizeof(DPMSG_CREATEPLAYERORGROUP)) {
    DPMSG_CREATEPLAYERORGROUP created;
    std::memcpy(&created, message, sizeof created);
    const bool player = created.dwPlayerType == DPPLAYERTYPE_PLAYER;
    if (player) {
      const char* format = TextStrings.GetString("JOINMPGAME");
      std::snprintf(line, sizeof line, "%s", format ? format : "");
      // The key's text holds one %s: the name goes where it stands, and nowhere else.
      if (const char* mark = std::strstr(format ? format : "", "%s")) {
        // The translated text is copied as data and never used as a format, so other percent signs
        // in it stay literal. With "%s joined" and the name Ann, before is 0 and mark + 2 points
        // at " joined", which gives "Ann joined".
        const size_t before = static_cast<size_t>(mark - format);
        std::snprintf(line, sizeof line, "%.*s%s%s", static_cast<int>(before), format,
                      NameOf(created.dpnName.lpszShortNameA), mark + 2);
      }
    } else {
      std::snprintf(line, sizeof line, "%s\n", "%707Group Created");
    }
    if (gFrontEnd.IsActive()) PostSystemLine(line);
    // The host answers a newcomer by sending its own country and calling AddPlayer for every slot
    // in the table, not just the new one. A new group refreshes the page and the country but
    // leaves the players alone.
    if (_host && PageShown()) {
      PostLocalEvent(new CVXGenericEvent(_CVXEVT_UPDATE_PLAYERS_, ALLID));
      SendCountry();
      if (player)
        for (int slot = 0; slot < _playerCount; ++slot) AddPlayer(slot);
    }
    return;
  }
  if (type == DPSYS_DESTROYPLAYERORGROUP && size >= sizeof(DPMSG_DESTROYPLAYERORGROUP)) {
    DPMSG_DESTROYPLAYERORGROUP destroyed;
    std::memcpy(&destroyed, message, sizeof destroyed);
    const char* name = destroyed.dpnName.lpszShortNameA;
    // During a game a leaver's slot stays in the table and is marked dropped, so slot numbers held
    // elsewhere remain valid. Outside a game the slot is removed instead.
    if (CVXGame::InGame()) {
      for (int slot = 0; slot < _playerCount; ++slot) {
        if (!SameName(_players[slot].name.lpszShortNameA, name)) continue;
        // Slot 0 is treated as the host's. Its loss gives a different line, and a question box on
        // the other machines, and the slot is not marked dropped.
        if (slot == 0) {
          const char* text = TextStrings.GetString("HOSTLEFT");
          PostSystemLine(text ? text : "");
          if (!_host) (new CQuestionBox("HOST_DROP_MSG_CLIENT", 0))->InitBox();
          continue;
        }
        const char* format = TextStrings.GetString("CLIENTLEFT");
        const int id = _players[slot].country;
        // The country is -1 until one is chosen, so the range is tested before the lookup; without
        // a country the second %s becomes empty text.
        const char* country = id >= 0 && id < COUNTRY_COUNT ? CCountryDB::IDToName(id) : nullptr;
        std::string text = format ? format : "";
        // Two %s: the player's name, then the country's.
        for (const char* value :
             {NameOf(_players[slot].name.lpszShortNameA), country ? country : ""}) {
          const size_t mark = text.find("%s");
          if (mark == std::string::npos) break;
          text.replace(mark, 2, value);
        }
        PostSystemLine(text.c_str());
        _players[slot].dropped = 1;
        // Clearing ready along with setting dropped keeps the count in CheckForPlayers right: a
        // leaver lowers the number needed and no longer adds to the number ready.
        _players[slot].ready = 0;
        if (slot == _localSlot) (new CQuestionBox("HOST_DROP_MSG_CLIENT", 0))->InitBox();
      }
    } else {
      for (int slot = _playerCount - 1; slot >= 0; --slot) {
        if (!SameName(_players[slot].name.lpszShortNameA, name)) continue;
        // Just one entry goes, the last one with that name, and the loop stops because removal
        // changes the table. The host alone passes true to have the change announced again.
        RemovePlayerData(slot, _host);
        break;
      }
      if (gFrontEnd.IsActive()) {
        const char* format = TextStrings.GetString("LEFTMPGAME");
        std::string text = format ? format : "";
        const size_t mark = text.find("%s");
        if (mark != std::string::npos) text.replace(mark, 2, NameOf(name));
        PostSystemLine(text.c_str());
      }
    }
    _playersChanged = true;
    return;
  }
  if (type == DPSYS_SESSIONLOST) {
    if (PageShown()) PostLocalEvent(new CVXGenericEvent(_CVXEVT_SESSION_REMOVED_, ALLFRONTENDS));
    return;
  }
}

// Records the hand-shake reports in the player table. Returns 3 for the two events it handles and
// 0 for the rest, including a null event.
int CDirectPlay::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  switch (event->GetType()) {
    case _CVXEVT_BOOTUP_READY_: {
      const CVXBootUpEventData* ready = static_cast<CVXBootUpEvent*>(event)->GetBlock();
      // Here the block's player field is a session id and has to be looked up; in the start report
      // below the same field is a slot number. An id not in the table changes nothing.
      for (int slot = 0; slot < _playerCount; ++slot)
        if (_players[slot].id == ready->player) {
          _players[slot].ready = 1;
          _players[slot].reported = ready->value;
        }
      return 3;
    }
    case _CVXEVT_PLAYER_START_: {
      const uint32_t slot = static_cast<CVXBootUpEvent*>(event)->GetBlock()->player;
      // The slot comes from the event, so it is checked against the table size. As it is unsigned,
      // a negative number sent as 0xFFFFFFFF fails the same test.
      if (slot < static_cast<uint32_t>(DP_MAX_PLAYERS)) _players[slot].started = 1;
      if (_host) {
        int started = 0, dropped = 0;
        for (int i = 0; i < _playerCount; ++i) {
          started += _players[i].started ? 1 : 0;
          dropped += _players[i].dropped ? 1 : 0;
        }
        // Dropped players are not waited for: with four players and one dropped, three start
        // reports are enough for the host to start the game timer.
        if (started >= _playerCount - dropped)
          PostGlobalEvent(new CVXGenericEvent(_CVXEVT_START_GAME_TIMER_, ALLID));
      }
      return 3;
    }
    default: return 0;
  }
}

// Reports this machine as ready and, on the host, waits for the others. A client reports once and
// switches its check off; the host keeps reporting and counting until enough players are ready.
// The GUID is not used and the result is 0 on every path.
int CDirectPlay::CheckForPlayers(GUID*) {
  if (!_checkForPlayers || !_session) return 0;
  const int32_t now = gpTimer ? gpTimer->GetAnimTicks() : 0;
  // A report is due the first time, after more than 100 ticks, or when the clock has gone back, as
  // with a restarted timer. After a report at 500 the next is due at 601.
  if (_lastReport < 0 || now - _lastReport > 100 || now < _lastReport) {
    auto* ready = new CVXBootUpEvent(_CVXEVT_BOOTUP_READY_, ALLID);
    ready->GetBlock()->player = _localId;
    ready->GetBlock()->value = gpGame ? gpGame->m_GameID : 0;
    PostGlobalEvent(ready);
    _lastReport = now;
    if (!_host) {
      _checkForPlayers = false;
      return 0;
    }
  }
  if (!_host) return 0;
  int ready = 0, dropped = 0;
  for (int slot = 0; slot < _playerCount; ++slot) {
    ready += _players[slot].ready ? 1 : 0;
    dropped += _players[slot].dropped ? 1 : 0;
  }
  if (ready >= _playerCount - dropped) SendStartGameMessage();
  return 0;
}

// Orders everyone to load, then clears the ready and dropped marks so that the count in
// CheckForPlayers begins afresh. Slot 0, the host's, is set ready again at once.
void CDirectPlay::SendStartGame() {
  if (!_host || !_session) return;
  PostExternalEvent(new CVXGenericEvent(APPMSG_LOADGAME, ALLID));
  for (int slot = 0; slot < _playerCount; ++slot) {
    _players[slot].ready = 0;
    _players[slot].dropped = 0;
  }
  _players[0].ready = 1;
}

void CDirectPlay::SendStartGameMessage() {
  PostGlobalEvent(new CVXGenericEvent(_CVXEVT_GAME_STARTED_, ALLID));
  // With the flag off, the next CheckForPlayers returns at its first test, so the start message is
  // not repeated.
  _checkForPlayers = false;
  if (_host) DisablePlayersToJoin();
}

// Announces the local player's choice. A country of -1, none chosen, travels as 0xFFFFFFFF because
// the field is unsigned.
void CDirectPlay::SendCountry() {
  if (!_session) return;
  auto* choice = new CVXSetCountryEvent(APPMSG_COUNTRY, ALLID);
  choice->GetBlock()->player = _localId;
  choice->GetBlock()->country = static_cast<uint32_t>(_players[_localSlot].country);
  choice->GetBlock()->setByHost = CVXGame::IsHost() ? 1 : 0;
  PostExternalEvent(choice);
}

// Host's counterpart of SendCountry for any player: it sends the country the host's table holds
// for that id, marked as set by the host. An unknown id sends nothing.
void CDirectPlay::SendConfirmedCountry(unsigned long id) {
  if (!_host || !_session) return;
  const int slot = GetPlayerNum(id);
  if (slot < 0) return;
  auto* choice = new CVXSetCountryEvent(APPMSG_COUNTRY, ALLID);
  choice->GetBlock()->player = static_cast<uint32_t>(id);
  choice->GetBlock()->country = static_cast<uint32_t>(_players[slot].country);
  choice->GetBlock()->setByHost = 1;
  PostExternalEvent(choice);
}

// Rebuilds the control table from the players: 1 for the local player's country, 2 for another
// player's. The local mark wins in either order. If slots 0 and 1 share a country and slot 1 is
// local, the 2 is overwritten by 1; if slot 0 is local, its 1 is left alone.
void CDirectPlay::CountryControl() {
  ClearCountryControl();
  for (int slot = 0; slot < _playerCount; ++slot) {
    const int country = _players[slot].country;
    if (country < 0 || country >= COUNTRY_COUNT) continue;
    if (slot == _localSlot)
      gCountryControl[country] = 1;
    else if (gCountryControl[country] != 1)
      gCountryControl[country] = 2;
  }
}

void CDirectPlay::SendScenarioFile(const char* name, uint32_t seed) {
  if (!_session || name == nullptr) return;
  const std::string file = std::string(name) + ".vxg";
  std::FILE* in = fopen_fixed(file.c_str(), "rb");
  if (in == nullptr) {
    gLog.warn("the scenario %s cannot be announced: it cannot be read", file.c_str());
    return;
  }
  // The checksum is the seed plus every byte taken as a signed number, wrapping at 32 bits. From
  // seed 10, the bytes 01 and FF give 10 + 1 - 1 = 10. The cast to int8_t fixes the sign, so
  // machines whose plain char differs still agree.
  uint32_t checksum = seed;
  int32_t size = 0;
  char buffer[4096];
  for (;;) {
    const size_t got = std::fread(buffer, 1, sizeof buffer, in);
    if (got == 0) break;
    size += static_cast<int32_t>(got);
    for (size_t i = 0; i < got; ++i)
      checksum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(buffer[i])));
  }
  std::fclose(in);
  PostExternalEvent(
      new CVXSetScenarioEvent(static_cast<int>(seed), name, size, static_cast<int>(checksum)));
}

// Acts for the local slot alone, so each machine speaks for its own player. Returns true when the
// event was posted.
bool CDirectPlay::KilledPlayer(int slot) {
  if (!_session || slot != _localSlot) return false;
  auto* winner = new CVXVictoryEvent(_CVXEVT_WE_HAVE_A_WINNER_, ALLID);
  winner->GetBlock()->value = -1;
  winner->GetBlock()->victory = 1;
  PostGlobalEvent(winner);
  return true;
}
