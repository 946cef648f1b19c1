// The historical event window: the paper height by contents, the one action's effects in place of
// the hint, the buttons from the bottom up with Return on a lone one, the choice sent once, and
// clicks and keys kept from what lies behind while it waits.
#include <gtest/gtest.h>

#include "WindowsCompat/TextCopy.h"
#include "country/Country.h"
#include "graphics/GenericButton.h"
#include "graphics/SpriteList.h"
#include "history/GameEvent.h"
#include "messages/EventWindow.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "tests/messages/MessagesFixture.h"
#include "tools/datagen/EventWindowPictures.h"

extern CVXObjectList* gpGameQ;

namespace {

class EventWindowTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteEventWindowPictures(".", error)) << error;
    gpFontDB->Add("gfx\\fonts\\eurostilecond14.bmp", &font);
    gpFontDB->Add("gfx\\fonts\\eurostilecond20bold.bmp", &font);
    Put("EE_DISSENT", "Dissent +%d");
    Put("EE_MONEY", "Money %.0f");
    Kestrel::CopyText(event.m_Title, "A crisis");
    Kestrel::CopyText(event.m_Description, "Something happened.");
    Kestrel::CopyText(event.m_Picture, "event");
    // The local player's country (18), which a button makes the event's acting country.
    gpGameQ = &countries;
    gCountryControl[18] = CONTROL_REMOTE;
    CVXCountry::ConstructCountry(18);
  }
  void TearDown() override {
    gEventScheduler.Erase();
    while (!countries.IsEmpty()) countries.Delete(countries.Head().Get());
    CVXCountry::InitCountryArray();
    gCountryControl[18] = CONTROL_COMPUTER;
    gpGameQ = nullptr;
    MessagesTest::TearDown();
  }

  void Command(int action, VXCommandType type, float value) {
    event.m_Actions[action].AddTail(new CVXCommand(type, 0, value));
  }

  // The choice the window sent to every machine: action * 1000 + country, or -1 for none.
  static int Chosen() {
    CVXEvent* sent = gEventScheduler.Peek();
    if (sent == nullptr || sent->GetType() != _CVXEVT_SET_EVENTSELECTION_) return -1;
    const CVXGameEventEventData* block = static_cast<CVXGameEventEvent*>(sent)->GetBlock();
    return block->seed * 1000 + static_cast<int>(block->country.number);
  }

  CVXGameEvent event;
  CVXObjectList countries;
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
  Command(0, CMD_DISSENT, 5.0f);
  Command(0, CMD_MONEY, -100.0f);
  event.m_Actions[0].SetName("So be it");
  auto* window = new CEventWindow(&event);
  window->Init();
  EXPECT_EQ(window->GetWidth(), 400);
  EXPECT_EQ(window->GetHeight(), window->GetPaper());
  EXPECT_STREQ(window->GetButtonRollover(0), "Dissent +5\nMoney -100\n");
  EXPECT_STREQ(window->GetButtonRollover(4), "");
  ASSERT_EQ(window->GetButtons()->GetSize(), 1);
  auto* button = static_cast<CVXGenericButton*>(window->GetButtons()->Head().Get());
  EXPECT_EQ(button->GetY(), window->GetPaper() - 31);
  EXPECT_EQ(button->GetX() + button->GetWidth() / 2, 200);
  EXPECT_STREQ(button->GetName(), "So be it");
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(Chosen(), 18);
  EXPECT_EQ(event.m_pCurrentCountry, CVXCountry::Get(18));
}

TEST_F(EventWindowTest, ButtonsStandFromTheBottomUpAndClicksStayWithTheSheet) {
  for (int a = 0; a < 3; ++a) {
    Command(a, CMD_DISSENT, 1.0f);
    event.m_Actions[a].SetName(("Answer " + std::to_string(a)).c_str());
  }
  auto* window = new CEventWindow(&event);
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
  EXPECT_EQ(Chosen(), -1);
  EXPECT_EQ(window->Update(
                inputtest::Mouse(_CVXEVT_MOUSELBUP_, window->GetX() + 5, window->GetY() + 5).get()),
            3);
  ui->GetWindowList().Remove(window);
  delete window;
}

}  // namespace
