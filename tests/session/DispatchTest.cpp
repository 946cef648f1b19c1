// Routing helpers and the dispatcher: where an event is handled, what is sent, who receives it.
#include <filesystem>
#include <fstream>
#include <memory>

#include "EventFixture.h"
#include "core/Debug.h"
#include "core/File.h"
#include "core/VXObjectList.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Server.h"
#include "session/WorldLinks.h"
#include "tests/core/DataFolderFixture.h"

namespace {

// The lookups below are plain functions and cannot reach the fixture, so the receivers are passed
// through these pointers. The fixture owns the objects, sets the pointers in SetUp and nulls them
// in TearDown.
LoggingStatic* gCountry = nullptr;
LoggingStatic* gRouter = nullptr;
std::unique_ptr<CVXObjectList> gGameObjects;

// The game object and the host router of the chain, logging their turn.
class LoggingGame : public CVXGame {
 public:
  LoggingGame() { gpGame = this; }
  // _inGame is static and would otherwise still report a loaded game after this object is gone.
  ~LoggingGame() override { CVXGame::_inGame = 0; }
  // The comma logs first and then returns 9. That value does not end a broadcast: the cases below
  // go on from the game to the router and further.
  int Update(CVXEvent* event) override { return Log("game", event), 9; }
};
class LoggingServer : public CVXServer {
 public:
  int Update(CVXEvent* event) override { return Log("router", event), 9; }
};
std::unique_ptr<LoggingGame> gGame;
std::unique_ptr<LoggingServer> gServer;
// Country 1 is the one that exists. Any other index gives null, which the tests use for receivers
// that cannot be found.
CVXStaticObject* CountryLookup(uint32_t index) { return index == 1 ? gCountry : nullptr; }
CVXStaticObject* ServerLookup() { return gRouter; }

enum Situation { ALONE, HOST, CLIENT };

// The super-debug lines written since the last call: "savedebug.txt" read and emptied.
std::vector<std::string> SuperDebugLines() {
  // Closing the logs puts buffered lines into the file and lets go of it before it is read and
  // removed.
  CloseLogs();
  const std::string path = DataFilePath("savedebug.txt");
  std::vector<std::string> lines;
  {
    std::ifstream in(path, std::ios::binary);
    // getline drops the line end. It is put back so that the result compares with the full text as
    // logged.
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  }
  // With the file gone, the next call returns just the newer lines. Tests call this function and
  // ignore its result to discard what was logged before.
  std::filesystem::remove(path);
  return lines;
}

class DispatchTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    country = std::make_unique<LoggingStatic>("country", StaticID(ID_COUNTRY, 1));
    router = std::make_unique<LoggingStatic>("router", StaticID(ID_SERVER, 1));
    gCountry = country.get();
    gRouter = router.get();
    CVXStaticObject::SetCountryLookup(&CountryLookup);
    CVXStaticObject::SetServerLookup(&ServerLookup);
    // The clock's date decides what is due: an event dated 1936 like the clock is handled in the
    // same frame, one dated 1937 waits. CDate lists hour, day, month, year.
    MakeClock(CDate{0, 0, 0, 1936});
    // The super-debug log is read back, so it must be this test's alone.
    CloseLogs();
    // The process id keeps test programs that run at the same time out of each other's folder.
    home =
        std::filesystem::temp_directory_path() / ("veltara-dispatch-" + std::to_string(::getpid()));
    userFolders.MoveTo(home);
  }
  void TearDown() override {
    // The logs are closed while the folder still exists, then the user folders are put back, and
    // the temporary folder is removed last.
    CloseLogs();
    userFolders.Restore();
    std::filesystem::remove_all(home);
    gCountry = gRouter = nullptr;
    // The borrowed pointer is cleared before its owner frees the list; gpServer and gServer follow
    // the same order.
    gpGameQ = nullptr;
    gGameObjects.reset();
    gpServer = nullptr;
    gServer.reset();
    gGame.reset();
    for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone();) {
      // The successor is taken before Delete, because the iterator's own node is gone afterwards.
      auto next = it.Next();
      gGlobal.m_Treaties.Delete(it.Get());
      it = next;
    }
    EventTest::TearDown();
  }

  void Enter(Situation situation) {
    // Alone, the host flag is set as well, but the network is inactive. HOST is active with the
    // flag, CLIENT active without it.
    network.active = situation != ALONE;
    network.host = situation != CLIENT;
    gpEventNetwork = &network;
  }

  // Hands a fresh event for country 1 to the helper, then lets the frame finish: everything due
  // is processed and the outgoing list emptied.
  struct Outcome {
    int result;
    bool delivered;
    size_t sent;
  };
  Outcome Run(int (*helper)(CVXEvent*)) {
    ReceiverLog().clear();
    network.sent.clear();
    // This is the helper's immediate answer, taken before the frame is finished. For a posted or
    // scheduled event it therefore says nothing about what the receiver returned later.
    const int result = helper(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1)));
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    // Copies for other machines wait in the outgoing list, so they can be counted only after it
    // was emptied. Delivery is judged by the receiver log having an entry.
    return {result, !ReceiverLog().empty(), network.sent.size()};
  }

  FakeNetwork network;
  OwnUserFolders userFolders;
  std::filesystem::path home;
  std::unique_ptr<LoggingStatic> country;
  std::unique_ptr<LoggingStatic> router;
};

