// The historical event window: the paper height by contents, the one action's effects in place of
// the hint, the buttons from the bottom up with Return on a lone one, the choice sent once, and
// clicks and keys kept from what lies behind while it waits.
#include <gtest/gtest.h>

#include "graphics/GenericButton.h"
#include "graphics/SpriteList.h"
#include "messages/EventWindow.h"
#include "tests/messages/MessagesFixture.h"
#include "tools/datagen/EventWindowPictures.h"

namespace {

class EventWindowTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteEventWindowPictures(".", error)) << error;
    gpFontDB->Add("gfx\\fonts\\eurostilecond14.bmp", &font);
    gpFontDB->Add("gfx\\fonts\\eurostilecond20bold.bmp", &font);
    facts = SEventFacts{};
    facts.title = "A crisis";
    facts.description = "Something happened.";
    facts.picture = "event";
    chosen.clear();
    gMessagesLinks.EventFacts = [](const CVXGameEvent*, SEventFacts& out) {
      out = facts;
      return true;
    };
    gMessagesLinks.SelectEventAction = [](CVXGameEvent*, int action, int country) {
      chosen.push_back(action * 1000 + country);
    };
  }
  static inline SEventFacts facts;
  static inline std::vector<int> chosen;
};

TEST_F(EventWindowTest, PaperHeightsFollowTheTable) {
  const struct {
    int contents, paper;
  } cases[] = {{48, 64},   {63, 64},   {64, 96},   {96, 96},   {112, 128},
               {128, 128}, {336, 368}, {532, 532}, {544, 620}, {800, 620}};
  for (const auto& c : cases)
    EXPECT_EQ(CEventWindow::PaperHeight(c.contents), c.paper) << c.contents;
}

TEST_F(EventWindowTest, OneActionShowsItsEffectsAndReturnChoosesIt) {
  facts.commands[0] = 2;
  facts.buttons[0] = "So be it";
  facts.effects[0] = "Dissent +5\nMoney -100\n";
  auto* window = new CEventWindow(nullptr);
  window->Init();
  EXPECT_EQ(window->GetWidth(), 400);
  EXPECT_EQ(window->GetHeight(), window->GetPaper());
  EXPECT_STREQ(window->GetButtonRollover(0), "Dissent +5\nMoney -100\n");
  EXPECT_STREQ(window->GetButtonRollover(4), "");
  ASSERT_EQ(window->GetButtons()->GetSize(), 1);
  auto* button = static_cast<CVXGenericButton*>(window->GetButtons()->Head().Get());
  EXPECT_EQ(button->GetY(), window->GetPaper() - 31);
  EXPECT_EQ(button->GetX() + button->GetWidth() / 2, 200);
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(chosen, std::vector<int>{18});
}

TEST_F(EventWindowTest, ButtonsStandFromTheBottomUpAndClicksStayWithTheSheet) {
  for (int a = 0; a < 3; ++a) {
    facts.commands[a] = 1;
    facts.buttons[a] = "Answer " + std::to_string(a);
  }
  auto* window = new CEventWindow(nullptr);
  window->Init();
  ASSERT_EQ(window->GetButtons()->GetSize(), 3);
  // C first at the bottom, then B and A above it.
  int previous = 1 << 30, expected = 2;
  for (auto it = window->GetButtons()->Head(); !it.IsNone(); it = it.Next(), --expected) {
    auto* button = static_cast<CVXGenericButton*>(it.Get());
    EXPECT_EQ(button->GetNumber(), expected);
    EXPECT_LT(button->GetY(), previous);
    previous = button->GetY();
  }
  // No Return on several buttons; a click on the paper is kept from the map.
  EXPECT_EQ(window->Update(inputtest::Key(13).get()), 3);
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(window->Update(
                inputtest::Mouse(_CVXEVT_MOUSELBUP_, window->GetX() + 5, window->GetY() + 5).get()),
            3);
  ui->GetWindowList().Remove(window);
  delete window;
}

}  // namespace
