// The network facade: the host's lag accounting, the keep-alive that clears it, the names of
// the players of countries and the one session object it creates.
#include <gtest/gtest.h>

#include <cstring>

#include "../session/EventFixture.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "session/Settings.h"

namespace {

// The session object and gCountryControl are global, so both are set up afresh before each test
// and cleared after it.
class Facade : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    CNetwork::CreateDirectPlay();
    session = CNetwork::pDP;
    std::memset(gCountryControl, 0, sizeof gCountryControl);
  }
  void TearDown() override {
    CNetwork::ShutDown();
    std::memset(gCountryControl, 0, sizeof gCountryControl);
    EventTest::TearDown();
  }
  // Players in slots 0 to n-1 with the given names and countries; this machine in slot 0.
  void Seat(std::initializer_list<std::pair<const char*, int>> players) {
    int slot = 0;
    for (const auto& [name, country] : players) {
      DPPLAYER& player = session->_players[slot];
      // Ids start at 1 while slots start at 0: slot 0 has id 1, the same as _localId below.
      player.id = static_cast<uint32_t>(slot + 1);
      // The table's name is a heap array, so the old one is freed before a new one, with room for
      // the terminator, replaces it.
      delete[] player.name.lpszShortNameA;
      player.name.lpszShortNameA = new char[std::strlen(name) + 1];
      std::strcpy(player.name.lpszShortNameA, name);
      player.country = country;
      player.present = 1;
      ++slot;
    }
    session->_playerCount = slot;
    session->_localSlot = 0;
    session->_localId = 1;
  }
  // Borrowed from CNetwork::pDP. After a ShutDown it is stale and must be taken again.
  CDirectPlay* session = nullptr;
};

}  // namespace

TEST_F(Facade, CheckLagCountsEveryOtherSlotThatIsNotDropped) {
  Seat({{"host", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
  session->_players[3].dropped = 1;
  // The two arguments are times; their difference, 110 - 100 = 10, is added to each counted slot.
  EXPECT_FALSE(CNetwork::CheckLag(100, 110));
  EXPECT_EQ(session->_players[0].lag, 0) << "the host's own slot";
  EXPECT_EQ(session->_players[1].lag, 10);
  EXPECT_EQ(session->_players[2].lag, 10);
  EXPECT_EQ(session->_players[3].lag, 0) << "a dropped slot";
}

TEST_F(Facade, CheckLagReportsAboveNineThousandNineHundredNinetyNine) {
  Seat({{"host", 1}, {"b", 2}, {"c", 3}});
  // 9989 + 10 gives 9999, still allowed; one more gives 10000 and is reported. Slot 2 collects 10
  // + 1 = 11 over the same two calls.
  session->_players[1].lag = 9989;
  session->_players[2].lag = 0;
  EXPECT_FALSE(CNetwork::CheckLag(0, 10)) << "9999 is not lag yet";
  EXPECT_EQ(session->_players[1].lag, 9999);
  EXPECT_TRUE(CNetwork::CheckLag(0, 1));
  EXPECT_EQ(session->_players[1].lag, 10000);
  EXPECT_EQ(session->_players[2].lag, 11) << "every slot is counted, not only up to the first";
  // With no players there is no slot to count, so even a step of 50000 reports nothing.
  session->_playerCount = 0;
  EXPECT_FALSE(CNetwork::CheckLag(0, 50000));
}

TEST_F(Facade, APingClearsTheSlotsCounterOnly) {
  Seat({{"host", 1}, {"b", 2}, {"c", 3}});
  // Fills the whole table, not only the three seated slots, so that slot 3 has a value that a ping
  // out of range could wrongly clear.
  for (DPPLAYER& player : session->_players) player.lag = 500;
  // The argument is a slot index, not a player id: 1 is "b", whose id is 2. Indexes below 0 or
  // from the player count upwards change nothing.
  CNetwork::HandlePing(1);
  EXPECT_EQ(session->_players[1].lag, 0);
  EXPECT_EQ(session->_players[2].lag, 500);
  CNetwork::HandlePing(-1);
  CNetwork::HandlePing(3);  // the player count
  EXPECT_EQ(session->_players[0].lag, 500);
  EXPECT_EQ(session->_players[3].lag, 500);
}

TEST_F(Facade, ThePlayerOfACountry) {
  Seat({{"host", 7}, {"first", 9}, {"second", 9}});
  session->_session = true;
  EXPECT_STREQ(CNetwork::GetPlayerName(9), "second") << "the later slot wins";
  EXPECT_STREQ(CNetwork::GetPlayerName(7), "host");
  EXPECT_STREQ(CNetwork::GetPlayerName(12), "");
  session->_session = false;
  CSettings settings;
  std::strcpy(settings.Record().playerName, "Solo");
  // Points at a local object, so it is set back to null before the test returns.
  gpSettings = &settings;
  // The value 1 marks a country led on this machine, which is what lets the name from the settings
  // answer for country 12.
  gCountryControl[12] = 1;
  EXPECT_STREQ(CNetwork::GetPlayerName(12), "Solo");
  EXPECT_STREQ(CNetwork::GetPlayerName(9), "") << "outside a session only the local country";
  gpSettings = nullptr;
}

TEST_F(Facade, OneSessionObjectOnlyTheDirectMethodMakes) {
  CDirectPlay* first = CNetwork::pDP;
  EXPECT_TRUE(CNetwork::CreateDirectPlay());
  EXPECT_EQ(CNetwork::pDP, first) << "made again while it exists changes nothing";
  EXPECT_EQ(gpEventNetwork, first);
  CNetwork::ShutDown();
  EXPECT_EQ(gpEventNetwork, nullptr);
  // Create returns true for this method although it makes no session object, so callers cannot
  // take the result as proof that pDP is set.
  EXPECT_TRUE(CNetwork::Create(static_cast<NetworkMethod>(3)));
  EXPECT_EQ(CNetwork::pDP, nullptr);
  // Without the object the four safe forwarders answer nothing.
  EXPECT_FALSE(CNetwork::ConnectSP(1, 0x10001, nullptr));
  EXPECT_FALSE(CNetwork::GetServiceProviders());
  CNetwork::ClearPlayers();
  CNetwork::CreateDirectPlay();
  // The object the fixture made ended with the ShutDown above, so the pointer is renewed.
  session = CNetwork::pDP;
}