// These wrappers give helpers with other signatures the one form that Run accepts. The date equals
// the clock's, so a scheduled event is already due when Run processes the queue.
int ScheduleLocalAt(CVXEvent* e) { return ScheduleLocalEvent(e, CDate{0, 0, 0, 1936}); }
int ScheduleGlobalAt(CVXEvent* e) { return ScheduleGlobalEvent(e, CDate{0, 0, 0, 1936}); }
int ScheduleToHostAt(CVXEvent* e) {
  CDate date{0, 0, 0, 1936};
  return ScheduleToHostEvent(e, date);
}
// The result of PostExternalEvent is not used. The 0 merely fits the signature.
int External(CVXEvent* e) {
  PostExternalEvent(e);
  return 0;
}
int ScheduleOwnDate(CVXEvent* e) { return ScheduleLocalEvent(e); }

}  // namespace

TEST_F(DispatchTest, HelpersDecideWhereEventsAreHandledAndSent) {
  // "delivered" means that country 1 on this machine got the event, "sent" counts the copies that
  // left. ProcessToHost shows the difference: on the host it is true and 0, on a client false and
  // 1. A global event on a client does both, true and 1.
  const struct {
    const char* name;
    int (*helper)(CVXEvent*);
    Situation situation;
    bool delivered;
    size_t sent;
  } cases[] = {
      {"ProcessLocal", &ProcessLocalEvent, ALONE, true, 0},
      {"ProcessLocal", &ProcessLocalEvent, CLIENT, true, 0},
      {"PostLocal", &PostLocalEvent, HOST, true, 0},
      {"PostLocal", &PostLocalEvent, CLIENT, true, 0},
      {"ScheduleLocal", &ScheduleLocalAt, CLIENT, true, 0},
      {"ScheduleLocal own date", &ScheduleOwnDate, HOST, true, 0},
      {"ProcessGlobal", &ProcessGlobalEvent, ALONE, true, 0},
      {"ProcessGlobal", &ProcessGlobalEvent, HOST, true, 1},
      {"ProcessGlobal", &ProcessGlobalEvent, CLIENT, true, 1},
      {"PostGlobal", &PostGlobalEvent, HOST, true, 1},
      {"PostGlobal", &PostGlobalEvent, CLIENT, true, 1},
      {"ScheduleGlobal", &ScheduleGlobalAt, HOST, true, 1},
      {"ProcessToHost", &ProcessToHostEvent, ALONE, true, 0},
      {"ProcessToHost", &ProcessToHostEvent, HOST, true, 0},
      {"ProcessToHost", &ProcessToHostEvent, CLIENT, false, 1},
      {"PostToHost", &PostToHostEvent, HOST, true, 0},
      {"PostToHost", &PostToHostEvent, CLIENT, false, 1},
      {"ScheduleToHost", &ScheduleToHostAt, HOST, true, 0},
      {"ScheduleToHost", &ScheduleToHostAt, CLIENT, false, 1},
      {"PostExternal", &External, ALONE, false, 0},
      {"PostExternal", &External, HOST, false, 1},
      {"PostExternal", &External, CLIENT, false, 1},
  };
  for (const auto& c : cases) {
    Enter(c.situation);
    const Outcome outcome = Run(c.helper);
    EXPECT_EQ(outcome.delivered, c.delivered) << c.name << " in situation " << c.situation;
    EXPECT_EQ(outcome.sent, c.sent) << c.name << " in situation " << c.situation;
  }
}

