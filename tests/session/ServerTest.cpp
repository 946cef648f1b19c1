// The host router: where requests go, and the basic server's checks of who may ask what.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EventFixture.h"
#include "combat/CombatServer.h"
#include "country/Country.h"
#include "military/Division.h"
#include "military/LeaderServer.h"
#include "military/UnitServer.h"
#include "politics/Convoy.h"
#include "session/Global.h"
#include "session/Server.h"
#include "session/WorldLinks.h"
#include "tests/military/UnitsFixture.h"

namespace {

// Pairs of server number and event type, in the order the servers were called. It is global
// because the server classes below know nothing of the fixture.
std::vector<std::pair<int, int>> gDomain;
// The country that Requester reports as the sender of any event; SetUp puts it back to -1.
int gRequester = -1;

// The domain servers the router reaches through their own objects, each noting its turn.
template <class Server, int Number>
class NotingServer : public Server {
 public:
  // Does not call the real server's Update, so a test sees where the router sent an event without
  // the effects of handling it.
  int Update(CVXEvent* event) override {
    gDomain.emplace_back(Number, static_cast<int>(event->GetType()));
    return 0;
  }
};
int Requester(const CVXEvent*) { return gRequester; }

// A convoy of the owner that notes the requests issued to it.
class LoggingConvoy : public CConvoy {
 public:
  using CConvoy::CConvoy;
  int Update(CVXEvent* event) override {
    Log("convoy", event);
    return 0;
  }
};

// One object answers for every country index, so the log shows that a country received an event
// and its type, but not which country it was.
LoggingStatic gCountry("country", StaticID(ID_COUNTRY, 0));
CVXStaticObject* CountryLookup(uint32_t) { return &gCountry; }

DynamicID Unit(uint32_t n) { return DynamicID(ID_CREATOR_BASE, n); }

// Builds a real CVXServer among noting domain servers. Results sent to countries end in the log
// and change nothing, so the units stay as the test made them.
class ServerTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    gDomain.clear();
    gRequester = -1;
    gWorldLinks.RequesterCountry = &Requester;
    gpServer = new CVXServer;
    gGlobal.m_pCombatServer = new NotingServer<CVXCombatServer, 2>;
    gGlobal.m_pUnitServer = new NotingServer<CVXUnitServer, 3>;
    gGlobal.m_pLeaderServer = new NotingServer<CVXLeaderServer, 5>;
    CVXStaticObject::SetCountryLookup(&CountryLookup);
    // Only countries 3 and 7 exist. An Army for another owner would get a null country, and an
    // owner above 7 would be outside the array.
    for (int id : {3, 7}) {
      countries_[id] = std::make_unique<CVXCountry>();
      countries_[id]->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(id)));
    }
  }
  void TearDown() override {
    // The battles are null entries, taken out before the unit is destroyed.
    for (auto& unit : units_) unit->combats.RemoveAll();
    // Units and the convoy go before the countries they point to.
    units_.clear();
    convoy_.reset();
    for (auto& country : countries_) country.reset();
    DeleteDomainServers();
    delete gpServer;
    gpServer = nullptr;
    gWorldLinks = CWorldLinks{};
    EventTest::TearDown();
  }

  // A unit of the country under the number, in the given number of battles.
  TestArmy& Army(uint32_t number, int owner, int battles = 0) {
    auto unit = std::make_unique<TestArmy>();
    unit->CVXDynamicObject::Create(Unit(number));
    unit->SetCountry(countries_[owner].get());
    // Only the number of battles counts here; the entries are null and must not be followed.
    for (int i = 0; i < battles; ++i) unit->combats.AddTail(nullptr);
    units_.push_back(std::move(unit));
    return *units_.back();
  }

  // Sends the request straight to the router and returns its result, which is 0 for a merge that
  // was carried out as well as for most refusals. The tests therefore look at the log too.
  int Merge(uint32_t stays, uint32_t merged) {
    CVXUnitMergeEvent request(_CVXEVT_REQUEST_MERGE_, BASIC_SERVER);
    request.GetBlock()->stays = Unit(stays);
    request.GetBlock()->merged = Unit(merged);
    return gpServer->Update(&request);
  }

  std::unique_ptr<CVXCountry> countries_[8];
  std::vector<std::unique_ptr<TestArmy>> units_;
  std::unique_ptr<LoggingConvoy> convoy_;
};

}  // namespace

// The first update runs without a network and reaches the servers as on a host. With a session
// that is not the host, the same event reaches none of them.
TEST_F(ServerTest, ABroadcastReachesTheBasicAndTheFiveDomainServersOnTheHostOnly) {
  CVXGenericEvent day(_CVXEVT_TIMER_DAY_, ALLID);
  gpServer->Update(&day);
  // The investment (6) and diplomacy (9) servers live as long as the program and note nothing.
  EXPECT_EQ(gDomain,
            (std::vector<std::pair<int, int>>{
                {2, _CVXEVT_TIMER_DAY_}, {3, _CVXEVT_TIMER_DAY_}, {5, _CVXEVT_TIMER_DAY_}}));
  gDomain.clear();
  FakeNetwork client;
  client.host = false;
  gpEventNetwork = &client;
  gpServer->Update(&day);
  EXPECT_TRUE(gDomain.empty());
  gpEventNetwork = nullptr;
}

// Each id names a server, but none has work for this event: the result is 0 and no domain server
// is called in its place.
TEST_F(ServerTest, ServersWithoutAJobIgnoreTheirEvents) {
  for (const CVXID& id : {COT_SERVER, NATIVE_SERVER, EVENT_SERVER, CVXID(ID_SERVER, 0)}) {
    CVXGenericEvent event(_CVXEVT_TIMER_DAY_, id);
    EXPECT_EQ(gpServer->Update(&event), 0);
  }
  EXPECT_TRUE(gDomain.empty());
}

