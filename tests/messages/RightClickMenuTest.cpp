// The right-click menu: its size from its entries, its place under the mouse, a choice handed to
// the player, grey entries, and the end when the mouse leaves it.
#include <gtest/gtest.h>

#include "messages/RightClickMenu.h"
#include "tests/messages/MessagesFixture.h"

namespace {

using inputtest::FakeInput;

class RightClickTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    gpSettings->Record().gameSpeed = kSpeed;
  }
  // A menu as the player builds one, opened under the mouse: the game speeds 0, 1, 2 and on, the
  // second one grey.
  static CRightClickMenu* Build(int x, int y, int entries) {
    CInput::_ClippedPos.x = x;
    CInput::_ClippedPos.y = y;
    auto* menu = new CRightClickMenu;
    for (int i = 0; i < entries; ++i)
      menu->AddEntry(new CRightClickAction(RCDM_GAMESPEED, "abc", i != 1, i));
    menu->Init();
    return menu;
  }
  // The speed the player's game runs at: what a chosen entry changes.
  static constexpr int kSpeed = 5;
  static int Speed() { return gpSettings->Record().gameSpeed; }
};

TEST_F(RightClickTest, SizedByItsEntriesAndPlacedUnderTheMouse) {
  std::unique_ptr<CRightClickMenu> menu(Build(100, 120, 3));
  // Three entries of 12; "abc" is 2 + 3 + 4 = 9 wide in the block font.
  EXPECT_EQ(menu->GetListHeight(), 36);
  EXPECT_EQ(menu->GetListWidth(), 9);
  EXPECT_EQ(menu->GetWindow()->GetX(), 86);
  EXPECT_EQ(menu->GetWindow()->GetY(), 104);
  EXPECT_TRUE(ui->GetWindowList().Contains(menu->GetWindow()));
  std::unique_ptr<CRightClickMenu> tall(Build(100, 120, 50));
  EXPECT_EQ(tall->GetListHeight(), 570);
  // Near the edge it is pushed back inside the screen.
  std::unique_ptr<CRightClickMenu> edge(Build(635, 470, 3));
  EXPECT_LE(edge->GetWindow()->GetX() + edge->GetWindow()->GetWidth(), 640);
}

TEST_F(RightClickTest, ChoosingAnEntryHandsItToThePlayer) {
  std::unique_ptr<CRightClickMenu> menu(Build(100, 120, 3));
  menu->Draw(DRAW_NORMAL);
  CRightClickWindow* window = menu->GetWindow();
  // The third entry (argument 2), inside the menu.
  const int x = window->GetX() + 10 + 3, y = window->GetY() + 12 + 2 * 12 + 4;
  CInput::_ClippedPos.x = x;
  CInput::_ClippedPos.y = y;
  EXPECT_EQ(menu->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get()), 3);
  EXPECT_EQ(Speed(), 2);
  // The window has gone off the screen: the next event ends the menu.
  EXPECT_EQ(menu->Update(inputtest::Tick().get()), 1);
}

TEST_F(RightClickTest, GreyEntriesDoNothingAndLeavingEndsTheMenu) {
  std::unique_ptr<CRightClickMenu> menu(Build(100, 120, 3));
  menu->Draw(DRAW_NORMAL);
  CRightClickWindow* window = menu->GetWindow();
  const int x = window->GetX() + 10 + 3, y = window->GetY() + 12 + 12 + 4;
  CInput::_ClippedPos.x = x;
  CInput::_ClippedPos.y = y;
  menu->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
  EXPECT_EQ(Speed(), kSpeed);
  EXPECT_EQ(menu->Update(inputtest::Tick().get()), 0);
  CInput::_ClippedPos.x = window->GetX() - 5;
  EXPECT_EQ(menu->Update(inputtest::Tick().get()), 1);
  EXPECT_EQ(Speed(), kSpeed);
}

}  // namespace