// The logging country answers 3, and a processing helper passes that on. On a client the
// host-bound event is not handled here, so there is no receiver's answer and the result is 0.
TEST_F(DispatchTest, ProcessingHelpersReturnTheReceiversResult) {
  Enter(HOST);
  EXPECT_EQ(Run(&ProcessLocalEvent).result, 3);
  EXPECT_EQ(Run(&ProcessToHostEvent).result, 3);
  Enter(CLIENT);
  EXPECT_EQ(Run(&ProcessToHostEvent).result, 0);
}

TEST_F(DispatchTest, QueuedEventsCarryTheFlagsOfTheirHelper) {
  Enter(CLIENT);
  PostToHostEvent(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1)));
  // Peek leaves the event in the queue. The flags are read there, before processing, and Erase
  // then makes room so that the next Peek sees the next event.
  CVXEvent* queued = gEventScheduler.Peek();
  EXPECT_EQ(queued->sendToNet, 1);
  EXPECT_EQ(queued->processLocally, 0);
  gEventScheduler.Erase();
  PostGlobalEvent(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1)));
  EXPECT_EQ(gEventScheduler.Peek()->sendToNet, 1);
  EXPECT_EQ(gEventScheduler.Peek()->processLocally, 1);
  gEventScheduler.Erase();
  // Dated 1937 while the clock stands in 1936, the event has to wait, so it is looked for in the
  // heap and not in the queue. The hour 4 and month 6 checked below show that the date argument
  // reached it.
  ScheduleGlobalEvent(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1)),
                      CDate{4, 5, 6, 1937});
  ASSERT_NE(gEventScheduler.PeekHeap(), nullptr);
  EXPECT_EQ(gEventScheduler.PeekHeap()->GetDate().hour, 4);
  EXPECT_EQ(gEventScheduler.PeekHeap()->GetDate().month, 6);
  gEventScheduler.Erase();

  // Without a date argument the event's own date decides.
  CVXEvent* own = new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1));
  own->SetDate(CDate{0, 2, 3, 1937});
  // Set to the opposite of what is expected, so that the 0 below proves that the helper writes the
  // flag and does not just leave a default.
  own->sendToNet = 1;
  ScheduleLocalEvent(own);
  EXPECT_TRUE(gEventScheduler.IsQueueEmpty());
  ASSERT_EQ(gEventScheduler.PeekHeap(), own);
  EXPECT_EQ(own->sendToNet, 0);
  EXPECT_EQ(own->processLocally, 1);
  gEventScheduler.Erase();
  CDate date{0, 2, 3, 1937};
  ScheduleToHostEvent(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1)), date);
  ASSERT_NE(gEventScheduler.PeekHeap(), nullptr);
  EXPECT_EQ(gEventScheduler.PeekHeap()->sendToNet, 1);
  EXPECT_EQ(gEventScheduler.PeekHeap()->processLocally, 0);
}

