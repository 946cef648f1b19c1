#pragma once
// A clean event system for each test: empty scheduler, no clock, no client, no session, no
// receivers but those the test installs, and the id registries afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Identity.h"
#include "history/GameEvent.h"
#include "history/GameEventServer.h"
#include "session/Client.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

// A session that records what it is asked to send.
class FakeNetwork : public CEventNetwork {
 public:
  bool active = true;
  bool host = true;
  int updateResult = 0;
  std::vector<std::vector<uint8_t>> sent;  // each copy's payload as sent
  std::vector<int> pings;

  bool IsSessionActive() const override { return active; }
  bool IsSessionHost() const override { return host; }
  int SendEvent(CVXNetEvent* event) override {
    const uint8_t* payload = event->GetPayload();
    sent.emplace_back(payload, payload + event->GetDataSize());
    return 0;
  }
  int Update(CVXEvent*) override { return updateResult; }
  void HandlePing(int player) override { pings.push_back(player); }
  bool SendData(unsigned long, void*) override { return true; }
  bool SendData(unsigned long, void*, unsigned long) override { return true; }
  void SendFailed(int, unsigned long) override {}
  bool IsHostPlayer(unsigned long) const override { return false; }
  int GetPlayerCountry(unsigned long) const override { return -1; }

  CVXEventData SentHeader(size_t i) const {
    CVXEventData header;
    std::memcpy(&header, sent.at(i).data(), sizeof(header));
    return header;
  }
};

// Every receiver the tests make writes what it got into one log.
inline std::vector<std::string>& ReceiverLog() {
  static std::vector<std::string> log;
  return log;
}

inline void Log(const std::string& who, CVXEvent* event) {
  ReceiverLog().push_back(who + ":" + std::to_string(event->GetType()));
}

class LoggingIdentity : public CIdentity {
 public:
  explicit LoggingIdentity(std::string name, int result = 3)
      : _name(std::move(name)), _result(result) {}
  int Update(CVXEvent* event) override {
    Log(_name, event);
    return _result;
  }

 private:
  std::string _name;
  int _result;
};

class LoggingDynamic : public CVXDynamicObject {
 public:
  explicit LoggingDynamic(std::string name, bool* deleted = nullptr)
      : _name(std::move(name)), _deleted(deleted) {}
  ~LoggingDynamic() override {
    if (_deleted) *_deleted = true;
  }
  int Update(CVXEvent* event) override {
    Log(_name, event);
    return 3;
  }

 private:
  std::string _name;
  bool* _deleted;
};

class LoggingStatic : public CVXStaticObject {
 public:
  LoggingStatic(std::string name, const StaticID& id)
      : CVXStaticObject(id), _name(std::move(name)) {}
  int Update(CVXEvent* event) override {
    Log(_name, event);
    return 3;
  }

 private:
  std::string _name;
};

// The game's historical-event server with one event (7, 3) that nobody can be found for and whose
// death date lies ahead: a request for it that reaches the server comes back one day later, which
// shows that the request got there.
class WaitingHistoricalEvent {
 public:
  WaitingHistoricalEvent() {
    gGlobal.m_pEventServer = new CVXGameEventServer;
    event = new CVXGameEvent;
    event->Init(3);
    event->m_DeathDate = CDate{0, 0, 0, 1950};
    gGlobal.m_pEventServer->GetEvents().AddTail(event);
  }
  ~WaitingHistoricalEvent() {
    delete gGlobal.m_pEventServer;
    gGlobal.m_pEventServer = nullptr;
  }
  WaitingHistoricalEvent(const WaitingHistoricalEvent&) = delete;
  WaitingHistoricalEvent& operator=(const WaitingHistoricalEvent&) = delete;

  // An execution request for the event and a country that does not exist.
  CVXGameEventEvent* Request(const CVXID& receiver) const {
    auto* request = new CVXGameEventEvent(_CVXEVT_EXECUTE_EVENT_, receiver);
    request->GetBlock()->event = event->GetID();
    request->GetBlock()->country = CVXID(ID_COUNTRY, 5);
    return request;
  }

  CVXGameEvent* event = nullptr;
};

// A game object as the dispatcher and the clock see it, made without building a game: started
// or not, loaded (the game flag up) or not; it leaves the game flag down when it goes.
class StandingGame : public CVXGame {
 public:
  explicit StandingGame(bool started = true, bool loaded = true) {
    gpGame = this;
    CVXGame::_inGame = loaded ? 1 : 0;
    m_Started = started;
  }
  ~StandingGame() override { CVXGame::_inGame = 0; }
};

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    gEventScheduler.Erase();
    gEventScheduler.EmptyInputList();
    delete gpClient;
    gpClient = nullptr;
    delete gpTimer;
    gpTimer = nullptr;
    Reset();
    CIdentity::TotalCleanup();
  }

  static void Reset() {
    gWorldLinks = CWorldLinks{};
    gpEventNetwork = nullptr;
    isSuperDebug = false;
    ReceiverLog().clear();
    CVXStaticObject::SetServerLookup(nullptr);
    CVXStaticObject::SetCountryLookup(nullptr);
    CIdentity::SetProvinceLookup(nullptr);
    SetTimerMillisecondSource(nullptr);
    ResetTimerAction();
    CIdentity::TotalInit(NOID, 0);
  }

  // A clock at the given date, its timer installed.
  static CVXTimer* MakeClock(const CDate& date) {
    InitTimer(15);
    gpTimer->SetDate(date);
    return gpTimer;
  }
};
