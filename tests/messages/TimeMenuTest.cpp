// The timed-attack window: its date kept from one window to the next and cleared with the game,
// an empty selection closing it, and the player's one window at a time.
#include <gtest/gtest.h>

#include "messages/TimeMenu.h"
#include "military/LandUnit.h"
#include "military/UnitList.h"
#include "military/UnitServer.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/timer.h"
#include "tests/messages/MessagesFixture.h"

namespace {

class TimeMenuTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    CTimeMenu::ClearLastDate();
    CDate start{};
    start.year = 1938;
    start.month = 2;
    start.hour = 9;
    gpTimer->SetDate(start);
  }
  void TearDown() override {
    (*player)->GetSelection()->DeSelectAll();
    CTimeMenu::ClearLastDate();
    MessagesTest::TearDown();
  }
};

TEST_F(TimeMenuTest, TheDateStartsTodayAndOutlivesTheWindow) {
  const CDate today = CVXGame::GetCurrentDate();
  {
    CTimeMenu menu(5);
    EXPECT_EQ(CTimeMenu::_LastDate.GetHours(), today.GetHours());
    EXPECT_EQ(menu.GetChosenMission(), 0);  // nothing fits an empty selection
    EXPECT_GE(menu.GetY(), CTimeMenu::kTopBar);
    CTimeMenu::_LastDate.AddDays(3);
  }
  CTimeMenu second(5);
  EXPECT_EQ(CTimeMenu::_LastDate.GetHours(), today.GetHours() + 3 * 24);
  // A game's end clears it.
  CTimeMenu::ClearLastDate();
  EXPECT_EQ(CTimeMenu::_LastDate.year, 0);
}

TEST_F(TimeMenuTest, AnEmptySelectionClosesTheWindowWithoutOrders) {
  CTimeMenu menu(5);
  menu.Draw(DRAW_NORMAL);
  EXPECT_EQ(menu.Update(inputtest::Key(13).get()), 1);
  // A selection whose units are gone (never registered under an id here) is empty too.
  CVXLandUnit first, second;
  (*player)->GetSelection()->SelectUnit(&first);
  (*player)->GetSelection()->SelectUnit(&second);
  EXPECT_EQ(menu.Update(inputtest::Key(13).get()), 1);
  (*player)->GetSelection()->DeSelectAll();
  EXPECT_EQ(menu.GetWorstCost(), 0);
}

// The movement hours come from the unit server, which exists while a game runs.
TEST_F(TimeMenuTest, TheWorstCostAsksTheUnitServerWhileAGameRuns) {
  CVXLandUnit army;
  army.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  army.SetLocation(12);
  (*player)->GetSelection()->SelectUnit(&army);
  CTimeMenu menu(33);
  ASSERT_NE(menu.GetChosenMission(), 3) << "no redeployment chosen";
  EXPECT_EQ(menu.GetWorstCost(), 0) << "no game, no server";
  gGlobal.m_pUnitServer = new CVXUnitServer;
  EXPECT_GE(menu.GetWorstCost(), 1) << "at least an hour";
  delete gGlobal.m_pUnitServer;
  gGlobal.m_pUnitServer = nullptr;
  (*player)->GetSelection()->DeSelectAll();
}

TEST_F(TimeMenuTest, ThePlayerHasOneWindowAtATime) {
  EXPECT_FALSE(CTimeMenu::IsOpen());
  CTimeMenu::Open(5);
  ASSERT_TRUE(CTimeMenu::IsOpen());
  CTimeMenu* first = Front<CTimeMenu>();
  ASSERT_NE(first, nullptr);
  CTimeMenu::Open(6);
  EXPECT_EQ(Front<CTimeMenu>(), first);
  EXPECT_EQ(Windows(), 1);
  CTimeMenu::Close();
  EXPECT_FALSE(CTimeMenu::IsOpen());
  EXPECT_EQ(Front<CTimeMenu>(), nullptr);
  // A window the interface deletes is no longer the open one either.
  CTimeMenu::Open(5);
  CTimeMenu* shown = Front<CTimeMenu>();
  ASSERT_NE(shown, nullptr);
  ui->GetWindowList().Remove(shown);
  delete shown;
  EXPECT_FALSE(CTimeMenu::IsOpen());
}

}  // namespace