TEST_F(DispatchTest, EventsForNobodyAreNeitherSentNorDelivered) {
  Enter(HOST);
  // Both calls return 0, so the results cannot tell the two receivers apart. The count of sent
  // events can.
  EXPECT_EQ(ProcessGlobalEvent(new CVXGenericEvent(_CVXEVT_GAME_END_, NOID)), 0);
  EXPECT_EQ(ProcessGlobalEvent(new CVXGenericEvent(_CVXEVT_GAME_END_, ALLFRONTENDS)), 0);
  gEventScheduler.EmptyExternalList();
  EXPECT_EQ(network.sent.size(), 1u) << "only the front-end notice is sent; NOID is dropped first";
  EXPECT_TRUE(ReceiverLog().empty());
}

TEST_F(DispatchTest, SentCopiesCarryTheSendersDateWhenTheyLeave) {
  Enter(HOST);
  // The event is dated hour 0 and the clock stands at hour 3, so it is three hours late. The
  // header has to show 3, the clock's hour, and not the 0 it was scheduled for.
  gpTimer->SetDate(CDate{3, 10, 2, 1937});
  ScheduleGlobalEvent(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1)),
                      CDate{0, 10, 2, 1937});
  gEventScheduler.ProcessAll();
  gEventScheduler.EmptyExternalList();
  ASSERT_EQ(network.sent.size(), 1u);
  const CVXEventData header = network.SentHeader(0);
  EXPECT_EQ(header.date.hour, 3);
  EXPECT_EQ(header.date.day, 10);
  EXPECT_EQ(header.date.year, 1937);
}

TEST_F(DispatchTest, ReceiversAreFoundByTheirIdType) {
  gpClient = new CVXClient;
  LoggingDynamic unit("unit");
  // Create gives the object the id under which the dispatcher finds it, so it comes before the
  // table below calls GetID.
  unit.Create();
  LoggingIdentity agent("agent");
  agent.Create();  // an identity of this machine's creator number
  LoggingIdentity province("province");
  province.Create(CVXID(ID_PROVINCE, 12));
  // The lookup is a lambda without captures, as a function pointer requires. It can still use a
  // static, so the address of the local object is passed through one.
  static LoggingIdentity* sProvince = &province;
  CIdentity::SetProvinceLookup(
      [](uint32_t slot) -> CIdentity* { return slot == 12 ? sProvince : nullptr; });
  LoggingIdentity leader("leader");
  // The leader exists under the very id used below and still gets nothing. Having an object is not
  // enough where the id's type has no lookup.
  leader.Create(CVXID(ID_LEADER, 5));

  // An empty name means that the event is dropped. The unreachable receivers differ in cause: a
  // type without a lookup, or a lookup that returns null for the number.
  const struct {
    CVXID receiver;
    const char* reaches;
  } cases[] = {
      {unit.GetID(), "unit"},
      {agent.GetID(), "agent"},
      {CVXID(ID_PROVINCE, 12), "province"},
      {CVXID(ID_COUNTRY, 1), "country"},
      {BASIC_SERVER, "router"},
      {DIPLOMACY_SERVER, "router"},
      {ALLSERVER, "router"},
      {CVXID(ID_LEADER, 5), ""},  // no static lookup for leaders
      {CVXID(ID_TECHNOLOGY, 1), ""},
      {CVXID(ID_COUNTRY, 2), ""},
      {CVXID(ID_PROVINCE, 13), ""},
      {CVXID(4712, 999), ""},
  };
  for (const auto& c : cases) {
    ReceiverLog().clear();
    ProcessLocalEvent(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, c.receiver));
    if (*c.reaches) {
      // The size is asserted first because the next line reads entry 0. An entry is the receiver's
      // name and the event type, so "unit:99" for this event.
      ASSERT_EQ(ReceiverLog().size(), 1u) << c.reaches;
      EXPECT_EQ(ReceiverLog()[0], std::string(c.reaches) + ":99");
    } else {
      EXPECT_TRUE(ReceiverLog().empty()) << c.receiver.type << "." << c.receiver.number;
    }
  }
}

