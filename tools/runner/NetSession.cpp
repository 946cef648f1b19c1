// The runner's session harness over the game's own session object.
#include "tools/runner/NetSession.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "country/CountryDB.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "session/timer.h"
#include "tools/runner/SaveLoad.h"

namespace runner::net {
namespace {

using Clock = std::chrono::steady_clock;

// HostDay puts this before the day number ("runner day 3") and Hook looks for it at the start of a
// chat text, so both sides must use the same words.
constexpr const char* kMarker = "runner day ";
// The limit on each long wait: for the joiners, for the load order, and for the joiners to leave
// in Finish.
constexpr int kWaitSeconds = 120;

// The harness's whole state. Start resets it and fills it from the options, Hook updates it as
// events arrive, and Finish clears it.
struct State {
  bool active = false;
  bool joiner = false;
  int players = 2;
  // -1 while no country has been asked for.
  int country = -1;
  // Raised by Hook when the host's load order arrives; it ends the joiner's wait in Start.
  bool loadOrder = false;
  bool started = false;
  int markedDays = 0;
  // Hook divides by this, so it must not be 0.
  int digestEvery = 1;
  std::function<void(const DayReport&)> onDay;
  // The front end callback found by Start. FrontEndHook passes events on to it and Finish puts it
  // back.
  int (*previousFrontEnd)(CVXEvent*) = nullptr;
} gState;

// Read anew on each call, since the session exists only between InitNetwork and ShutDownNetwork.
// Callers have to expect null.
CDirectPlay* Session() { return CNetwork::pDP; }

// CDate counts months and days from 0, so year 1936, month 0, day 0 gives "1936-01-01".
std::string DateOf(const CDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month + 1, date.day + 1);
  return text;
}

// One round of session traffic for the waiting loops in Start. Receiving comes first, so what has
// just arrived is handled in the same round.
void Pump() {
  if (gWorldLinks.ReceiveNetwork) gWorldLinks.ReceiveNetwork();
  gEventScheduler.ProcessAll();
  gEventScheduler.EmptyExternalList();
}

// The session's pages are not part of the runner: this stands in for what they do with the
// session's events, and takes the host's day markers.
int Hook(CVXEvent* event) {
  CDirectPlay* session = Session();
  if (session == nullptr) return 0;
  switch (event->GetType()) {
    case _CVXEVT_PLAYER_DATA_:
      if (gState.joiner) {
        DPPLAYERSend record{};
        // The record begins 16 bytes into the event's data. It is copied out, so it need not be
        // aligned there.
        std::memcpy(&record, reinterpret_cast<const uint8_t*>(event->pData) + 16, sizeof record);
        session->StorePlayerData(&record);
      }
      return 0;
    case APPMSG_COUNTRY: {
      const auto* choice = static_cast<CVXSetCountryEvent*>(event)->GetBlock();
      const int slot = session->GetPlayerNum(choice->player);
      // A player who is not in the table has no slot to change.
      if (slot < 0) return 0;
      const int country = static_cast<int>(choice->country);
      if (gState.joiner) {
        // A joiner changes its table only on the host's word, so a choice that has not been
        // confirmed is ignored.
        if (choice->setByHost) session->_players[slot].country = country;
        return 0;
      }
      // The host's rule: a country another slot holds is refused with the current one.
      bool taken = false;
      // If slot 0 holds country 12 and slot 1 asks for 12, slot 1 keeps what it had. The
      // confirmation below is sent in both cases, so the asker learns which country it really has.
      for (int other = 0; other < session->_playerCount; ++other)
        if (other != slot && session->_players[other].country == country) taken = true;
      if (!taken) session->_players[slot].country = country;
      session->SendConfirmedCountry(choice->player);
      return 0;
    }
    case APPMSG_LOADGAME:
      if (gState.joiner) gState.loadOrder = true;
      return 0;
    case _CVXEVT_GAME_STARTED_: {
      // The start box a player closes: reported at once here.
      auto* start = new CVXBootUpEvent(_CVXEVT_PLAYER_START_, ALLID);
      start->GetBlock()->player = static_cast<uint32_t>(session->_localSlot);
      if (gState.joiner)
        PostGlobalEvent(start);
      else
        PostLocalEvent(start);
      return 0;
    }
    case APPMSG_CHATSTRING: {
      if (!gState.joiner) return 0;
      const auto* chat = static_cast<CVXChatEvent*>(event)->GetBlock();
      // The length bounds the search for a terminator, so a text that lacks one is not read past
      // its end.
      const std::string text(chat->text, strnlen(chat->text, chat->length));
      if (text.rfind(kMarker, 0) != 0) return 0;
      // Must come before the date and digest are taken; otherwise the report would describe a
      // world with part of the host's day still to be done.
      CatchUpWithHost();
      ++gState.markedDays;
      if (gState.onDay && gpTimer) {
        // With digestEvery 3 the days 3, 6 and 9 carry a digest; the others report 0 with digested
        // false, which tells "not taken" from a real value.
        const bool digested = gState.markedDays % gState.digestEvery == 0;
        gState.onDay(DayReport{gState.markedDays, DateOf(gpTimer->GetDate()),
                               digested ? SharedDigest() : 0, digested});
      }
      return 0;
    }
    default: return 0;
  }
}

// Before the game is loaded the front end is offered the session's events: the harness first.
int FrontEndHook(CVXEvent* event) {
  Hook(event);
  // The harness only listens: its own result is dropped and the earlier callback's answer is
  // returned.
  return gState.previousFrontEnd ? gState.previousFrontEnd(event) : 0;
}

// Once the game is loaded the session object is offered them: the harness sees them first.
class HarnessNetwork : public CEventNetwork {
 public:
  // Each method looks the session up again and gives a neutral answer (false, 0 or -1) when there
  // is none.
  bool IsSessionActive() const override { return Session() && Session()->IsSessionActive(); }
  bool IsSessionHost() const override { return Session() && Session()->IsSessionHost(); }
  int SendEvent(CVXNetEvent* event) override { return Session() ? Session()->SendEvent(event) : 0; }
  int Update(CVXEvent* event) override {
    // The harness comes first, but the session still gets every event and its answer is the one
    // returned.
    Hook(event);
    return Session() ? Session()->Update(event) : 0;
  }
  void HandlePing(int player) override {
    if (Session()) Session()->HandlePing(player);
  }
  bool SendData(unsigned long size, void* data) override {
    return Session() && Session()->SendData(size, data);
  }
  bool SendData(unsigned long size, void* data, unsigned long player) override {
    return Session() && Session()->SendData(size, data, player);
  }
  void SendFailed(int type, unsigned long player) override {
    if (Session()) Session()->SendFailed(type, player);
  }
  bool IsHostPlayer(unsigned long player) const override {
    return Session() && Session()->IsHostPlayer(player);
  }
  int GetPlayerCountry(unsigned long player) const override {
    return Session() ? Session()->GetPlayerCountry(player) : -1;
  }
} gHarness;

// Takes "host:port" and resolves the host to IPv4 only. The address comes back in network byte
// order and the port in the machine's own; neither is written on failure.
bool ParseAddress(const std::string& text, uint32_t* address, uint16_t* port) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  const std::string host = text.substr(0, colon);
  // A missing or non-numeric port reads as 0 and one too large for a long is clamped to its limit,
  // so the range test refuses both.
  const long number = std::strtol(text.c_str() + colon + 1, nullptr, 10);
  if (number <= 0 || number > 65535) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
  *address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  // The list belongs to this function, and the address has been copied out by now.
  freeaddrinfo(found);
  *port = static_cast<uint16_t>(number);
  return true;
}

