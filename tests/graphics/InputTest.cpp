// The input layer: what the mouse poll, key presses and typed characters post, in order, and the
// state kept between frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NotBuilt.h"
#include "graphics/Input.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "mapview/Console.h"
#include "session/EventClasses.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"

namespace {

// One input event flattened to plain values. The defaulted equality lets a test compare a whole
// vector at once, so a missing, extra or reordered event fails just as a wrong field does.
struct Posted {
  unsigned type;
  int key, param, x, y;
  bool operator==(const Posted&) const = default;
};
std::vector<Posted> gPosted;

// Stands in for the interface's input hook. It copies the fields out of the event instead of
// keeping the pointer, so the record does not depend on how long the event lives.
int Record(CVXEvent* event) {
  auto* input = static_cast<CVXInputEvent*>(event);
  const CVXInputEventData* b = input->GetBlock();
  // The casts to int bring negative codes back as negative numbers, so the row that expects -89
  // can be written that way.
  gPosted.push_back(
      {event->GetType(), static_cast<int>(b->key), static_cast<int>(b->param), b->x, b->y});
  return 0;
}

// CInput takes a plain function pointer, which can capture nothing, so the cursor position lives
// in globals. SetUp does not reset them: a test that polls sets both first.
int gCursorX = 0, gCursorY = 0;
bool Cursor(int* x, int* y) {
  *x = gCursorX;
  *y = gCursorY;
  return true;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousHook = gWorldLinks.InterfaceHandleInput;
    gWorldLinks.InterfaceHandleInput = &Record;
    CInput::_pCursorPos = &Cursor;
    // With the previous position at the origin, the first poll counts as a move whenever the
    // cursor is elsewhere.
    CInput::_PrevPos = CPoint{};
    CInput::_isLeftButton = CInput::_isRightButton = CInput::_isShift = CInput::_isControl = 0;
    CVideo::_RGBFormat = 0;
    back = std::make_unique<CImage>(100, 50, 16);
    CVideo::pBackBuffer = back.get();
    CVideo::FrontClipper = CRect(0, 0, 100, 50);
    gPosted.clear();
    CreateConsole();
    wasOpen = gpConsole->IsOpen();
  }
  void TearDown() override {
    // Events a test left in the queue would otherwise be delivered during the next one.
    gEventScheduler.EmptyInputList();
    gWorldLinks.InterfaceHandleInput = previousHook;
    DeleteConsole();
    CVideo::pBackBuffer = nullptr;
    CVideo::FrontClipper = CRect();
  }
  // Delivers the queued events through Record, then empties the record, so each expectation covers
  // only what was posted since the last call.
  std::vector<Posted> Frame() {
    gEventScheduler.ProcessInput();
    auto out = gPosted;
    gPosted.clear();
    return out;
  }
  // The toggle key's event went straight to the console, which opened or closed.
  bool ConsoleToggled() const { return gpConsole->IsOpen() != wasOpen; }
  int (*previousHook)(CVXEvent*) = nullptr;
  bool wasOpen = false;
  std::unique_ptr<CImage> back;
};