TEST_F(DispatchTest, ClientObjectReceivesItsIdsAndTheEventServers) {
  WaitingHistoricalEvent waiting;
  // The same request is made twice. Without a client object nothing stays in the scheduler; with
  // one, the event server puts the request back and one event remains.
  EXPECT_EQ(ProcessLocalEvent(waiting.Request(EVENT_SERVER)), 0);
  EXPECT_TRUE(gEventScheduler.IsEmpty()) << "no client object: dropped";
  gpClient = new CVXClient;
  ProcessLocalEvent(waiting.Request(EVENT_SERVER));
  EXPECT_EQ(gEventScheduler.GetSize(), 1) << "the event server sent the request back for later";
}

TEST_F(DispatchTest, AHistoricalEventTakesWhatIsAddressedToItsId) {
  WaitingHistoricalEvent waiting;
  waiting.event->m_bPending = true;
  // A selection of no action: the event is no longer awaiting a choice, and nothing is done.
  auto selection = [](const CVXID& receiver) {
    // Returned as a fresh event for each call, because the test hands it to the dispatcher and
    // does not use it again.
    auto* event = new CVXGameEventEvent(_CVXEVT_SET_EVENTSELECTION_, receiver);
    event->GetBlock()->seed = 9;
    return event;
  };
  // The waiting event has id 3, so a selection for 4 must leave it pending. The second one, for 3,
  // clears the flag.
  ProcessLocalEvent(selection(CVXID(ID_GAMEEVENT, 4)));
  EXPECT_TRUE(waiting.event->m_bPending) << "another event's id";
  ProcessLocalEvent(selection(CVXID(ID_GAMEEVENT, 3)));
  EXPECT_FALSE(waiting.event->m_bPending);
}

TEST_F(DispatchTest, TheClientObjectTakesEveryIdOfItsType) {
  Enter(CLIENT);
  gpClient = new CVXClient;
  // The client object is found by the type alone, so even the highest number reaches it. The value
  // tells the pings apart: 4294967295 % 100 = 95.
  for (uint32_t number : {1u, 9u, 0xFFFFFFFFu}) {
    CVXIntEvent* ping = new CVXIntEvent(_CVXEVT_PING_, CVXID(ID_CLIENT, number));
    ping->GetBlock()->value = static_cast<int32_t>(number % 100);
    ProcessLocalEvent(ping);
  }
  EXPECT_EQ(network.pings, (std::vector<int>{1, 9, 95}));
}

