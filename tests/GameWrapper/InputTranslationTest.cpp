// Tests of SDL input turned into window messages.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWrapper/GameOpenGLView.h"
#include "GameWrapper/mainWrapper.h"
#include "ShellTestSupport.h"

using namespace shelltest;
using namespace Windows;

namespace {

// Feeds SDL key, mouse and wheel events to a GameOpenGLView and checks the window messages that
// come out, then checks the static helpers that map key codes, modifiers and command-key routes.
// The fixture sets the view and the game picture to the same 1024x768, so positions pass through
// unchanged unless a test sets another geometry. Tests push events through SDL's queue or call the
// view directly, then compare message, wParam and lParam in order. drain() hands back what was
// posted and empties the queue, so a later check in the same test starts from nothing.
class ViewTest : public SDLFixture {
 protected:
  void SetUp() override {
    SDLFixture::SetUp();
    Kestrel::gIsGameFrontmost = true;
    view.setGeometry(1024, 768, 1024, 768, false);
    // Mouse updates need both the frontmost flag and a key window; lacking either, they report the
    // centre of the view instead of the pointer.
    view.setKeyWindow(true);
  }
  void TearDown() override {
    Kestrel::gIsGameFrontmost = true;
    SDLFixture::TearDown();
  }

  // Through SDL's own queue, so a key-down finds the text event behind it.
  std::vector<Msg> feed(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    SDL_Event e;
    while (SDL_PollEvent(&e)) view.handleEvent(e);
    return drain();
  }

