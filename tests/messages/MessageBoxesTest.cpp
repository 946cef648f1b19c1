// The message boxes: answered by clicks and keys through the interface's routing, the go-to and
// object buttons, the chat line taking the keys in a session, the right click's properties, and
// the layout drawn into the back buffer.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/NotBuilt.h"
#include "graphics/GenericButton.h"
#include "graphics/NewRadioButton.h"
#include "mapview/Chat.h"
#include "messages/MessageBoxes.h"
#include "messages/MessageProp.h"
#include "tests/messages/MessagesFixture.h"

namespace {

class BoxesTest : public MessagesTest {
 protected:
  // A box of the type as the handler makes it.
  template <class Box>
  Box* Show(MessageType type) {
    CMessageHandler::_MessType[type].SetMode(MODE_BOX);
    gMessageHandler.ShowMessage(type, 18, "", "b", "c", 42);
    return Front<Box>();
  }
  // The screen point in the middle of a box's button.
  static CPoint Middle(CMessageBoxBase* box, int n) {
    CVXGenericButton* button = box->GetButton(n);
    return CPoint{button->GetX() + button->GetWidth() / 2,
                  button->GetY() + button->GetHeight() / 2};
  }
};

TEST_F(BoxesTest, ButtonsAnswerClicksAndKeys) {
  struct Case {
    const char* name;
    MessageType type;
    int button;  // clicked, or 0 for a key
    int key;
    bool closes;
    int centred;  // the province centred on, 0 for none
  };
  for (const Case& c :
       {Case{"plain, click", MT_CFIN, 1, 0, true, 0}, Case{"plain, Enter", MT_CFIN, 0, 13, true, 0},
        Case{"plain, Space", MT_CFIN, 0, 32, false, 0},
        Case{"go-to, click 1", MT_PFIN, 1, 0, true, 0},
        Case{"go-to, click 2", MT_PFIN, 2, 0, false, 42},
        Case{"go-to, Space", MT_PFIN, 0, 32, false, 42},
        Case{"go-to, Enter", MT_PFIN, 0, 13, true, 0}}) {
    SCOPED_TRACE(c.name);
    LookAway();
    auto* box = Show<CMessageBoxBase>(c.type);
    ASSERT_NE(box, nullptr);
    const int windows = Windows();
    if (c.button) {
      const CPoint at = Middle(box, c.button);
      EXPECT_EQ(Click(at.x, at.y), 3);
    } else {
      Send(inputtest::Key(c.key));
    }
    EXPECT_EQ(Windows(), c.closes ? windows - 1 : windows);
    EXPECT_EQ(Centred(), c.centred);
    if (!c.closes) {
      ui->GetWindowList().Remove(box);
      delete box;
    }
  }
}

TEST_F(BoxesTest, GotoButtonCentresEachTimeAndLeavesTheBoxOpen) {
  auto* box = Show<CMessageBoxGoto>(MT_PFIN);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetProvince(), 42);
  const CPoint at = Middle(box, 2);
  EXPECT_EQ(Click(at.x, at.y), 3);
  EXPECT_EQ(Centred(), 42);
  EXPECT_EQ(Click(at.x, at.y), 3);
  EXPECT_EQ(Centred(), 42);
  EXPECT_EQ(Front<CMessageBoxGoto>(), box);
}

TEST_F(BoxesTest, ObjectButtonSwitchesAndCloses) {
  // No object: the player switches to the box's state.
  ResetState();
  CMessageHandler::_MessType[MT_BPFIN].SetMode(MODE_BOX);
  gMessageHandler.ShowMessage(MT_BPFIN, 18, "", "b", NOID, 7);
  auto* box = Front<CMessageBoxDetail>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Send(inputtest::Key(32)), 3);
  EXPECT_EQ(Front<CMessageBoxDetail>(), nullptr);
  EXPECT_EQ(State(), 7);
  // An object that is gone: the box only closes.
  ResetState();
  gMessageHandler.ShowMessage(MT_BPFIN, 18, "", "b", CVXID(40, 99), 7);
  box = Front<CMessageBoxDetail>();
  ASSERT_NE(box, nullptr);
  const CPoint at = Middle(box, 2);
  EXPECT_EQ(Click(at.x, at.y), 3);
  EXPECT_EQ(Front<CMessageBoxDetail>(), nullptr);
  EXPECT_EQ(State(), PS_NONE);
  EXPECT_EQ((*player)->GetDivision(), nullptr);
}

// No chat line is open: in a session the box keeps its keys.
TEST_F(BoxesTest, WithoutAChatLineTheBoxKeepsItsKeysInASession) {
  ResetNotBuiltReports();
  auto* box = Show<CMessageBoxGoto>(MT_PFIN);
  ASSERT_NE(box, nullptr);
  players = 2;
  Send(inputtest::Key(32));
  EXPECT_EQ(Front<CMessageBoxGoto>(), box);
  EXPECT_EQ(Centred(), 42);
  EXPECT_FALSE(ChatOpen());
  Send(inputtest::Key(13));
  EXPECT_EQ(Front<CMessageBoxGoto>(), nullptr);
}

TEST_F(BoxesTest, RightClickOpensTheTypesProperties) {
  auto* box = Show<CMessageBoxNormal>(MT_CFIN);
  ASSERT_NE(box, nullptr);
  const int x = box->GetX() + 100, y = box->GetY() + 30;
  EXPECT_EQ(Send(inputtest::Mouse(_CVXEVT_MOUSERBUP_, x, y)), 3);
  auto* prop = Front<CMessageProp>();
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->GetType(), MT_CFIN);
  // Kept on the screen.
  EXPECT_LE(prop->GetX(), x);
  EXPECT_LE(prop->GetX() + CMessageProp::kWidth, 640);
  EXPECT_EQ(Front<CMessageBoxNormal>(), box);
}