bool TimedOut(Clock::time_point since) {
  return Clock::now() - since > std::chrono::seconds(kWaitSeconds);
}

}  // namespace

bool Available() { return true; }

// The host's day ended with its dated events of that hour done, and with what its events made
// its own machine queue (a deleted unit's kill, say). Here that queue stands behind the marker
// and behind the host's next hour, which came in the same receipt.
void CatchUpWithHost() {
  // Events from other players are put aside here while the local ones run. With local, remote,
  // local in the queue, both local ones are processed and the remote one waits.
  std::vector<CVXEvent*> later;
  for (;;) {
    // Dated events are taken only once the queue is empty. Handling one may queue more, so the
    // loop ends only when the queue is empty and nothing is due.
    if (gEventScheduler.IsQueueEmpty()) {
      CVXEvent* due = gEventScheduler.PopDue();
      if (due == nullptr) break;
      ProcessLocalEvent(due);
      continue;
    }
    CVXEvent* next = gEventScheduler.Pop();
    if (next->fromPlayer != 0)
      later.push_back(next);
    else
      ProcessLocalEvent(next);
  }
  // Put back only after the loop, in the order they came. Inside it, Pop would keep handing them
  // out and the loop would not end.
  for (CVXEvent* event : later) gEventScheduler.Push(event, true);
}

