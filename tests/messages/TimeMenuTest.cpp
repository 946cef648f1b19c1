// The timed-attack window: its date kept from one window to the next and cleared with the game,
// and an empty selection closing it.
#include <gtest/gtest.h>

#include "messages/TimeMenu.h"
#include "session/Game.h"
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
    gMessagesLinks.SelectedUnits = [](CVXID*, int) { return selected; };
  }
  void TearDown() override {
    CTimeMenu::ClearLastDate();
    MessagesTest::TearDown();
  }
  static inline int selected = 0;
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
  // A selection whose units are gone is empty too.
  selected = 2;
  EXPECT_EQ(menu.Update(inputtest::Key(13).get()), 1);
  selected = 0;
  EXPECT_EQ(menu.GetWorstCost(), 0);
}

}  // namespace
