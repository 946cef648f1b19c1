// The paged event message window: opened for an event type, its pages of ten lines, its scroll,
// page and go-to buttons, and closing by Return through the interface's routing.
#include <gtest/gtest.h>

#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "messages/EventMessage.h"
#include "tests/messages/MessagesFixture.h"

namespace {

class EventMessageTest : public MessagesTest {
 protected:
  // Each line ends in its own newline, so the text for 11 ends with a break that must not count as
  // a twelfth line; 0 gives an empty text.
  static std::string Lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "ab\n";
    return text;
  }
  int Press(CVXBtn* button) {
    const int x = button->GetX() + button->GetWidth() / 2, y = button->GetY() + 2;
    return Click(x, y);
  }
};

TEST_F(EventMessageTest, EventTypesOpenTheWindowWithTheirTexts) {
  // The row is a reference into the table shared by all tests, so its box type is put back
  // straight after the call, before an assertion can leave the test early.
  SMessageDefine& row = CMessageHandler::_MessType[MT_CFIN];
  const uint32_t kind = row.m_BoxType;
  row.m_BoxType = BOX_EVENT;
  gMessageHandler.ShowMessage(MT_CFIN, 18, "title", "short", "long", 5);
  row.m_BoxType = kind;
  auto* window = Front<CEventMessage>();
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->GetGoto(), nullptr);
  EXPECT_EQ(gpLogHistory->GetSize(), 0);
}

TEST_F(EventMessageTest, PagesOfTenLines) {
  struct Case {
    int lines, lastPage;
  };
  // Page numbers start at 0: ten lines still fit page 0, the eleventh opens page 1, and 25 lines
  // split 10, 10 and 5 end on page 2. An empty text still has page 0.
  for (const Case& c : {Case{0, 0}, Case{10, 0}, Case{11, 1}, Case{25, 2}}) {
    auto* window = new CEventMessage("t", "s", Lines(c.lines).c_str(), 0);
    EXPECT_EQ(window->GetLastPage(), c.lastPage) << c.lines;
    // Taken out of the interface's list first, so that the list keeps no pointer to a deleted
    // window.
    ui->GetWindowList().Remove(window);
    delete window;
  }
  auto* window = new CEventMessage("t", "s", Lines(11).c_str(), 0);
  EXPECT_TRUE(window->IsClosed());
  Press(window->GetScroll());
  EXPECT_FALSE(window->IsClosed());
  EXPECT_EQ(window->GetPage(), 0);
  // Eleven lines end on page 1, so the second press must change nothing; the two presses of the
  // previous button below test the same stop at page 0.
  for (int expected : {1, 1}) {
    Press(window->GetNext());
    EXPECT_EQ(window->GetPage(), expected);
  }
  Press(window->GetPrevious());
  Press(window->GetPrevious());
  EXPECT_EQ(window->GetPage(), 0);
}

TEST_F(EventMessageTest, GotoCentresAndReturnCloses) {
  auto* window = new CEventMessage("t", "s", "l", 77);
  ASSERT_NE(window->GetGoto(), nullptr);
  EXPECT_EQ(window->ClosePlace().x, 190);
  EXPECT_EQ(window->ClosePlace().y, 294);
  CWindow::ClearSBuffer();
  window->Draw(DRAW_NORMAL);
  window->Update(inputtest::Tick().get());
  // The go-to button's right edge lies at 170 whatever its width, 20 short of the close button's
  // left edge at 190.
  EXPECT_EQ(window->GetGoto()->GetX() - window->GetX(), 170 - window->GetGoto()->GetWidth());
  CVXGenericButton* go = window->GetGoto();
  Click(go->GetX() + 3, go->GetY() + 3);
  EXPECT_EQ(Centred(), 77);
  // Going to the province leaves the window open; it takes Return to close it.
  EXPECT_EQ(Front<CEventMessage>(), window);
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(Front<CEventMessage>(), nullptr);

  // Without a province: no go-to button, the close button centred on 180.
  auto* plain = new CEventMessage("t", "s", "l", 0);
  EXPECT_EQ(plain->GetGoto(), nullptr);
  EXPECT_EQ(plain->ClosePlace().x + plain->GetClose()->GetWidth() / 2, 180);
  EXPECT_EQ(plain->GetWidth(), 360);
}

}  // namespace