// Cuts the blocks out and copies the rest unchanged: "a = 1 ai = { x = { 2 } } b = 3" keeps "a = 1
// " and " b = 3".
std::string SharedWorldText(const std::string& text) {
  std::string shared;
  shared.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    // A block that only the host's game fills: its statement, its braces and all they hold.
    size_t found = std::string::npos;
    for (const char* key : {"ai = {", "enddate = {"}) {
      size_t where = text.find(key, at);
      // The key must begin a word, so a match inside a longer name such as "bai = {" is passed
      // over. A match at the very start of the text counts.
      while (where != std::string::npos && where > 0 && text[where - 1] != ' ' &&
             text[where - 1] != '\n' && text[where - 1] != '\t')
        where = text.find(key, where + 1);
      // The earlier of the two keys is cut first. npos is the largest size_t, so a key that does
      // not occur never wins.
      if (where < found) found = where;
    }
    if (found == std::string::npos) {
      shared.append(text, at, std::string::npos);
      break;
    }
    shared.append(text, at, found - at);
    size_t end = text.find('{', found);
    int depth = 0;
    // Nested braces raise the depth, and the block ends where it returns to 0. A block that never
    // closes runs to the end of the text, and all of it is dropped.
    for (; end < text.size(); ++end) {
      if (text[end] == '{') ++depth;
      if (text[end] == '}' && --depth == 0) break;
    }
    at = end + 1;
  }
  return shared;
}

// More than a read: it processes a timer event on the local world before the world is written out
// as text and digested.
uint64_t SharedDigest() {
  // What the world notes each frame (the date a country was last at peace) takes the same date
  // on every machine, whatever frames each drew since the host's last hour.
  ProcessLocalEvent(new CVXGenericEvent(_CVXEVT_TIMER_TICK_LOOP_, ALLID));
  return TextDigest(SharedWorldText(SavedGameText()));
}

