// The hints box's sequence through the hints and its setting, and the go-to box's search, pause
// and keys through the interface's routing.
#include <gtest/gtest.h>

#include "graphics/Btn.h"
#include "graphics/EditBox.h"
#include "graphics/GenericButton.h"
#include "messages/Hints.h"
#include "tests/messages/MessagesFixture.h"

namespace {

class HintsTest : public MessagesTest {
 protected:
  int Press(CVXBtn* button) {
    return Click(button->GetX() + button->GetWidth() / 2, button->GetY() + button->GetHeight() / 2);
  }
  // Types a text into the open go-to box, then Return.
  void Type(const char* text) {
    for (const char* c = text; *c; ++c) Send(inputtest::Key(*c));
    Send(inputtest::Key(13));
  }
};

TEST_F(HintsTest, HintsStepByOneAndWrapAround) {
  // Hints 1 to 3 exist.
  gpSettings->Record().lastHint = 1;
  auto* box = new CHints;
  EXPECT_EQ(box->GetHint(), 1);
  EXPECT_EQ(gpSettings->Record().lastHint, 2);
  struct Step {
    int button;  // 1 next, 2 previous
    int hint;
  };
  for (const Step& s : {Step{1, 2}, Step{1, 3}, Step{1, 1}, Step{2, 3}, Step{2, 2}, Step{1, 3},
                        Step{2, 2}, Step{2, 1}, Step{2, 3}}) {
    Press(box->GetButton(s.button));
    EXPECT_EQ(box->GetHint(), s.hint) << "after " << (s.button == 1 ? "next" : "previous");
  }
  // The next box goes on from where this one stopped.
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(Front<CHints>(), nullptr);
  // The last move was back from 3: the next box shows the one before it.
  auto* later = new CHints;
  EXPECT_EQ(later->GetHint(), 2);
  ui->GetWindowList().Remove(later);
  delete later;
}

TEST_F(HintsTest, CheckBoxIsTheShowHintsSetting) {
  gpSettings->Record().showHints = 1;
  auto* box = new CHints;
  EXPECT_TRUE(box->GetCheckBox()->isDown());
  Press(box->GetCheckBox());
  EXPECT_FALSE(box->GetCheckBox()->isDown());
  // Ticks do not lift it again.
  Send(inputtest::Key(0));
  Press(box->GetButton(0));
  EXPECT_EQ(gpSettings->Record().showHints, 0);
}

TEST_F(HintsTest, HintsBoxLayout) {
  auto* box = new CHints;
  EXPECT_EQ(box->GetWidth(), 400);
  const int centres[3] = {200, 346, 54};
  for (int n = 0; n < 3; ++n) {
    CVXGenericButton* button = box->GetButton(n);
    EXPECT_EQ(button->GetX() - box->GetX() + button->GetWidth() / 2, centres[n]);
    EXPECT_EQ(button->GetY() - box->GetY(), 136);
  }
  EXPECT_EQ(box->GetCheckBox()->GetY() - box->GetY(), 162);
  // One line of hint text is centred on y 83.
  EXPECT_EQ(box->GetText()->GetY(), 83 - box->GetText()->GetTotalHeight() / 2);
  CWindow::ClearSBuffer();
  box->Draw(DRAW_NORMAL);
  // Drawing keeps the buttons at their places on the screen.
  EXPECT_EQ(box->GetButton(1)->GetY() - box->GetY(), 136);
}

TEST_F(HintsTest, GotoBoxFindsProvinceNumbersAndPausesAlone) {
  ASSERT_NE(ui->GetGotoBox(), nullptr) << "the interface builds its go-to box";
  auto* go = static_cast<CVXGotoBox*>(ui->GetGotoBox());
  EXPECT_EQ(Send(inputtest::Key(63)), 3);
  EXPECT_TRUE(go->IsOpen());
  EXPECT_EQ(Pause(), 1);
  EXPECT_STREQ(go->GetMessage(), TextStrings.GetString("GOTOBOX"));
  Type("12");
  EXPECT_FALSE(go->IsOpen());
  EXPECT_EQ(Pause(), 0);
  EXPECT_EQ(Centred(), 12);

  // 2608 is no province number and names nothing: the text stays for correction.
  Send(inputtest::Key(-89));
  Type("2608");
  EXPECT_TRUE(go->IsOpen());
  EXPECT_STREQ(go->GetMessage(), TextStrings.GetString("GOTOBOX_FAIL"));
  EXPECT_STREQ(go->GetEditBox()->GetText(), "2608");
  EXPECT_EQ(Send(inputtest::Key(14)), 3);
  EXPECT_FALSE(go->IsOpen());
  EXPECT_EQ(Pause(), 0);
  EXPECT_EQ(Centred(), 0) << "centred once only";

  // In a session nothing pauses.
  players = 2;
  Send(inputtest::Key(63));
  EXPECT_TRUE(go->IsOpen());
  EXPECT_EQ(Pause(), 0);
}

TEST_F(HintsTest, GotoTargetsByTable) {
  struct Case {
    const char* text;
    int province;
  };
  for (const Case& c : {Case{"1", 1}, Case{"  2607", 2607}, Case{"+40x", 40}, Case{"0", 0},
                        Case{"2608", 0}, Case{"-3", 0}, Case{"nowhere", 0}}) {
    EXPECT_EQ(CVXGotoBox::FindTarget(c.text), c.province) << c.text;
  }
}

}  // namespace