TEST_F(InputTest, PollPostsMovesAndHeldAtTheClampedPosition) {
  gCursorX = 130;  // right of the back buffer
  gCursorY = -5;
  CInput::Update();
  // The move carries 130 unclamped on the right but 0 for -5, while MousePosition stops at 99, the
  // last column of the 100 wide buffer.
  EXPECT_EQ(Frame(), (std::vector<Posted>{{_CVXEVT_MOUSEMOVE_, 0, 0, 130, 0}}));
  EXPECT_EQ(CInput::MousePosition().x, 99);
  EXPECT_EQ(CInput::MouseRelative().x, 130);
  CInput::SetButton(true, true);
  CInput::Update();  // not moved: held only
  EXPECT_EQ(Frame(), (std::vector<Posted>{{_CVXEVT_MOUSELBHELD_, 0, 0, 99, 0}}));
  gCursorX = 10;
  gCursorY = 60;
  CInput::Update();
  // The move comes before the held event, and the two differ: the move keeps y = 60, the held
  // event has 49, the last row.
  EXPECT_EQ(Frame(), (std::vector<Posted>{{_CVXEVT_MOUSEMOVE_, 0, 0, 10, 60},
                                          {_CVXEVT_MOUSELBHELD_, 0, 0, 10, 49}}));
  EXPECT_TRUE(CInput::LeftButtonHold());
  CInput::SetButton(true, false);
  CInput::Update();
  EXPECT_TRUE(Frame().empty());
  // The front clipper's corner is taken off.
  CVideo::FrontClipper = CRect(4, 8, 104, 58);
  // 14 - 4 and 18 - 8 give (10, 10).
  gCursorX = 14;
  gCursorY = 18;
  CInput::Update();
  EXPECT_EQ(Frame(), (std::vector<Posted>{{_CVXEVT_MOUSEMOVE_, 0, 0, 10, 10}}));
}

struct KeyCase {
  int virtualKey;
  bool shift;
  int code;  // 0: nothing posted; -1: the console toggles
};

class SpecialKeys : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SpecialKeys, GiveTheirGameCodes) {
  const KeyCase& c = GetParam();
  if (c.shift) CInput::SetSpecialKeys(16, 0);
  CInput::SetSpecialKeys(c.virtualKey, 77);
  const auto posted = Frame();
  // A toggle has to bypass the hook entirely, so both the console's state and the empty record are
  // checked.
  if (c.code == -1) {
    EXPECT_TRUE(ConsoleToggled());
    EXPECT_TRUE(posted.empty());
  } else if (c.code == 0) {
    EXPECT_TRUE(posted.empty());
  } else {
    EXPECT_EQ(posted, (std::vector<Posted>{{_CVXEVT_KEYUP_, c.code, 77, 0, 0}}));
  }
  CInput::SetUpKeys(16, 0);
  EXPECT_FALSE(CInput::_isShift);
}

// Shift swaps the roles of keys 9 and 123: one gives 267 where the other toggles the console. Key
// 122 gives 266 either way. Keys 65 and 13 post nothing here; 13 is posted by
// GenerateKeyboardEvent in the next test.
INSTANTIATE_TEST_SUITE_P(Table, SpecialKeys,
                         ::testing::Values(KeyCase{9, false, 267}, KeyCase{9, true, -1},
                                           KeyCase{123, false, -1}, KeyCase{123, true, 267},
                                           KeyCase{112, false, 255}, KeyCase{112, true, 256},
                                           KeyCase{113, false, 354}, KeyCase{121, false, 346},
                                           KeyCase{116, true, 260}, KeyCase{122, false, 266},
                                           KeyCase{122, true, 266}, KeyCase{27, false, 14},
                                           KeyCase{38, true, 1}, KeyCase{220, false, -89},
                                           KeyCase{65, false, 0}, KeyCase{13, false, 0}));

TEST_F(InputTest, TypedCharactersAndModifiers) {
  // Of these four, 17 and -89 are dropped. SetSpecialKeys handles both: 17 sets the control flag,
  // and -89 is what it posts for key 220.
  CInput::GenerateKeyboardEvent('a', 3);
  CInput::GenerateKeyboardEvent(17, 3);
  CInput::GenerateKeyboardEvent(-89, 3);
  CInput::GenerateKeyboardEvent(13, 4);
  EXPECT_EQ(Frame(),
            (std::vector<Posted>{{_CVXEVT_KEYUP_, 'a', 3, 0, 0}, {_CVXEVT_KEYUP_, 13, 4, 0, 0}}));
  CInput::SetSpecialKeys(17, 0);
  EXPECT_TRUE(CInput::_isControl);
  EXPECT_TRUE(Frame().empty());
  CInput::SetUpKeys(17, 0);
  EXPECT_FALSE(CInput::_isControl);
}

}  // namespace
