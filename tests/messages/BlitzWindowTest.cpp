// The blitz window: one radio button per usable neighbour, OK sending the choice to every
// selected unit through the interface's routing, the pause alone, and closing without units.
#include <gtest/gtest.h>

#include "graphics/GenericButton.h"
#include "graphics/NewRadioButton.h"
#include "map/Province.h"
#include "messages/BlitzWindow.h"
#include "military/LandUnit.h"
#include "military/UnitList.h"
#include "session/Scheduler.h"
#include "tests/messages/MessagesFixture.h"

namespace {

class BlitzTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    // Province 10: three neighbours, of which the first two are usable.
    const Adjacent records[3] = {{11, 0, 0}, {12, 0, 0}, {13, 0, 0}};
    CProvince::GetProvince(10)->SetNeighbors(records, 3, 2);
    // The player's selection: two units.
    for (CVXLandUnit& unit : units) {
      unit.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
      (*player)->GetSelection()->SelectUnit(&unit);
    }
    gEventScheduler.Erase();
  }
  void TearDown() override {
    gEventScheduler.Erase();
    (*player)->GetSelection()->DeSelectAll();
    MessagesTest::TearDown();
  }
  // The player's own window, which it forgets when the window closes: opening another one then
  // deletes nothing twice.
  CBlitzWindow* Open() {
    (*player)->InitBlitzWindow(10);
    return Front<CBlitzWindow>();
  }

  CVXLandUnit units[2];
};

TEST_F(BlitzTest, OkSendsTheChosenNeighbourToEverySelectedUnit) {
  CBlitzWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetNeighbours(), (std::vector<int>{11, 12}));
  EXPECT_EQ(window->GetRadio()->GetSelected(), 11);
  EXPECT_EQ(Pause(), 1);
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
  EXPECT_EQ(Front<CBlitzWindow>(), nullptr);
  EXPECT_EQ(Pause(), 0);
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
  EXPECT_EQ(sent, (std::vector<std::pair<uint32_t, int>>{{units[0].GetID().number, 12},
                                                         {units[1].GetID().number, 12}}));
  EXPECT_NE(Open(), nullptr) << "the player forgot the closed window";
}

TEST_F(BlitzTest, AnEmptySelectionClosesWithoutOrdersAndSessionsDoNotPause) {
  players = 2;
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Pause(), 0);
  (*player)->GetSelection()->DeSelectAll();
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(Front<CBlitzWindow>(), nullptr);
  EXPECT_TRUE(gEventScheduler.IsEmpty());
  EXPECT_NE(Open(), nullptr) << "the player forgot the closed window";
}

}  // namespace