// The move of division 100 has to come first, because the results that follow deal with the unit
// it is leaving.
TEST_F(ServerTest, AMergeMovesTheDivisionsBeforeItsThreeResults) {
  Army(1, 3);
  TestArmy& merged = Army(2, 3);
  auto* division = new CLandDivision;
  division->CVXDynamicObject::Create(Unit(100));
  division->SetUnit(&merged);
  merged.AddTail(division);
  EXPECT_EQ(Merge(1, 2), 0);
  EXPECT_EQ(ReceiverLog(),
            (std::vector<std::string>{"country:107", "country:86", "country:85", "country:65"}))
      << "the division's move to the unit that stays, then the three results";
  // The logging country only noted the move, so the merged unit still lists the division. It is
  // taken out before the delete, or the list would keep a dangling pointer.
  merged.RemoveAll();
  delete division;
}

// Unit 2 has another owner, unit 3 is in one battle, unit 4 is being deleted and unit 9 was never
// made. Only the unit being deleted gives 3; the others give 0, as a successful merge does, so the
// empty log is what proves the refusal.
TEST_F(ServerTest, MergesThatWouldLoseUnitsAreDropped) {
  Army(1, 3);
  Army(2, 7);
  Army(3, 3, 1);
  Army(4, 3).isBeingDeleted = true;
  struct Case {
    uint32_t stays, merged;
    int result;
    const char* what;
  };
  for (Case c : {Case{1, 1, 0, "into itself"},
                 {1, 2, 0, "of another owner"},
                 {1, 3, 0, "fighting"},
                 {1, 9, 0, "missing"},
                 {1, 4, 3, "being deleted"}}) {
    EXPECT_EQ(Merge(c.stays, c.merged), c.result) << c.what;
  }
  EXPECT_TRUE(ReceiverLog().empty());
}

TEST_F(ServerTest, InASessionOnlyTheOwnersPlayerIsObeyed) {
  FakeNetwork host;
  // With a session set, the requester is compared with the owner. The merge test above has none
  // and goes through although its requester is -1.
  gpEventNetwork = &host;
  Army(1, 3);
  Army(2, 3);
  gRequester = 7;
  CVXUnitEvent disband(_CVXEVT_REQUEST_DISBAND_UNIT_, BASIC_SERVER);
  disband.GetBlock()->unit = Unit(1);
  gpServer->Update(&disband);
  EXPECT_EQ(Merge(1, 2), 0);
  EXPECT_TRUE(ReceiverLog().empty()) << "country 7 disbands and merges country 3's units";
  gRequester = 3;
  gpServer->Update(&disband);
  EXPECT_EQ(ReceiverLog(), (std::vector<std::string>{"country:65"}));
  gpEventNetwork = nullptr;
}

// The player who holds a unit's military control (or first owned it) orders it as its owner does.
TEST_F(ServerTest, AUnitsControllerIsObeyedAsItsOwner) {
  FakeNetwork host;
  gpEventNetwork = &host;
  Army(1, 3);
  Army(2, 3);
  // Country 3 gives country 7 control of its units. Country 8 holds no such control and is
  // refused, although the request is the same.
  countries_[3]->m_MilitaryControl[7] = true;
  gRequester = 8;
  EXPECT_EQ(Merge(1, 2), 0);
  EXPECT_TRUE(ReceiverLog().empty()) << "country 8 has no say";
  gRequester = 7;
  EXPECT_EQ(Merge(1, 2), 0);
  // No move with type 107 comes first here, because the merged unit has no divisions.
  EXPECT_EQ(ReceiverLog(), (std::vector<std::string>{"country:86", "country:85", "country:65"}));
  gpEventNetwork = nullptr;
}

// Pools hold fractions but only whole ships can be assigned: 2.9 escorts allow 2 and refuse 3. For
// removal the convoy's own count is the limit, so 4 of its 4 transports may go but not 5.
TEST_F(ServerTest, ConvoyCountsAreCheckedAgainstWholePools) {
  // Four transports and one escort in the convoy; 0 transports and 2.9 escorts in the pools.
  countries_[3]->m_Escorts = 2.9f;
  countries_[3]->m_Transports = 0.0f;
  convoy_ = std::make_unique<LoggingConvoy>(countries_[3].get());
  convoy_->CVXDynamicObject::Create(Unit(5));
  convoy_->m_Transports = 4;
  convoy_->m_Escorts = 1;
  struct Case {
    unsigned type;
    int32_t count;
    bool issued;
  };
  for (Case c : {Case{_CVXEVT_ADD_ESCORTS_, 3, false},
                 {_CVXEVT_ADD_ESCORTS_, 2, true},
                 {_CVXEVT_REM_TRANSPORTS_, 5, false},
                 {_CVXEVT_REM_TRANSPORTS_, 4, true},
                 {_CVXEVT_REM_ESCORTS_, -1, false}}) {
    ReceiverLog().clear();
    CVXConvoyEvent request(c.type, BASIC_SERVER);
    request.GetBlock()->convoy = Unit(5);
    // The field is unsigned, so -1 arrives as 4294967295 and must be refused instead of being
    // taken as a small number.
    request.GetBlock()->value = static_cast<uint32_t>(c.count);
    gpServer->Update(&request);
    EXPECT_EQ(ReceiverLog().empty(), !c.issued) << c.type << " " << c.count;
  }
}
