// The requesting country the network layer sets for what it delivers: a request made here is
// the host's own, a remote player's is its country, anyone else's is nobody's; and over a real
// loopback connection a joiner that claims another country or another player is refused.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "../DirectXCompat/FreePorts.h"
#include "../session/EventFixture.h"
#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "WindowsCompat/Time.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/MultiplayerInstall.h"
#include "multiplayer/Network.h"
#include "session/NetTraffic.h"
#include "session/Server.h"
#include "session/WorldLinks.h"

namespace {

constexpr int kHostCountry = 4;
constexpr int kJoinerCountry = 7;
// Belongs to neither player, so a result that names it can only come from a false claim or a wrong
// lookup.
constexpr int kOtherCountry = 9;

// Plays a host with one joiner by filling the player table directly: slot 0 is the host with id 1
// and country 4, slot 1 the joiner with id 2 and country 7. No connection is opened.
class Requester : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    std::memset(gCountryControl, 0, sizeof gCountryControl);
    CNetwork::CreateDirectPlay();
    session = CNetwork::pDP;
    session->_session = true;
    session->_host = true;
    session->_playerCount = 2;
    session->_players[0] = DPPLAYER{};
    session->_players[0].id = 1;
    session->_players[0].country = kHostCountry;
    session->_players[0].present = 1;
    session->_players[1].id = 2;
    session->_players[1].country = kJoinerCountry;
    session->_players[1].present = 1;
    // 1 marks a country led on this machine and 2 one led by a remote player; 0, used further
    // down, leaves it to the computer.
    gCountryControl[kHostCountry] = 1;
    gCountryControl[kJoinerCountry] = 2;
  }
  void TearDown() override {
    CNetwork::ShutDown();
    std::memset(gCountryControl, 0, sizeof gCountryControl);
    EventTest::TearDown();
  }
  CDirectPlay* session = nullptr;
};

}  // namespace

TEST_F(Requester, EveryDeliveredRequestNamesItsCountry) {
  CVXGenericEvent request(_CVXEVT_REQUEST_DISBAND_UNIT_, BASIC_SERVER);
  struct Case {
    const char* what;
    unsigned long from;
    int expected;
  };
  // Only fromPlayer changes between the cases. Id 2 is found in slot 1 and gives country 7. Id 9
  // is in no slot. Id 1 is in slot 0, yet its country is led here, so it cannot count as a remote
  // player's.
  const Case cases[] = {
      {"made on this machine", 0, REQUESTER_THIS_MACHINE},
      {"the joiner's", 2, kJoinerCountry},
      {"a player the table does not hold", 9, -1},
      {"the host's player seen as a remote one", 1, -1},
  };
  for (const Case& c : cases) {
    request.fromPlayer = c.from;
    EXPECT_EQ(RequesterCountry(&request), c.expected) << c.what;
  }
  session->_players[1].dropped = 1;
  request.fromPlayer = 2;
  EXPECT_EQ(RequesterCountry(&request), -1) << "a dropped player asks for nothing";
  // Each condition is put back before the next is tried, so every -1 has a single cause.
  session->_players[1].dropped = 0;
  gCountryControl[kJoinerCountry] = 0;
  EXPECT_EQ(RequesterCountry(&request), -1) << "a country the computer leads here";
  session->_session = false;
  gCountryControl[kJoinerCountry] = 2;
  EXPECT_EQ(RequesterCountry(&request), -1) << "no session, no remote player";
}

TEST_F(Requester, TheHostsServersAdmitTheOwnerAndTheHostAlone) {
  // CVXServer reaches the network layer through this global function pointer. It outlives the test
  // and is therefore set back to null at the end.
  gWorldLinks.RequesterCountry = &RequesterCountry;
  gpEventNetwork = session;
  CVXGenericEvent request(_CVXEVT_REQUEST_DISBAND_UNIT_, BASIC_SERVER);
  // Id 2 resolves to country 7: it passes as the owner of 7, fails for 9, and passes
  // RequestedByEither because one of the two countries matches.
  request.fromPlayer = 2;
  EXPECT_TRUE(CVXServer::RequestedByOwner(&request, kJoinerCountry));
  EXPECT_FALSE(CVXServer::RequestedByOwner(&request, kOtherCountry)) << "another's object";
  EXPECT_TRUE(CVXServer::RequestedByEither(&request, kOtherCountry, kJoinerCountry));
  request.fromPlayer = 0;
  EXPECT_TRUE(CVXServer::RequestedByOwner(&request, kOtherCountry)) << "the host's own decision";
  // No slot holds id 31, so the lookup gives -1, which must not be mistaken for the host's own
  // request.
  request.fromPlayer = 31;
  EXPECT_FALSE(CVXServer::RequestedByOwner(&request, kOtherCountry)) << "an unknown sender";
  gWorldLinks.RequesterCountry = nullptr;
}