TEST_F(DispatchTest, KillDeletesObjectsMadeAtRunTimeOnly) {
  bool deleted = false;
  // The unit is made with new and not deleted here, since the kill event does that. The flag lives
  // outside the object and can be read after its end.
  auto* unit = new LoggingDynamic("unit", &deleted);
  unit->Create();
  // The id is copied now because the object cannot be asked for it once it is killed. The second
  // kill below needs it.
  const DynamicID id = unit->GetID();
  // The result is 3 although the unit's Update never ran, as the empty log shows. The kill is
  // carried out by the dispatcher, not by the receiver.
  EXPECT_EQ(ProcessGlobalEvent(new CVXIdentityEvent(_CVXEVT_KILL_, id)), 3);
  EXPECT_TRUE(deleted);
  EXPECT_TRUE(ReceiverLog().empty());
  EXPECT_EQ(ProcessLocalEvent(new CVXIdentityEvent(_CVXEVT_KILL_, id)), 0) << "gone, so dropped";
  // A static object is not deleted. The kill reaches its Update like an ordinary event, which logs
  // type 172 and supplies the 3.
  EXPECT_EQ(ProcessLocalEvent(new CVXIdentityEvent(_CVXEVT_KILL_, CVXID(ID_COUNTRY, 1))), 3);
  EXPECT_EQ(ReceiverLog(), (std::vector<std::string>{"country:172"}));

  // An identity of a creator number, found through the identity registry, goes the same way.
  struct DyingIdentity : LoggingIdentity {
    explicit DyingIdentity(bool* gone) : LoggingIdentity("agent"), gone(gone) {}
    ~DyingIdentity() override { *gone = true; }
    bool* gone;
  };
  bool agentGone = false;
  auto* agent = new DyingIdentity(&agentGone);
  agent->Create();
  const CVXID agentId = agent->GetID();
  // Makes sure of the premise: the id carries a creator number, so the kill takes the path through
  // the identity registry that is tested here.
  ASSERT_GT(agentId.type, 4711);
  ReceiverLog().clear();
  EXPECT_EQ(ProcessLocalEvent(new CVXIdentityEvent(_CVXEVT_KILL_, agentId)), 3);
  EXPECT_TRUE(agentGone);
  EXPECT_TRUE(ReceiverLog().empty());
  // The registry must have dropped its entry as well, or later events would be sent to a deleted
  // object.
  EXPECT_EQ(CIdentity::GetObjectFromID(agentId), nullptr);
}

// ---- Events addressed to everybody ----

namespace {

// A game is loaded, has started, holds the clock until its start.
void SetGame(bool inGame, bool started) {
  // The first flag is static, the second belongs to gGame, so InstallChain has to have made the
  // game before this is called.
  CVXGame::_inGame = inGame ? 1 : 0;
  gGame->m_Started = started;
}
// The interface hook is a lambda without captures, so a test sets its answer through this
// variable.
int sInterfaceResult = 0;

// An object of the world state's treaty list or of the game's object list that notes the events
// it is offered.
class LoggingObject : public CVXObj {
 public:
  LoggingObject(const char* who, int result) : _Who(who), _Result(result) {}
  int Update(CVXEvent* event) override {
    Log(_Who, event);
    return _Result;
  }

 private:
  const char* _Who;
  int _Result;
};

// The session's own world state and object list, called directly, each holding one logger.
void InstallWorldAndObjects() {
  // The broadcast test installs the chain once for each case. Without emptying the list, the
  // loggers of earlier cases would pile up and "world" would be logged more than once.
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone();) {
    auto next = it.Next();
    gGlobal.m_Treaties.Delete(it.Get());
    it = next;
  }
  gGlobal.m_Treaties.AddTail(new LoggingObject("world", 9));
  gGameObjects = std::make_unique<CVXObjectList>();
  gGameObjects->AddTail(new LoggingObject("objects", 2));
  gpGameQ = gGameObjects.get();
}

void InstallChain(bool withMenu) {
  InstallWorldAndObjects();
  // On a repeated call the new game is built before the old one is destroyed, and the old
  // destructor sets _inGame to 0. SetGame must therefore come after InstallChain.
  gGame = std::make_unique<LoggingGame>();
  gGame->m_ClockHeld = true;
  gServer = std::make_unique<LoggingServer>();
  gpServer = gServer.get();
  CVXStaticObject::SetServerLookup(&ServerLookup);  // the router of the deliveries stays
  CWorldLinks& h = gWorldLinks;
  // The menu's 0 lets the event pass on. Without a menu the hook is left as it is, not removed.
  if (withMenu) h.InGameMenuUpdate = [](CVXEvent* e) { return Log("menu", e), 0; };
  // The player's 5 and the front end's 4 differ, so the result of a broadcast shows which of them
  // answered it.
  h.PlayerUpdate = [](CVXEvent* e) { return Log("player", e), 5; };
  h.FrontEndUpdate = [](CVXEvent* e) { return Log("frontend", e), 4; };
  h.MapViewUpdate = [](CVXEvent* e) { return Log("map", e), 9; };
  h.InterfaceUpdate = [](CVXEvent* e) { return Log("interface", e), sInterfaceResult; };
}