  GameOpenGLView view;
};

// Fields not named here stay zero. That includes button.state, where 0 means SDL_RELEASED even for
// a press, so the expected messages depend on the view telling a press from a release by the event
// type.
SDL_Event buttonEvent(bool down, Uint8 button, int x, int y, Uint8 clicks = 1) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// One row: the events in the order SDL delivers them, and the complete list of messages they must
// give. An empty list means that nothing at all may be posted.
struct KeyCase {
  char const* name;
  std::vector<SDL_Event> events;
  std::vector<Msg> expected;
};

TEST_F(ViewTest, KeysBecomeCharacterAndKeyMessages) {
  // The character message comes before the key-down, which carries a virtual-key code: F5 is 116,
  // four above F1 at 112. Control turns a letter into its place in the alphabet, so c types 3 and
  // z types 26. A modifier change first noticed on another key's event is reported between that
  // key's character and its key-down, as in 26, 16, 90 for control-shift-z. Text is decoded from
  // UTF-8, so the bytes C3 A9 give the single character 0xE9.
  std::vector<KeyCase> const cases = {
      {"typing a",
       {keyEvent(true, SDLK_a), textEvent("a")},
       {{WM_CHAR, 97, 0}, {WM_KEYDOWN, 65, 0}}},
      {"releasing a", {keyEvent(false, SDLK_a)}, {{WM_KEYUP, 65, 0}}},
      {"keypad 5",
       {keyEvent(true, SDLK_KP_5), textEvent("5")},
       {{WM_CHAR, 101, 0}, {WM_KEYDOWN, 101, 0}}},
      {"keypad point",
       {keyEvent(true, SDLK_KP_PERIOD), textEvent(".")},
       {{WM_CHAR, 46, 0}, {WM_KEYDOWN, 110, 0}}},
      {"keypad enter", {keyEvent(true, SDLK_KP_ENTER)}, {{WM_CHAR, 13, 0}, {WM_KEYDOWN, 13, 0}}},
      {"keypad slash keeps its code",
       {keyEvent(true, SDLK_KP_DIVIDE)},
       {{WM_CHAR, '/', 0}, {WM_KEYDOWN, '/', 0}}},
      {"F5", {keyEvent(true, SDLK_F5)}, {{WM_KEYDOWN, 116, 0}}},
      {"F13 gives nothing", {keyEvent(true, SDLK_F13), keyEvent(false, SDLK_F13)}, {}},
      {"return", {keyEvent(true, SDLK_RETURN)}, {{WM_CHAR, 13, 0}, {WM_KEYDOWN, 13, 0}}},
      {"backspace", {keyEvent(true, SDLK_BACKSPACE)}, {{WM_CHAR, 8, 0}, {WM_KEYDOWN, 8, 0}}},
      {"escape", {keyEvent(true, SDLK_ESCAPE)}, {{WM_CHAR, 27, 0}, {WM_KEYDOWN, 27, 0}}},
      {"forward delete", {keyEvent(true, SDLK_DELETE)}, {{WM_KEYDOWN, 46, 0}}},
      {"arrows",
       {keyEvent(true, SDLK_UP), keyEvent(true, SDLK_LEFT)},
       {{WM_KEYDOWN, 38, 0}, {WM_KEYDOWN, 37, 0}}},
      {"page keys and home",
       {keyEvent(true, SDLK_PAGEUP), keyEvent(true, SDLK_HOME)},
       {{WM_KEYDOWN, 33, 0}, {WM_KEYDOWN, 36, 0}}},
      {"help is insert", {keyEvent(true, SDLK_HELP)}, {{WM_KEYDOWN, 45, 0}}},
      {"shift alone",
       {keyEvent(true, SDLK_LSHIFT, KMOD_LSHIFT), keyEvent(false, SDLK_LSHIFT)},
       {{WM_KEYDOWN, 16, 0}, {WM_KEYUP, 16, 0}}},
      {"command alone", {keyEvent(true, SDLK_LGUI, KMOD_LGUI), keyEvent(false, SDLK_LGUI)}, {}},
      {"shifted letter after shift",
       {keyEvent(true, SDLK_LSHIFT, KMOD_LSHIFT), keyEvent(true, SDLK_a, KMOD_LSHIFT),
        textEvent("A")},
       {{WM_KEYDOWN, 16, 0}, {WM_CHAR, 65, 0}, {WM_KEYDOWN, 65, 0}}},
      {"control letter types its control character, control reported before the key",
       {keyEvent(true, SDLK_c, KMOD_LCTRL)},
       {{WM_CHAR, 3, 0}, {WM_KEYDOWN, 17, 0}, {WM_KEYDOWN, 67, 0}}},
      {"control-a after control, control-shift-z",
       {keyEvent(true, SDLK_LCTRL, KMOD_LCTRL), keyEvent(true, SDLK_a, KMOD_LCTRL),
        keyEvent(false, SDLK_a, KMOD_LCTRL), keyEvent(true, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT)},
       {{WM_KEYDOWN, 17, 0},
        {WM_CHAR, 1, 0},
        {WM_KEYDOWN, 65, 0},
        {WM_KEYUP, 65, 0},
        {WM_CHAR, 26, 0},
        {WM_KEYDOWN, 16, 0},
        {WM_KEYDOWN, 90, 0}}},
      {"option and control changes in order",
       {keyEvent(true, SDLK_LALT, KMOD_LALT | KMOD_LCTRL)},
       {{WM_KEYDOWN, 17, 0}, {WM_KEYDOWN, 18, 0}}},
      {"text on its own", {textEvent("\xC3\xA9")}, {{WM_CHAR, 0xE9, 0}}},
      {"text of a later key is not taken early",
       {keyEvent(true, SDLK_UP), keyEvent(true, SDLK_b), textEvent("b")},
       {{WM_KEYDOWN, 38, 0}, {WM_CHAR, 'b', 0}, {WM_KEYDOWN, 66, 0}}},
  };
  for (KeyCase const& c : cases) {
    // The view remembers which modifiers it has reported, so each row needs its own. The row for
    // control with c leaves control held, and the next row expects control to be reported again as
    // newly pressed.
    GameOpenGLView fresh;
    fresh.setGeometry(1024, 768, 1024, 768, false);
    // The whole row is queued before the first event is handled, because a key-down looks ahead in
    // SDL's queue for its text.
    for (SDL_Event e : c.events) SDL_PushEvent(&e);
    SDL_Event e;
    while (SDL_PollEvent(&e)) fresh.handleEvent(e);
    EXPECT_EQ(drain(), c.expected) << c.name;
  }
}

TEST_F(ViewTest, MouseMovesCarryButtonsAndPosition) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 200;
  EXPECT_EQ(feed({move}), (std::vector<Msg>{{WM_MOUSEMOVE, 0, at(100, 200)}}));
  EXPECT_TRUE(view.ownMouse());

  // Press and release each post a move first. The move before the press still carries button mask
  // 0 and the press itself 1; the move before the release still carries 1 and the release 0. The
  // second move to (30, 40) shows that a repeated position is posted again, not merged.
  view.mouseDown(10, 20, 1, 0);
  view.updateMouseTo(30, 40);
  view.mouseUp(30, 40);
  EXPECT_EQ(drain(), (std::vector<Msg>{{WM_MOUSEMOVE, 0, at(10, 20)},
                                       {WM_LBUTTONDOWN, 1, at(10, 20)},
                                       {WM_MOUSEMOVE, 1, at(30, 40)},
                                       {WM_MOUSEMOVE, 1, at(30, 40)},
                                       {WM_LBUTTONUP, 0, at(30, 40)}}));
}