// A joiner over a real connection: what it asks for its own country arrives tagged with it;
// what it asks for another country, or chooses in another player's name, never arrives.
TEST_F(Requester, AJoinerThatLiesAboutItsCountryIsRefused) {
  // Drops the fixture's object; this test uses two real sessions on the stack, and pDP stays null
  // until the host is put there near the end.
  CNetwork::ShutDown();
  // Must come before Host, since the joiner connects to the port held in gServerPort.
  sessiontest::UseFreeSessionPorts();
  CDirectPlay host, joiner;
  gpEventNetwork = &host;
  ASSERT_TRUE(host.Host("host", nullptr));
  uint32_t loopback = htonl(0x7F000001);
  ASSERT_TRUE(joiner.AddSessionAt(loopback, Kestrel::gServerPort));
  // Starts at a value other than 0, the result expected of a successful Join.
  std::atomic<int> joined{-5};
  std::atomic<bool> done{false};
  // Join waits for the host's answers, so it runs on its own thread while this one keeps the host
  // ticking. The result is stored before done is raised, so the loop below cannot end without it.
  std::thread worker([&] {
    joined = joiner.Join("joiner", 0);
    done = true;
  });
  while (!done) {
    host.ReceiveTick();
    Kestrel::giveOSTime(2);
  }
  worker.join();
  ASSERT_EQ(joined.load(), 0);
  // The host's page empties the table of the open session and fills it from the platform.
  host.ClearPlayers();
  host.EnumPlayer(nullptr);
  gEventScheduler.EmptyExternalList();  // the announcements go to the joiner
  // The queue has to be empty here: the loop below stops at the first queued event, and that event
  // is then taken for the joiner's request.
  gEventScheduler.Erase();
  ASSERT_EQ(host._playerCount, 2);
  host._players[0].country = kHostCountry;
  host._players[1].country = kJoinerCountry;
  // Both machines number the players alike: the host's first, the joiner's second.
  ASSERT_EQ(host._players[1].id, joiner._localId);

  auto send = [&](CVXEvent& event) {
    CVXNetEvent copy;
    copy.ConvertFrom(&event);
    ASSERT_EQ(SendNetEvent(joiner, &copy), 1);
  };
  CVXGetTechEvent honest(_CVXEVT_GET_TECH_, DIPLOMACY_SERVER);
  honest.GetBlock()->technology = CVXID(ID_CREATOR_BASE + 1, 7);
  // otherCountry is the country that asks. The honest event names the joiner's own, 7; the lie
  // swaps the two fields and asks as 9.
  honest.GetBlock()->otherCountry = kJoinerCountry;
  honest.GetBlock()->value = kOtherCountry;
  CVXGetTechEvent lie(_CVXEVT_GET_TECH_, DIPLOMACY_SERVER);
  lie.GetBlock()->technology = CVXID(ID_CREATOR_BASE + 1, 7);
  lie.GetBlock()->otherCountry = kOtherCountry;
  lie.GetBlock()->value = kJoinerCountry;
  CVXSetCountryEvent impostor(APPMSG_COUNTRY, ALLID);
  // Carries the host's player id although the joiner sends it, so it would choose a country in the
  // host's name.
  impostor.GetBlock()->player = host._players[0].id;
  impostor.GetBlock()->country = kOtherCountry;
  // The refusals are written to stderr while the host receives, so the capture runs from before
  // the first send until the loop has ended.
  testing::internal::CaptureStderr();
  // The honest event goes last. The connection keeps the order, so once it is queued the two
  // before it have been dealt with, and an empty queue after Pop shows that they were refused.
  send(lie);
  send(impostor);
  send(honest);
  // Ends at the first queued event, or after 100 rounds with 5 ms pauses, so a lost event fails
  // the test instead of hanging it.
  for (int i = 0; i < 100 && gEventScheduler.IsQueueEmpty(); ++i) {
    joiner.ReceiveTick();
    host.Receive();
    Kestrel::giveOSTime(5);
  }
  const std::string refusals = testing::internal::GetCapturedStderr();
  std::unique_ptr<CVXEvent> arrived(gEventScheduler.Pop());
  ASSERT_NE(arrived, nullptr);
  EXPECT_EQ(arrived->GetType(), static_cast<unsigned>(_CVXEVT_GET_TECH_));
  EXPECT_EQ(static_cast<CVXGetTechEvent*>(arrived.get())->GetBlock()->otherCountry,
            static_cast<uint32_t>(kJoinerCountry));
  // The test never sets fromPlayer on the event it sends; the id was added on the way.
  EXPECT_EQ(arrived->fromPlayer, joiner._localId);
  // RequesterCountry looks the sender up in the session at pDP, so the host's table is put there
  // for the call. It is removed again because the fixture's ShutDown must not find a stack object.
  CNetwork::pDP = &host;
  EXPECT_EQ(RequesterCountry(arrived.get()), kJoinerCountry);
  CNetwork::pDP = nullptr;
  EXPECT_TRUE(gEventScheduler.IsQueueEmpty()) << "the lie and the impostor never arrived";
  EXPECT_NE(refusals.find("acting country"), std::string::npos) << refusals;
  EXPECT_NE(refusals.find("for itself alone"), std::string::npos) << refusals;
  gpEventNetwork = nullptr;
}