// Builds the expected log in the form that the receivers write, so Chain({"menu"}, 75) gives
// "menu:75".
std::vector<std::string> Chain(std::initializer_list<const char*> who, int type) {
  std::vector<std::string> out;
  for (const char* w : who) out.push_back(std::string(w) + ":" + std::to_string(type));
  return out;
}

}  // namespace

TEST_F(DispatchTest, BroadcastsReachTheChainInOrder) {
  // With no game loaded the front end answers with 4. A loaded game that has not started stops
  // after the router with 0. Once started, the chain runs on to the object list unless someone
  // takes the event: an interface result of 1 keeps it from the objects, a session result of 3
  // ends it before the map.
  const struct {
    bool inGame, started, menu;
    int interfaceResult, sessionResult;
    std::vector<std::string> log;
    int result;
  } cases[] = {
      {false, false, true, 0, 0, Chain({"menu", "frontend"}, 75), 4},
      {true, false, true, 0, 0, Chain({"menu", "game", "router"}, 75), 0},
      // An object of the game's list that takes the event makes the list answer 3.
      {true, true, false, 0, 0,
       Chain({"game", "router", "map", "world", "interface", "objects"}, 75), 3},
      {true, true, false, 1, 0, Chain({"game", "router", "map", "world", "interface"}, 75), 1},
      {true, true, false, 0, 3, Chain({"game", "router"}, 75), 3},
  };
  for (const auto& c : cases) {
    // Reset comes before InstallChain. The third case expects no menu after the second installed
    // one, and InstallChain does not remove that hook itself.
    EventTest::Reset();
    InstallChain(c.menu);
    SetGame(c.inGame, c.started);
    sInterfaceResult = c.interfaceResult;
    network.active = true;
    // The network session's answer counts after the router: 0 lets the broadcast go on to the map,
    // 3 ends it there.
    network.updateResult = c.sessionResult;
    gpEventNetwork = &network;
    EXPECT_EQ(ProcessLocalEvent(new CVXGenericEvent(_CVXEVT_REFRESHWINDOWS_, ALLID)), c.result);
    EXPECT_EQ(ReceiverLog(), c.log);
  }
}

TEST_F(DispatchTest, AnOpenMenuThatTakesABroadcastEndsIt) {
  InstallChain(false);
  // Set after InstallChain(false), this hook returns 3 instead of 0. The game is loaded and
  // started, so it is the menu's answer alone that keeps the event from the game and router.
  gWorldLinks.InGameMenuUpdate = [](CVXEvent* e) { return Log("menu", e), 3; };
  SetGame(true, true);
  EXPECT_EQ(ProcessLocalEvent(new CVXGenericEvent(_CVXEVT_REFRESHWINDOWS_, ALLID)), 3);
  EXPECT_EQ(ReceiverLog(), Chain({"menu"}, 75));
}

TEST_F(DispatchTest, TheWinnerGoesToTheMenuThenThePlayerOnly) {
  InstallChain(true);
  SetGame(true, true);
  // The 5 is the player's answer. The game, router and map are not asked although a started game
  // is loaded.
  EXPECT_EQ(ProcessLocalEvent(new CVXWinnerEvent(_CVXEVT_GAME_WINNER_, ALLID)), 5);
  EXPECT_EQ(ReceiverLog(), Chain({"menu", "player"}, 79));
}