// The game's window procedure gets the views' own handle, with no time and no point.
TEST_F(ViewTest, MessagesCarryTheViewsHandleAndNoTimeOrPoint) {
  view.updateMouseTo(3, 4);
  // One call gives two messages, the character and the key-down, which is why three calls add up
  // to four.
  view.handleKey('a', 'a', true, 0);
  view.scrollWheel(3, 4, 1.0f);
  // The count keeps the checks in the loop from passing on an empty queue.
  int seen = 0;
  MSG msg;
  // PM_REMOVE takes the message off the queue; without it the loop would meet the first message
  // again and not end.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ++seen;
    EXPECT_EQ(msg.hwnd, viewWindowHandle()) << msg.message;
    EXPECT_EQ(msg.time, 0u) << msg.message;
    EXPECT_EQ(msg.pt.x, 0) << msg.message;
    EXPECT_EQ(msg.pt.y, 0) << msg.message;
  }
  EXPECT_EQ(seen, 4);  // move, character, key-down, wheel
}

TEST_F(ViewTest, ControlClickIsARightClick) {
  // SDL's mouse button events have no modifier field, so control has to be set in SDL's global
  // keyboard state, where the view can look it up.
  SDL_SetModState(KMOD_LCTRL);
  SDL_Event down = buttonEvent(true, SDL_BUTTON_LEFT, 5, 6);
  SDL_Event up = buttonEvent(false, SDL_BUTTON_LEFT, 5, 6);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 7;
  move.motion.y = 8;
  // The left button comes out as the right one throughout: mask 2 while held, and a right release
  // for the left button's release. The last move carries 0 again, so no button is left stuck.
  EXPECT_EQ(feed({down, up, move}), (std::vector<Msg>{{WM_MOUSEMOVE, 0, at(5, 6)},
                                                      {WM_RBUTTONDOWN, 2, at(5, 6)},
                                                      {WM_MOUSEMOVE, 2, at(5, 6)},
                                                      {WM_RBUTTONUP, 0, at(5, 6)},
                                                      {WM_MOUSEMOVE, 0, at(7, 8)}}));
}

TEST_F(ViewTest, DoubleClickAndRealRightButton) {
  view.mouseDown(1, 1, 1, 0);
  view.mouseUp(1, 1);
  // A click count of 2 replaces the second button-down with the double-click message; the release
  // stays an ordinary one.
  view.mouseDown(1, 1, 2, 0);
  view.mouseUp(1, 1);
  std::vector<Msg> buttons;
  // The moves that go with each press and release are dropped here, as only the button messages
  // matter.
  for (Msg const& m : drain())
    if (m.message != WM_MOUSEMOVE) buttons.push_back(m);
  EXPECT_EQ(buttons, (std::vector<Msg>{{WM_LBUTTONDOWN, 1, at(1, 1)},
                                       {WM_LBUTTONUP, 0, at(1, 1)},
                                       {WM_LBUTTONDBLCLK, 1, at(1, 1)},
                                       {WM_LBUTTONUP, 0, at(1, 1)}}));
  // The real right button reports where it was pressed, with no mouse move before it and no
  // double click.
  SDL_Event right = buttonEvent(true, SDL_BUTTON_RIGHT, 40, 50, 2);
  // Released one pixel to the right of the press, so the expected 41 can only be the release's own
  // position.
  SDL_Event rightUp = buttonEvent(false, SDL_BUTTON_RIGHT, 41, 50);
  EXPECT_EQ(feed({right, rightUp}),
            (std::vector<Msg>{{WM_RBUTTONDOWN, 2, at(40, 50)}, {WM_RBUTTONUP, 0, at(41, 50)}}));
}

