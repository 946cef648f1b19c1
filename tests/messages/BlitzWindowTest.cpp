// The blitz window: one radio button per usable neighbour, OK sending the choice to every
// selected unit through the interface's routing, the pause alone, and closing without units.
#include <gtest/gtest.h>

#include "graphics/GenericButton.h"
#include "graphics/NewRadioButton.h"
#include "map/Province.h"
#include "messages/BlitzWindow.h"
#include "session/Scheduler.h"
#include "tests/messages/MessagesFixture.h"

namespace {

struct Selection {
  static inline std::vector<CVXID> units;
  static inline CBlitzWindow* closed = nullptr;
};

class BlitzTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    CGameMapProvince::AllocateProvinces();
    // Province 10: three neighbours, of which the first two are usable.
    const Adjacent records[3] = {{11, 0, 0}, {12, 0, 0}, {13, 0, 0}};
    CProvince::GetProvince(10)->SetNeighbors(records, 3, 2);
    Selection::units = {CVXID(40, 1), CVXID(40, 2)};
    Selection::closed = nullptr;
    gMessagesLinks.SelectedUnits = [](CVXID* ids, int max) {
      int n = 0;
      for (const CVXID& id : Selection::units)
        if (n < max) ids[n++] = id;
      return static_cast<int>(Selection::units.size());
    };
    gMessagesLinks.BlitzWindowClosed = [](CBlitzWindow* w) { Selection::closed = w; };
    gEventScheduler.Erase();
  }
  void TearDown() override {
    gEventScheduler.Erase();
    CGameMapProvince::FreeProvinces();
    MessagesTest::TearDown();
  }
};

TEST_F(BlitzTest, OkSendsTheChosenNeighbourToEverySelectedUnit) {
  auto* window = new CBlitzWindow(10);
  EXPECT_EQ(window->GetNeighbours(), (std::vector<int>{11, 12}));
  EXPECT_EQ(window->GetRadio()->GetSelected(), 11);
  EXPECT_EQ(pause, 1);
  EXPECT_EQ(window->GetWidth(), 320);
  CWindow::ClearSBuffer();
  window->Draw(DRAW_NORMAL);
  // OK centred at y 148.
  CVXGenericButton* ok = window->GetOK();
  EXPECT_EQ(ok->GetX() - window->GetX() + ok->GetWidth() / 2, 160);
  EXPECT_EQ(ok->GetY() - window->GetY(), 148);
  // The second neighbour's radio button, 18 below the first at (10, 30).
  const int x = window->GetX() + 12, y = window->GetY() + 30 + 18 + 2;
  Click(x, y);
  EXPECT_EQ(window->GetRadio()->GetSelected(), 12);
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(Selection::closed, window);
  EXPECT_EQ(pause, 0);
  ASSERT_EQ(gEventScheduler.GetSize(), 2);
  std::vector<std::pair<uint32_t, int>> sent;
  for (int i = 0; i < 2; ++i) {
    CVXEvent* event = gEventScheduler.Pop();
    EXPECT_EQ(event->GetType(), unsigned(_CVXEVT_UNIT_SET_BLITZ_DEST_));
    EXPECT_EQ(event->sendToNet, 1);
    sent.emplace_back(event->GetReceiver().number,
                      static_cast<CVXIntEvent*>(event)->GetBlock()->value);
    delete event;
  }
  EXPECT_EQ(sent, (std::vector<std::pair<uint32_t, int>>{{1, 12}, {2, 12}}));
}

TEST_F(BlitzTest, AnEmptySelectionClosesWithoutOrdersAndSessionsDoNotPause) {
  players = 2;
  auto* window = new CBlitzWindow(10);
  EXPECT_EQ(pause, 0);
  Selection::units.clear();
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(Selection::closed, window);
  EXPECT_TRUE(gEventScheduler.IsEmpty());
}

}  // namespace
