// The host router: where requests go, and the basic server's checks of who may ask what.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EventFixture.h"
#include "session/Global.h"
#include "session/Server.h"
#include "session/SessionLinks.h"

namespace {

std::map<uint32_t, SUnitFacts> gUnits;
std::map<uint32_t, SConvoyFacts> gConvoys;
std::vector<std::pair<uint32_t, uint32_t>> gMoves;
std::vector<std::pair<int, int>> gDomain;
int gRequester = -1;

bool UnitFacts(const CVXID& id, SUnitFacts* facts) {
  auto found = gUnits.find(id.number);
  if (found == gUnits.end()) return false;
  *facts = found->second;
  return true;
}
bool ConvoyFacts(const CVXID& id, SConvoyFacts* facts) {
  auto found = gConvoys.find(id.number);
  if (found == gConvoys.end()) return false;
  *facts = found->second;
  return true;
}
void MoveDivisions(const CVXID& from, const CVXID& to) {
  gMoves.emplace_back(from.number, to.number);
}
template <int Server>
int Domain(CVXEvent* event) {
  gDomain.emplace_back(Server, static_cast<int>(event->GetType()));
  return 0;
}
int Requester(const CVXEvent*) { return gRequester; }

LoggingStatic gCountry("country", StaticID(ID_COUNTRY, 0));
CVXStaticObject* CountryLookup(uint32_t) { return &gCountry; }

DynamicID Unit(uint32_t n) { return DynamicID(ID_CREATOR_BASE, n); }

class ServerTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    gUnits.clear();
    gConvoys.clear();
    gMoves.clear();
    gDomain.clear();
    gRequester = -1;
    gSessionLinks.UnitFacts = &UnitFacts;
    gSessionLinks.ConvoyFacts = &ConvoyFacts;
    gSessionLinks.MoveDivisions = &MoveDivisions;
    gSessionLinks.CombatServer.Update = &Domain<2>;
    gSessionLinks.UnitServer.Update = &Domain<3>;
    gSessionLinks.LeaderServer.Update = &Domain<5>;
    gSessionLinks.InvestmentServer.Update = &Domain<6>;
    gSessionLinks.DiplomacyServer.Update = &Domain<9>;
    gSessionLinks.RequesterCountry = &Requester;
    gpServer = new CVXServer;
    CVXStaticObject::SetCountryLookup(&CountryLookup);
  }
  void TearDown() override {
    delete gpServer;
    gpServer = nullptr;
    gSessionLinks = CSessionLinks{};
    EventTest::TearDown();
  }

  int Merge(uint32_t stays, uint32_t merged) {
    CVXUnitMergeEvent request(_CVXEVT_REQUEST_MERGE_, BASIC_SERVER);
    request.GetBlock()->stays = Unit(stays);
    request.GetBlock()->merged = Unit(merged);
    return gpServer->Update(&request);
  }
};

}  // namespace

TEST_F(ServerTest, ABroadcastReachesTheBasicAndTheFiveDomainServersOnTheHostOnly) {
  CVXGenericEvent day(_CVXEVT_TIMER_DAY_, ALLID);
  gpServer->Update(&day);
  EXPECT_EQ(gDomain, (std::vector<std::pair<int, int>>{{2, _CVXEVT_TIMER_DAY_},
                                                       {3, _CVXEVT_TIMER_DAY_},
                                                       {5, _CVXEVT_TIMER_DAY_},
                                                       {6, _CVXEVT_TIMER_DAY_},
                                                       {9, _CVXEVT_TIMER_DAY_}}));
  gDomain.clear();
  FakeNetwork client;
  client.host = false;
  gpEventNetwork = &client;
  gpServer->Update(&day);
  EXPECT_TRUE(gDomain.empty());
  gpEventNetwork = nullptr;
}

TEST_F(ServerTest, ServersWithoutAJobIgnoreTheirEvents) {
  for (const CVXID& id : {COT_SERVER, NATIVE_SERVER, EVENT_SERVER, CVXID(ID_SERVER, 0)}) {
    CVXGenericEvent event(_CVXEVT_TIMER_DAY_, id);
    EXPECT_EQ(gpServer->Update(&event), 0);
  }
  EXPECT_TRUE(gDomain.empty());
}

TEST_F(ServerTest, AMergeMovesTheDivisionsBeforeItsThreeResults) {
  gUnits[1] = SUnitFacts{3, 0, false};
  gUnits[2] = SUnitFacts{3, 0, false};
  EXPECT_EQ(Merge(1, 2), 0);
  EXPECT_EQ(gMoves, (std::vector<std::pair<uint32_t, uint32_t>>{{2, 1}}));
  EXPECT_EQ(ReceiverLog(), (std::vector<std::string>{"country:86", "country:85", "country:65"}));
}

TEST_F(ServerTest, MergesThatWouldLoseUnitsAreDropped) {
  gUnits[1] = SUnitFacts{3, 0, false};
  gUnits[2] = SUnitFacts{7, 0, false};
  gUnits[3] = SUnitFacts{3, 1, false};
  gUnits[4] = SUnitFacts{3, 0, true};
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
  EXPECT_TRUE(gMoves.empty());
  EXPECT_TRUE(ReceiverLog().empty());
}

TEST_F(ServerTest, InASessionOnlyTheOwnersPlayerIsObeyed) {
  FakeNetwork host;
  gpEventNetwork = &host;
  gUnits[1] = SUnitFacts{3, 0, false};
  gUnits[2] = SUnitFacts{3, 0, false};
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
  gUnits[1] = SUnitFacts{3, 0, false};
  gUnits[2] = SUnitFacts{3, 0, false};
  gSessionLinks.MayOrderUnit = [](const CVXID&, int country) { return country == 7; };
  gRequester = 8;
  EXPECT_EQ(Merge(1, 2), 0);
  EXPECT_TRUE(gMoves.empty()) << "country 8 has no say";
  gRequester = 7;
  EXPECT_EQ(Merge(1, 2), 0);
  EXPECT_EQ(gMoves.size(), 1u);
  gpEventNetwork = nullptr;
}

TEST_F(ServerTest, ConvoyCountsAreCheckedAgainstWholePools) {
  gConvoys[5] = SConvoyFacts{3, 4, 1, 0.0f, 2.9f};
  LoggingDynamic convoy("convoy");
  convoy.Create(Unit(5));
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
    request.GetBlock()->value = static_cast<uint32_t>(c.count);
    gpServer->Update(&request);
    EXPECT_EQ(ReceiverLog().empty(), !c.issued) << c.type << " " << c.count;
  }
}