TEST_F(ViewTest, WheelDeltaTwentyPerLine) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The precise amount is the one that counts: -1.5 lines times 20 is -30, while the whole-number
  // field, -1, would give -20.
  wheel.wheel.preciseY = -1.5f;
  wheel.wheel.y = -1;
  wheel.wheel.mouseX = 50;
  wheel.wheel.mouseY = 60;
  // The delta is a signed 16-bit number in the high word of wParam, with the low word 0. -30 is
  // 0xFFFFFFE2 as 32 bits, and shifted up it becomes 0xFFE20000.
  auto const minus30 = static_cast<WPARAM>(static_cast<uint32_t>(-30) << 16);
  EXPECT_EQ(feed({wheel}), (std::vector<Msg>{{WM_MOUSEWHEEL, minus30, at(50, 60)}}));
  wheel.wheel.preciseY = 1.0f;
  // A flipped wheel reverses the sign, so +1.0 gives -20. The whole-number field still holds -1
  // from before and would give +20 if it were used.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  auto const minus20 = static_cast<WPARAM>(static_cast<uint32_t>(-20) << 16);
  EXPECT_EQ(feed({wheel}), (std::vector<Msg>{{WM_MOUSEWHEEL, minus20, at(50, 60)}}));
}

TEST_F(ViewTest, PositionsOutsideOrInTheBackground) {
  // Left of the view: the press reports 0 there; the mouse update reports the centre.
  view.mouseDown(-5, 10, 1, 0);
  EXPECT_EQ(drain(),
            (std::vector<Msg>{{WM_MOUSEMOVE, 0, at(512, 384)}, {WM_LBUTTONDOWN, 1, at(0, 10)}}));
  view.mouseUp(-5, 10);
  // Throws away the release's messages so that the last check sees just the two background moves.
  drain();
  // (100, 200) lies inside the view, yet the centre is reported. The flag and the key window are
  // switched off one at a time to show that losing either is enough.
  Kestrel::gIsGameFrontmost = false;
  view.updateMouseTo(100, 200);
  EXPECT_FALSE(view.ownMouse());
  Kestrel::gIsGameFrontmost = true;
  view.setKeyWindow(false);
  view.updateMouseTo(100, 200);
  EXPECT_EQ(drain(),
            (std::vector<Msg>{{WM_MOUSEMOVE, 0, at(512, 384)}, {WM_MOUSEMOVE, 0, at(512, 384)}}));
}

// Unstretched, 768 game lines fill 1080 pixels, a scale of 1.40625, so the picture is 1440 wide
// with a 240 pixel bar on each side. View x 960 gives (960 - 240) / 1.40625 = 512. A point in a
// bar is still inside the view, so it is held at the picture's edge and not moved to the centre.
TEST_F(ViewTest, ScaledPictureMapsToGameCoordinates) {
  struct Case {
    bool stretched;
    float x, y;
    Windows::LPARAM expected;
  } const cases[] = {
      {false, 960, 540, at(512, 384)},    // the centre of a 1440-wide picture at x 240
      {false, 240, 0, at(0, 0)},          // its top left corner
      {false, 10, 540, at(0, 384)},       // in the left bar: held at the edge
      {false, 1910, 540, at(1023, 384)},  // in the right bar
      {true, 960, 540, at(512, 384)},    {true, 1919, 1079, at(1023, 767)},
  };
  for (Case const& c : cases) {
    // Stretched, the axes scale separately and fractions are cut off: 1919 * 1024 / 1920 is
    // 1023.47, giving 1023, and 1079 * 768 / 1080 is 767.29, giving 767.
    view.setGeometry(1920, 1080, 1024, 768, c.stretched);
    view.updateMouseTo(c.x, c.y);
    EXPECT_EQ(drain(), (std::vector<Msg>{{WM_MOUSEMOVE, 0, c.expected}}))
        << c.x << "," << c.y << " stretched " << c.stretched;
  }
}

TEST_F(ViewTest, ShowingTheCursorNeverPostsAMoveAtTheOrigin) {
  view.setCursorVisible(false);
  // No pointer position is known yet, so a move posted here could only carry a made-up one.
  EXPECT_TRUE(drain().empty());
  EXPECT_FALSE(view.cursorVisible());
  view.updateMouseTo(300, 400);
  EXPECT_FALSE(view.systemCursorVisible());
  drain();
  // Showing the cursor again posts one move at the last known position.
  view.setCursorVisible(true);
  EXPECT_EQ(drain(), (std::vector<Msg>{{WM_MOUSEMOVE, 0, at(300, 400)}}));
  EXPECT_TRUE(view.systemCursorVisible());
}

TEST_F(ViewTest, CursorOutsideTheViewIsTheArrow) {
  view.setCursorVisible(false);
  view.updateMouseTo(10, 10);
  EXPECT_FALSE(view.systemCursorVisible());
  // x 2000 is past the 1024 wide view. The game's request to hide the cursor still stands, but it
  // has effect only inside the view.
  view.updateMouseTo(2000, 10);
  EXPECT_TRUE(view.systemCursorVisible());
}

