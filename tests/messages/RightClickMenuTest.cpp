// The right-click menu: its size from its entries, its place under the mouse, a choice handed to
// the player, grey entries, and the end when the mouse leaves it.
#include <gtest/gtest.h>

#include "messages/RightClickMenu.h"
#include "tests/messages/MessagesFixture.h"

namespace {

using inputtest::FakeInput;

struct Performed {
  static inline std::vector<std::pair<int, int>> commands;
};

class RightClickTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    Performed::commands.clear();
    gMessagesLinks.PerformRCMD = [](int c, int a) { Performed::commands.emplace_back(c, a); };
  }
  // A menu as the player builds one, opened under the mouse.
  static CRightClickMenu* Build(int x, int y, int entries) {
    FakeInput::x = x;
    FakeInput::y = y;
    auto* menu = new CRightClickMenu;
    for (int i = 0; i < entries; ++i)
      menu->AddEntry(
          new CRightClickAction(i % 2 ? RCDM_GAMESPEED : RCDM_LOCATEARMIES, "abc", i != 1, i));
    menu->Init();
    return menu;
  }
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
  FakeInput::x = x;
  FakeInput::y = y;
  EXPECT_EQ(menu->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get()), 3);
  EXPECT_EQ(Performed::commands, (std::vector<std::pair<int, int>>{{RCDM_LOCATEARMIES, 2}}));
  // The window has gone off the screen: the next event ends the menu.
  EXPECT_EQ(menu->Update(inputtest::Tick().get()), 1);
}

TEST_F(RightClickTest, GreyEntriesDoNothingAndLeavingEndsTheMenu) {
  std::unique_ptr<CRightClickMenu> menu(Build(100, 120, 3));
  menu->Draw(DRAW_NORMAL);
  CRightClickWindow* window = menu->GetWindow();
  const int x = window->GetX() + 10 + 3, y = window->GetY() + 12 + 12 + 4;
  FakeInput::x = x;
  FakeInput::y = y;
  menu->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
  EXPECT_TRUE(Performed::commands.empty());
  EXPECT_EQ(menu->Update(inputtest::Tick().get()), 0);
  FakeInput::x = window->GetX() - 5;
  EXPECT_EQ(menu->Update(inputtest::Tick().get()), 1);
  EXPECT_TRUE(Performed::commands.empty());
}

}  // namespace