bool Start(const Options& options, const std::function<void(const DayReport&)>& onDay,
           std::string* error) {
  // With neither a port nor an address there is no session, and the other functions stay idle
  // because active is false. When both are given, joining wins.
  if (options.hostPort == 0 && options.join.empty()) return true;
  gState = State{};
  // Set before the steps that can fail, so Finish still does its cleanup after a failed Start.
  gState.active = true;
  gState.joiner = !options.join.empty();
  gState.players = options.players;
  gState.onDay = onDay;
  gState.digestEvery = options.digestEvery;
  if (!options.country.empty()) {
    gState.country = CCountryDB::TagToID(options.country.c_str());
    if (gState.country <= 0) {
      *error = "no country has the tag " + options.country;
      return false;
    }
  }
  // Saved before it is replaced, as FrontEndHook and Finish both need it.
  gState.previousFrontEnd = gWorldLinks.FrontEndUpdate;
  gWorldLinks.FrontEndUpdate = &FrontEndHook;
  if (gWorldLinks.InitNetwork) gWorldLinks.InitNetwork();
  CDirectPlay* session = Session();
  if (session == nullptr) {
    *error = "the session cannot be made";
    return false;
  }
  // Installed only once the session exists; from here on the game's network calls pass through
  // gHarness.
  gpEventNetwork = &gHarness;
  session->GetServiceProviders();
  const Clock::time_point begin = Clock::now();
  if (!gState.joiner) {
    const std::string port = ":" + std::to_string(options.hostPort);
    session->ConnectSP(1, 0x10001, port.c_str());
    if (!session->Host("runner", nullptr)) {
      *error = "the session cannot be hosted on port " + std::to_string(options.hostPort);
      return false;
    }
    // The host's page empties the table of the open session and fills it from the platform.
    session->ClearPlayers();
    session->EnumPlayer(nullptr);
    // The host's own country is written straight into slot 0 before any joiner's choice is
    // handled, so Hook refuses it to the others.
    session->_players[0].country = gState.country;
    // The count includes the host, so 2 players means waiting for one joiner.
    while (session->_playerCount < gState.players) {
      Pump();
      session->EnumPlayer(nullptr);
      if (TimedOut(begin)) {
        *error = "the joiners did not come";
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Every slot announced again, now that all are in (the host's page does so as players come).
    for (int slot = 0; slot < session->_playerCount; ++slot) session->AddPlayer(slot);
    gEventScheduler.EmptyExternalList();
    // The countries the joiners asked for, then the load order.
    const Clock::time_point asked = Clock::now();
    // Hook fills in the countries while Pump runs. A joiner started without a country stays at -1,
    // so the wait gives up after five seconds and the game starts anyway.
    for (;;) {
      Pump();
      bool all = true;
      for (int slot = 1; slot < session->_playerCount; ++slot)
        if (session->_players[slot].country < 0) all = false;
      if (all || Clock::now() - asked > std::chrono::seconds(5)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int slot = 0; slot < session->_playerCount; ++slot)
      session->SendConfirmedCountry(session->_players[slot].id);
    // The confirmed countries go out ahead of the start order, because a joiner stops waiting as
    // soon as the load order reaches it.
    session->CountryControl();
    session->SendStartGame();
    gEventScheduler.EmptyExternalList();
    Pump();
    return true;
  }
  uint32_t address = 0;
  uint16_t port = 0;
  if (!ParseAddress(options.join, &address, &port)) {
    *error = "not a host and port: " + options.join;
    return false;
  }
  session->AddSessionAt(address, port);
  const std::string name = "runner " + options.join;
  // Join answers 0 when it succeeds.
  if (session->Join(name.c_str(), 0) != 0) {
    *error = "the session at " + options.join + " cannot be joined";
    return false;
  }
  session->ClearPlayers();
  bool asked = false;
  while (!gState.loadOrder) {
    Pump();
    session->InitLocalPlayer();
    // Sent once, and only when the table holds this player and at least one other, since before
    // that the local slot may not be in it.
    if (!asked && session->_playerCount > 1 && session->GetPlayerNum(session->_localId) >= 0) {
      session->_players[session->_localSlot].country = gState.country;
      session->SendCountry();
      gEventScheduler.EmptyExternalList();
      asked = true;
    }
    // Looked at every round, so a lost host ends the wait at once and not after the full two
    // minutes.
    if (session->_dp == nullptr || !session->_dp->HasHostConnection() || TimedOut(begin)) {
      *error = "the host did not send the load order";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  session->CountryControl();
  return true;
}

void AfterLoad() {}

void Receive() {
  if (!gState.active) return;
  if (gWorldLinks.ReceiveNetwork) gWorldLinks.ReceiveNetwork();
  // A short rest keeps a joiner that is waiting for the host from using a whole processor core.
  if (gState.joiner) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HostDay(const DayReport& report) {
  if (!gState.active || gState.joiner) return;
  // The joiner does not read the number but counts the markers itself, so the host must send
  // exactly one for each day.
  const std::string text = kMarker + std::to_string(report.day);
  PostExternalEvent(new CVXChatEvent(text.c_str(), 0, -1, 0));
  // Emptied at once, so the marker does not wait for the next round.
  gEventScheduler.EmptyExternalList();
}

bool IsJoiner() { return gState.active && gState.joiner; }
int JoinerDays() { return gState.markedDays; }

// True only for a joiner; a host or a run without a session gets false.
bool HostLost() {
  CDirectPlay* session = Session();
  return gState.joiner &&
         (session == nullptr || session->_dp == nullptr || !session->_dp->HasHostConnection());
}

void Finish() {
  if (!gState.active) return;
  CDirectPlay* session = Session();
  if (!gState.joiner && session != nullptr && session->_dp != nullptr) {
    // The host stays until the joiners have left, so that they can still receive its last days. It
    // gives up after the common time limit.
    const Clock::time_point begin = Clock::now();
    for (;;) {
      session->Receive();
      bool remote = false;
      // All slots are scanned, as leaving players can open gaps; one player who is not local is
      // enough to keep waiting.
      for (int slot = 0; slot < Kestrel::ENET_MAX_PLAYERS; ++slot)
        if (const Kestrel::PlayerData* player = session->_dp->Player(slot))
          if (!player->IsLocal) remote = true;
      if (!remote || TimedOut(begin)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Queued events are dropped before the network goes down, so none is handled without it. The
  // harness is then taken out, and the state is cleared last because previousFrontEnd is still
  // needed.
  gEventScheduler.Erase();
  gpEventNetwork = Session();
  if (gWorldLinks.ShutDownNetwork) gWorldLinks.ShutDownNetwork();
  gWorldLinks.FrontEndUpdate = gState.previousFrontEnd;
  gState = State{};
}

}  // namespace runner::net