// Characters map to the scan code of the key that types them on a US layout, so '!' and '1' both
// give 2. The keypad flag changes digits, '0' going from 11 to 82, but leaves letters alone.
// Values from 0xF700 up are the AppKit function-key characters: F1 to F10 run from 59 to 68, and
// F11 jumps to 87. Backspace arrives as 127, so 8 gives 0, the answer for a character without a
// key.
TEST(ViewStatics, DirectInputKeyCodes) {
  struct Case {
    unsigned character;
    bool numPad;
    int code;
  } const cases[] = {
      {'a', false, 30},     {'A', false, 30},     {'1', false, 2},      {'0', false, 11},
      {'!', false, 2},      {'@', false, 3},      {'(', false, 10},     {'_', false, 12},
      {'+', false, 13},     {':', false, 39},     {'"', false, 40},     {'~', false, 41},
      {'<', false, 51},     {'?', false, 53},     {9, false, 15},       {13, false, 28},
      {27, false, 1},       {' ', false, 57},     {127, false, 14},     {1, false, 0},
      {8, false, 0},        {'0', true, 82},      {'1', true, 79},      {'5', true, 76},
      {'9', true, 73},      {'a', true, 30},      {0xF700, false, 200}, {0xF701, false, 208},
      {0xF702, false, 203}, {0xF703, false, 205}, {0xF704, false, 59},  {0xF70D, false, 68},
      {0xF70E, false, 87},  {0xF70F, false, 88},  {0xF727, false, 210}, {0xF746, false, 210},
      {0xF728, false, 211}, {0xF729, false, 199}, {0xF72B, false, 207}, {0xF72C, false, 201},
      {0xF72D, false, 209}, {0xF710, false, 0},   {0xE9, false, 0},
  };
  for (Case const& c : cases)
    EXPECT_EQ(GameOpenGLView::DInputScanCodeFromUnicode(c.character, c.numPad), c.code)
        << std::hex << c.character << " pad " << c.numPad;
}

// The two pairs give 5 and 10, binary 0101 and 1010, so they share no bit of the result. From SDL,
// either side's key counts: right shift and left alt set the plain shift and option flags.
TEST(ViewStatics, ModifierWords) {
  EXPECT_EQ(GameOpenGLView::convertModifiers(0), 0u);
  EXPECT_EQ(GameOpenGLView::convertModifiers(GameOpenGLView::kCommand | GameOpenGLView::kShift),
            5u);
  EXPECT_EQ(GameOpenGLView::convertModifiers(GameOpenGLView::kControl | GameOpenGLView::kOption),
            10u);
  EXPECT_EQ(GameOpenGLView::flagsFromSDL(KMOD_RSHIFT | KMOD_LALT),
            GameOpenGLView::kShift | GameOpenGLView::kOption);
}

// With the normal flag set, even a plain key takes the standard route. Command-tab hides the game
// only in full screen and only on the first press; its key repeats go to the view, as do command
// keys with no route of their own.
TEST(KeyRouting, CommandKeysByRoute) {
  using Kestrel::KeyRoute;
  struct Case {
    char const* name;
    SDL_Event key;
    bool fullscreen;
    bool normal;
    KeyRoute route;
  } const cases[] = {
      {"before the game starts", keyEvent(true, SDLK_a), false, true, KeyRoute::kStandard},
      {"plain key", keyEvent(true, SDLK_a), false, false, KeyRoute::kView},
      {"command-tab full screen", keyEvent(true, SDLK_TAB, KMOD_LGUI), true, false,
       KeyRoute::kHide},
      {"command-tab repeat", keyEvent(true, SDLK_TAB, KMOD_LGUI, true), true, false,
       KeyRoute::kView},
      {"command-tab windowed", keyEvent(true, SDLK_TAB, KMOD_LGUI), false, false, KeyRoute::kView},
      {"quit key", keyEvent(true, SDLK_q, KMOD_RGUI), false, false, KeyRoute::kMenu},
      {"other command key", keyEvent(true, SDLK_x, KMOD_LGUI), false, false, KeyRoute::kView},
      {"help with command", keyEvent(true, SDLK_HELP, KMOD_LGUI), true, false, KeyRoute::kView},
  };
  for (Case const& c : cases)
    EXPECT_EQ(Kestrel::routeKeyEvent(c.key.key, c.fullscreen, c.normal), c.route) << c.name;
}

}  // namespace
