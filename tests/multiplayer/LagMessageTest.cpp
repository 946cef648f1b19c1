// The lag window on the host: who is listed as lagging, its size, the drop button that waits,
// dropping by ids, the player-drop save's name, and a window made inert by a changed session.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/GenericButton.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/LagMessage.h"
#include "multiplayer/Network.h"
#include "session/EventClasses.h"
#include "tests/messages/MessagesFixture.h"

namespace {

class LagTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    gpFontDB->Add("gfx\\fonts\\eurostilecond14.bmp", &font);
    CNetwork::CreateDirectPlay();
    session = CNetwork::pDP;
    gpEventNetwork = nullptr;
    session->_session = true;
    session->_host = true;
    session->_localSlot = 0;
  }
  void TearDown() override {
    gpLagMessage = nullptr;
    ui->GetWindowList().RemoveAll();
    CNetwork::ShutDown();
    MessagesTest::TearDown();
  }
  // The host in slot 0, then players with the given lag counters.
  void Seat(std::initializer_list<int> lags) {
    // Ids are 10 plus the slot and countries the slot plus 1, so the first lag given belongs to
    // slot 1, id 11. The loop over the single 0 seats the host, which makes one player more than
    // the lags given.
    int slot = 0;
    for (int lag : {0}) session->_players[slot++].lag = lag;
    for (int lag : lags) session->_players[slot++].lag = lag;
    for (int i = 0; i < slot; ++i) {
      session->_players[i].id = static_cast<uint32_t>(10 + i);
      session->_players[i].country = i + 1;
    }
    session->_playerCount = slot;
    session->_localId = 10;
  }
  // The caller deletes the window. _shown is set by hand here, as ShowLagWindow would otherwise do
  // it.
  CLagMessage* Build() {
    auto* window = new CLagMessage;
    window->Init();
    window->_shown = true;
    return window;
  }
  CDirectPlay* session = nullptr;
};

}  // namespace

TEST_F(LagTest, ListsPlayersAboveNineHundredNinetyNine) {
  Seat({500, 1000, 20000});
  CLagMessage* window = Build();
  EXPECT_EQ(window->_laggingCount, 2);
  EXPECT_EQ(window->_list->GetSize(), 2);
  // 16 x 4 + 106 = 170 by 300 asked for; a window is made of whole 16-pixel frame tiles.
  EXPECT_EQ(window->GetHeight(), 170 / 16 * 16);
  // The whole-number division drops the rest: 18 tiles make a width of 288, and 10 tiles a height
  // of 160.
  EXPECT_EQ(window->GetWidth(), 300 / 16 * 16);
  // The list follows the order of the slots. Id 11 with its lag of 500 is passed over, so id 12
  // comes first.
  EXPECT_EQ(window->_lagging[0].id, 12u);
  EXPECT_EQ(window->_lagging[1].id, 13u);
  EXPECT_EQ(Front<CLagMessage>(), window) << "in front of the interface's windows";
  // Holds when there is no clock at all as well as when there is one that stands still.
  EXPECT_FALSE(gpTimer && gpTimer->IsRunning());
  delete window;
}

TEST_F(LagTest, TheBoundaryTheLocalPlayerAndTheDroppedAreNotListed) {
  Seat({999, 1000, 5000});
  session->_players[0].lag = 50000;  // the host's own slot
  session->_players[3].dropped = 1;
  CLagMessage window;
  window.GetLaggingPlayers();
  ASSERT_EQ(window._laggingCount, 1);
  EXPECT_EQ(window._lagging[0].id, 12u) << "1000 is listed, 999 is not";
  // Asking has a side effect: each yes raises _laggingCount. The list was counted as 1, this call
  // makes it 2, and the three answers of no below leave it there.
  EXPECT_TRUE(window.IsPlayerLagging(session->_players[2]));
  EXPECT_FALSE(window.IsPlayerLagging(session->_players[1]));
  EXPECT_FALSE(window.IsPlayerLagging(session->_players[0]));
  EXPECT_FALSE(window.IsPlayerLagging(session->_players[3]));
  EXPECT_EQ(window._laggingCount, 2) << "one more counted, nothing copied";
}

TEST_F(LagTest, TheDropButtonWaitsForNineHundredNinetyTicks) {
  Seat({2000});
  CLagMessage* window = Build();
  EXPECT_TRUE(window->_dropButton->IsDisabled());
  // The ticks of separate updates add up: 989 leaves the button waiting, and one more makes the
  // 990 it needs.
  CVXAnimTickEvent ticks(989);
  window->Update(&ticks);
  EXPECT_TRUE(window->_dropButton->IsDisabled()) << "989 ticks are not enough";
  CVXAnimTickEvent one(1);
  window->Update(&one);
  EXPECT_FALSE(window->_dropButton->IsDisabled());
  delete window;
}

TEST_F(LagTest, DroppingMarksThePlayersFoundByTheirIds) {
  Seat({3000, 100, 4000});
  CLagMessage* window = Build();
  ASSERT_EQ(window->_laggingCount, 2);
  // The window holds copies of the players, so each id is looked up in the session's table: 11 and
  // 13 are slots 1 and 3. The reset then clears the counters of those two only, and slot 2 keeps
  // its 100.
  window->DropLaggingPlayers();
  window->ResetLaggingPlayers();
  EXPECT_EQ(session->_players[1].dropped, 1);
  EXPECT_EQ(session->_players[3].dropped, 1);
  EXPECT_EQ(session->_players[2].dropped, 0);
  EXPECT_EQ(session->_players[0].dropped, 0) << "the host's own slot";
  EXPECT_EQ(session->_players[1].lag, 0);
  EXPECT_EQ(session->_players[3].lag, 0);
  EXPECT_EQ(session->_players[2].lag, 100);
  delete window;
}

TEST_F(LagTest, AChangedSessionMakesTheWindowInert) {
  Seat({3000});
  CLagMessage* window = Build();
  // Only the count changes; slot 1 keeps its data. The window was built for two players, notices
  // the difference at its next event, clears the counter even beyond the new count and asks to be
  // deleted.
  session->_playerCount = 1;
  CVXGenericEvent any(_CVXEVT_TIMER_TICK_LOOP_, ALLID);
  EXPECT_EQ(window->Update(&any), UPDATE_DELETE_ME);
  EXPECT_EQ(session->_players[1].lag, 0) << "its events only clear the counters";
  delete window;
}

TEST_F(LagTest, TheMainLoopKeepsTheWindowWhileLagIsReported) {
  Seat({12000});
  ShowLagWindow(true);
  ASSERT_NE(gpLagMessage, nullptr);
  CLagMessage* window = gpLagMessage;
  EXPECT_TRUE(window->_shown);
  ShowLagWindow(true);
  EXPECT_EQ(gpLagMessage, window) << "one window while lag lasts";
  // Hiding lets go of the global pointer but does not delete the window, so the pointer kept above
  // is still good and the test deletes it.
  ShowLagWindow(false);
  EXPECT_EQ(gpLagMessage, nullptr);
  EXPECT_FALSE(window->_shown);
  delete window;
}

TEST(PlayerDrop, TheSaveIsNamedAfterTheYear) {
  char name[64];
  PlayerDropFileName(1941, name, sizeof name);
  EXPECT_STREQ(name, "scenarios\\save games\\playerdrop1941.vxg");
}