TEST_F(DispatchTest, StartOfTheGameTimerRestartsTheClock) {
  InstallChain(false);
  SetGame(true, true);
  gGame->m_ClockHeld = true;
  // Empties the log before logging is switched on, so the comparison below sees the lines of this
  // one event.
  SuperDebugLines();
  isSuperDebug = true;
  EXPECT_EQ(ProcessLocalEvent(new CVXGenericEvent(_CVXEVT_START_GAME_TIMER_, ALLID)), 3);
  EXPECT_FALSE(gGame->m_ClockHeld);
  EXPECT_TRUE(gpTimer->IsRunning());
  EXPECT_EQ(
      SuperDebugLines(),
      (std::vector<std::string>{"Processing an 293 (_CVXEVT_START_GAME_TIMER_) to 65535.-1\n"}))
      << "the chain returns early, without the closing line";

  // Without an installed timer the chain's own result stands: the game's object list took it.
  delete gpTimer;
  // Nulled after the delete, because the dispatcher tests this pointer. Without a timer the clock
  // stays held, as checked below.
  gpTimer = nullptr;
  gGame->m_ClockHeld = true;
  SuperDebugLines();
  EXPECT_EQ(ProcessLocalEvent(new CVXGenericEvent(_CVXEVT_START_GAME_TIMER_, ALLID)), 3);
  EXPECT_TRUE(gGame->m_ClockHeld);
  // The opening and the closing line: this time the chain ran to its normal end, where the early
  // return above left just one.
  EXPECT_EQ(SuperDebugLines().size(), 2u);
}

TEST_F(DispatchTest, TheTickLoopReachesItsHook) {
  // Static so that the hook, a lambda without captures, can write to it. A static keeps its
  // content between runs of the test, so it is cleared first.
  static std::vector<std::string> calls;
  calls.clear();
  gWorldLinks.SetInterfaceTickFlag = [] { calls.push_back("tick flag"); };
  Enter(CLIENT);
  ProcessLocalEvent(new CVXGenericEvent(_CVXEVT_TIMER_TICK_LOOP_, ALLID));
  EXPECT_EQ(calls, (std::vector<std::string>{"tick flag"}));
}

TEST_F(DispatchTest, SuperDebugLogsTheStartAndEndOfEachEvent) {
  SuperDebugLines();
  // Logging is still off here, so this event must leave no line. The same event is sent again
  // after the switch and gives two.
  ProcessLocalEvent(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1)));
  EXPECT_TRUE(SuperDebugLines().empty());
  isSuperDebug = true;
  ProcessLocalEvent(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1)));
  EXPECT_EQ(SuperDebugLines(),
            (std::vector<std::string>{"Processing an 99 (_CVXEVT_GAIN_MANPOWER_) to 3.1\n",
                                      "  >>>< Finished 99 (_CVXEVT_GAIN_MANPOWER_) to 3.1\n"}));

  // A receiver that rewrites its event: the closing line still names the event as it came in.
  struct Rewriter : CVXStaticObject {
    Rewriter() : CVXStaticObject(StaticID(ID_COUNTRY, 4)) {}
    int Update(CVXEvent* event) override {
      // Both the type and the receiver are changed while the event is being handled. The closing
      // line can still say 99 and 3.4 only if they were kept before Update was called.
      event->pData->type = _CVXEVT_LOSEMONEY_;
      event->SetReceiver(NOID);
      return 3;
    }
  };
  static Rewriter* sRewriter;
  Rewriter rewriter;
  sRewriter = &rewriter;
  // This replaces the fixture's lookup. For the rest of the test country 4 is found and country 1
  // is not.
  CVXStaticObject::SetCountryLookup(
      [](uint32_t index) -> CVXStaticObject* { return index == 4 ? sRewriter : nullptr; });
  SuperDebugLines();
  EXPECT_EQ(ProcessLocalEvent(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 4))), 3);
  EXPECT_EQ(SuperDebugLines(),
            (std::vector<std::string>{"Processing an 99 (_CVXEVT_GAIN_MANPOWER_) to 3.4\n",
                                      "  >>>< Finished 99 (_CVXEVT_GAIN_MANPOWER_) to 3.4\n"}));
}