TEST_F(BoxesTest, LayoutDrawnIntoTheBackBuffer) {
  struct Case {
    MessageType type;
    int buttons;
  };
  for (const Case& c : {Case{MT_CFIN, 1}, Case{MT_PFIN, 2}, Case{MT_BPFIN, 2}}) {
    SCOPED_TRACE(CMessageHandler::_MessType[c.type].m_Key);
    auto* box = Show<CMessageBoxBase>(c.type);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetWidth(), 320);
    // The button image is drawn in the frame after the window: two frames show it.
    CWindow::ClearSBuffer();
    box->Draw(DRAW_NORMAL);
    CWindow::ClearSBuffer();
    box->Draw(DRAW_NORMAL);
    for (int n = 1; n <= c.buttons; ++n) {
      CVXGenericButton* button = box->GetButton(n);
      const int centre = c.buttons == 1 ? 160 : (n == 1 ? 80 : 240);
      const CPoint at = box->ButtonPlace(n);
      EXPECT_EQ(at.x + button->GetWidth() / 2, centre);
      EXPECT_EQ(at.y + button->GetHeight(), box->GetHeight() - 16);
      // On the screen the button takes the mouse where it is drawn.
      EXPECT_EQ(button->GetX(), box->GetX() + at.x);
      EXPECT_EQ(button->GetY(), box->GetY() + at.y);
      // Its up frame is what the back buffer shows there.
      CImage* face = button->GetImage();
      ASSERT_NE(face, nullptr);
      const int fx = button->GetWidth() / 2, fy = button->GetHeight() / 2;
      CImage probe(button->GetWidth(), button->GetHeight(), 16);
      probe.Fill16Bit(0x0001);
      button->SetDestinationImage(&probe);
      button->MoveTo(0, 0);
      button->Draw(DRAW_NORMAL);
      EXPECT_EQ(back->GetPixel16(box->GetX() + at.x + fx, box->GetY() + at.y + fy),
                probe.GetPixel16(fx, fy));
      button->MoveTo(box->GetX() + at.x, box->GetY() + at.y);
    }
    if (c.buttons == 1) {
      EXPECT_EQ(box->GetButton(2), nullptr);
    }
    ui->GetWindowList().Remove(box);
    delete box;
  }
}

TEST_F(BoxesTest, PropertiesSetTheModeAndCancelReturns) {
  CPoint at{100, 100};
  auto* prop = new CMessageProp(MT_DECLWAR, &at);
  EXPECT_EQ(prop->GetRadio()->GetSize(), 4);
  EXPECT_EQ(prop->GetRadio()->GetSelected(), MODE_PAUSE);
  // The radio button of mode 1 stands at (16, 56) inside the window.
  EXPECT_EQ(Click(prop->GetX() + 16 + 3, prop->GetY() + 56 + 3), 3);
  EXPECT_EQ(CMessageHandler::_MessType[MT_DECLWAR].GetMode(), MODE_HIDDEN);
  // Escape is CANCEL: back to the flags the window found, and closed.
  EXPECT_EQ(Send(inputtest::Key(14)), 3);
  EXPECT_EQ(CMessageHandler::_MessType[MT_DECLWAR].GetMode(), MODE_PAUSE);
  EXPECT_EQ(Front<CMessageProp>(), nullptr);

  // A tab has no mode 1; Enter keeps a change; DEFAULT gives the type its defaults.
  prop = new CMessageProp(MT_PEACEPROP, &at);
  EXPECT_EQ(prop->GetRadio()->GetSize(), 3);
  EXPECT_EQ(Click(prop->GetX() + 16 + 3, prop->GetY() + 107 + 3), 3);
  EXPECT_EQ(CMessageHandler::_MessType[MT_PEACEPROP].GetMode(), MODE_PAUSE);
  CVXGenericButton* defaults = prop->GetButton(0);
  EXPECT_NE(Click(defaults->GetX() + 5, defaults->GetY() + 5), 1);
  EXPECT_EQ(CMessageHandler::_MessType[MT_PEACEPROP].GetMode(), MODE_BOX);
  EXPECT_EQ(prop->GetRadio()->GetSelected(), MODE_BOX);
  EXPECT_EQ(Click(prop->GetX() + 16 + 3, prop->GetY() + 73 + 3), 3);
  EXPECT_EQ(Send(inputtest::Key(13)), 3);
  EXPECT_EQ(CMessageHandler::_MessType[MT_PEACEPROP].GetMode(), MODE_LOG);
  EXPECT_EQ(Front<CMessageProp>(), nullptr);
}

TEST_F(BoxesTest, PropertiesLayout) {
  CPoint at{120, 90};
  auto* prop = new CMessageProp(MT_CFIN, &at);
  ASSERT_EQ(prop->GetX(), 120);
  CWindow::ClearSBuffer();
  prop->Draw(DRAW_NORMAL);
  const int centres[3] = {66, 150, 222};
  for (int n = 0; n < 3; ++n) {
    const CPoint place = prop->ButtonPlace(n);
    EXPECT_EQ(place.x + prop->GetButton(n)->GetWidth() / 2, centres[n]);
    EXPECT_EQ(place.y, 127);
    EXPECT_EQ(prop->GetButton(n)->GetWidth(), 64);
  }
  // One line of setup text stands at (8, 34).
  EXPECT_EQ(prop->GetText()->GetX(), 8);
  EXPECT_EQ(prop->GetText()->GetY(), 34);
  ui->GetWindowList().Remove(prop);
  delete prop;
}

}  // namespace
