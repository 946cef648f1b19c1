// The game window's view: SDL input turned into window messages.
#include "GameWrapper/GameOpenGLView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "GameWrapper/mainWrapper.h"
#include "WindowsCompat/UTF8.h"
#include "WindowsCompat/WindowMessages.h"

namespace {

// Translates SDL mouse and keyboard events into Windows-style messages for the game window, and
// looks after the mouse cursor. handleEvent is the way in: mouse events go through updateMouseTo
// and positionWord, which use the picture rectangle from setGeometry to turn window coordinates
// into game coordinates, while keys go through keyEvent and keyCharacter to handleKey. Both paths
// end in post. The button flags, the last mouse position and the last reported modifier keys are
// kept between events, so setGeometry has to run before positions mean anything and events have to
// arrive in order.
constexpr unsigned kVK_SHIFT = 16;
constexpr unsigned kVK_CONTROL = 17;
constexpr unsigned kVK_MENU = 18;
constexpr unsigned kVK_DECIMAL = 110;
constexpr unsigned kVK_NUMPAD0 = 96;

void post(Windows::UINT message, Windows::WPARAM wParam, Windows::LPARAM lParam) {
  Windows::addWindowMessage(Windows::viewWindowHandle(), message, wParam, lParam);
}

// Next code point of UTF-8 text, moving p past it; malformed bytes are skipped, 0 at the end.
unsigned nextTypedCharacter(char const*& p) {
  // The text must end with a zero, since its length is measured here.
  std::string_view const rest(p);
  size_t i = 0;
  char32_t c = Kestrel::kBadUTF8;
  while (i < rest.size() && (c = Kestrel::nextCodePoint(rest, i)) == Kestrel::kBadUTF8) {
  }
  p += i;
  // c is still the bad marker when the text was empty or held nothing but malformed bytes. Both
  // count as the end, and the 0 stops the loop in textInput.
  return c == Kestrel::kBadUTF8 ? 0 : c;
}

// US layout, scan-code set 1, for the characters below 128.
int asciiScanCode(unsigned c) {
  static constexpr char kRows[][14] = {
      "1234567890-=",  // 2..13
      "qwertyuiop[]",  // 16..27
      "asdfghjkl;'`",  // 30..41
      "\\zxcvbnm,./",  // 43..53
  };
  // Runs parallel to kRows: the same row and index are the same key with Shift held. A pair of
  // rows must have equal length, because the search stops at the end of the kRows string.
  static constexpr char kShifted[][14] = {
      "!@#$%^&*()_+",
      "QWERTYUIOP{}",
      "ASDFGHJKL:\"~",
      "|ZXCVBNM<>?",
  };
  // Scan code of the first key in each row. 'g' and 'G' are both at index 4 of the third row, so
  // both give 30 + 4 = 34.
  static constexpr int kFirst[] = {2, 16, 30, 43};
  switch (c) {
    case 27: return 1;
    case 127: return 14;
    case 9: return 15;
    case 13: return 28;
    case ' ': return 57;
    default: break;
  }
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; kRows[row][i]; ++i) {
      if (static_cast<unsigned char>(kRows[row][i]) == c ||
          static_cast<unsigned char>(kShifted[row][i]) == c)
        return kFirst[row] + i;
    }
  }
  return 0;
}

}  // namespace

// The view starts without the keyboard focus and without a size, so until those are set
// updateMouseTo reports the middle of an empty picture, which is 0, 0.
GameOpenGLView::GameOpenGLView()
    : mHardwareMouse(true),
      mBigMouse(true),
      mWantVisible(true),
      mCurCursor(nullptr),
      mOwnMouse(false),
      mHaveLastPos(false),
      mLastX(0),
      mLastY(0),
      mWasRightClick(false),
      mIsLeftDown(false),
      mIsRightDown(false),
      mSystemMouseVisible(true),
      mWinMsgKnownModifierKeys(0),
      mKeyWindow(false),
      mViewWidth(0),
      mViewHeight(0),
      mGameWidth(0),
      mGameHeight(0),
      mPicX(0),
      mPicY(0),
      mPicWidth(0),
      mPicHeight(0) {}

GameOpenGLView::~GameOpenGLView() {
  if (mCurCursor) SDL_FreeCursor(mCurCursor);
}

// Works out the rectangle the picture fills inside the view, which toGame later inverts. A game of
// 800 x 600 in a view of 1920 x 1080 has the scales 2.4 and 1.8; the smaller wins, so the picture
// is 1440 x 1080 with its left edge at 240. Negative sizes count as 0.
void GameOpenGLView::setGeometry(int viewWidth, int viewHeight, int gameWidth, int gameHeight,
                                 bool stretched) {
  mViewWidth = std::max(viewWidth, 0);
  mViewHeight = std::max(viewHeight, 0);
  mGameWidth = std::max(gameWidth, 0);
  mGameHeight = std::max(gameHeight, 0);
  // An unknown game size takes this branch as well, which keeps the divisions below from dividing
  // by zero.
  if (stretched || mGameWidth == 0 || mGameHeight == 0) {
    mPicX = mPicY = 0;
    mPicWidth = static_cast<float>(mViewWidth);
    mPicHeight = static_cast<float>(mViewHeight);
    return;
  }
  // Scaled to fit, centred, the aspect kept: bars on two sides when the shapes differ.
  float scale = std::min(static_cast<float>(mViewWidth) / static_cast<float>(mGameWidth),
                         static_cast<float>(mViewHeight) / static_cast<float>(mGameHeight));
  mPicWidth = static_cast<float>(mGameWidth) * scale;
  mPicHeight = static_cast<float>(mGameHeight) * scale;
  mPicX = (static_cast<float>(mViewWidth) - mPicWidth) / 2;
  mPicY = (static_cast<float>(mViewHeight) - mPicHeight) / 2;
}

void GameOpenGLView::pictureRect(float* x, float* y, float* width, float* height) const {
  if (x) *x = mPicX;
  if (y) *y = mPicY;
  if (width) *width = mPicWidth;
  if (height) *height = mPicHeight;
}

// Window coordinates to game coordinates. In the bars beside a scaled picture the mouse is
// held at the picture's edge, so the game still sees it at the screen's border.
void GameOpenGLView::toGame(float x, float y, float* gx, float* gy) const {
  // Without a picture area there is nothing to scale by, so the coordinates pass through
  // unchanged.
  if (mPicWidth <= 0 || mPicHeight <= 0) {
    *gx = x;
    *gy = y;
    return;
  }
  // The inverse of the scaling in setGeometry. With a game 800 wide shown 1440 wide from 240,
  // window x 960 becomes (960 - 240) * 800 / 1440 = 400.
  float scaleX = static_cast<float>(mGameWidth) / mPicWidth;
  float scaleY = static_cast<float>(mGameHeight) / mPicHeight;
  *gx = (x - mPicX) * scaleX;
  *gy = (y - mPicY) * scaleY;
  // Only the right and bottom edges are limited here. Left of or above the picture the result is
  // negative, and positionWord and postButtonsMove turn that into 0.
  if (mGameWidth > 0) *gx = std::min(*gx, static_cast<float>(mGameWidth - 1));
  if (mGameHeight > 0) *gy = std::min(*gy, static_cast<float>(mGameHeight - 1));
}

// Packs a window position as mouse messages carry it: x in the low 16 bits, y in the high 16. Game
// position 400, 300 gives 0x012C0190. Negative values must become 0 before the conversion, since
// converting a negative float to an unsigned integer is undefined.
uint32_t GameOpenGLView::positionWord(float x, float y) const {
  float gx, gy;
  toGame(x, y, &gx, &gy);
  uint32_t ux = gx < 0 ? 0u : static_cast<uint32_t>(gx) & 0xFFFF;
  uint32_t uy = gy < 0 ? 0u : static_cast<uint32_t>(gy) & 0xFFFF;
  return ux | (uy << 16);
}

// Takes game coordinates, unlike positionWord, which starts from window coordinates. The buttons
// are a bit set: 1 for left, 2 for right, 3 for both.
void GameOpenGLView::postButtonsMove(float gx, float gy) {
  Windows::WPARAM buttons = (mIsLeftDown ? 1u : 0u) + (mIsRightDown ? 2u : 0u);
  uint32_t ux = gx < 0 ? 0u : static_cast<uint32_t>(gx) & 0xFFFF;
  uint32_t uy = gy < 0 ? 0u : static_cast<uint32_t>(gy) & 0xFFFF;
  post(Windows::WM_MOUSEMOVE, buttons, static_cast<Windows::LPARAM>(ux | (uy << 16)));
}

// Every mouse position ends up here, including those made up by mouseExited. It decides whether
// the mouse belongs to the game, brings the cursor in line with that, and posts a move message.
// The position is remembered so that setCursorVisible can run the same decision again.
void GameOpenGLView::updateMouseTo(float x, float y) {
  float gx, gy;
  {
    std::lock_guard<std::mutex> lock(mMouseLock);
    mHaveLastPos = true;
    mLastX = x;
    mLastY = y;
    mOwnMouse = false;
    // The far edges are exclusive: in a view 800 wide, x 799 is inside and 800 is not.
    bool inside = x >= 0 && y >= 0 && x < static_cast<float>(mViewWidth) &&
                  y < static_cast<float>(mViewHeight);
    if (Kestrel::gIsGameFrontmost && mKeyWindow && inside) {
      mOwnMouse = true;
      toGame(x, y, &gx, &gy);
    } else {
      // When the mouse is not the game's, the game is told it rests in the middle, so that it does
      // not linger at an edge.
      gx = static_cast<float>(mGameWidth) / 2;
      gy = static_cast<float>(mGameHeight) / 2;
    }
    if (mOwnMouse) {
      if (mHardwareMouse && mCurCursor) SDL_SetCursor(mCurCursor);
      if (mHardwareMouse && mWantVisible) {
        // mSystemMouseVisible holds what SDL was last told, so SDL_ShowCursor is called on a
        // change and not on each movement.
        if (!mSystemMouseVisible) {
          mSystemMouseVisible = true;
          SDL_ShowCursor(SDL_ENABLE);
        }
      } else if (mSystemMouseVisible) {
        mSystemMouseVisible = false;
        SDL_ShowCursor(SDL_DISABLE);
      }
    } else if (!mSystemMouseVisible) {
      mSystemMouseVisible = true;
      SDL_SetCursor(SDL_GetDefaultCursor());
      SDL_ShowCursor(SDL_ENABLE);
    }
  }
  // Posted after the block has released the lock, so the message queue is not entered while the
  // lock is held.
  postButtonsMove(gx, gy);
}

// Any point outside the view gives the same update: the centre, and the arrow cursor.
void GameOpenGLView::mouseExited() { updateMouseTo(-1.0f, -1.0f); }

void GameOpenGLView::setCursorVisible(bool visible) {
  mWantVisible = visible;
  if (mHaveLastPos) {
    // updateMouseTo takes mMouseLock itself, and a std::mutex must not be locked twice by one
    // thread, so it is called before the lock below is taken.
    updateMouseTo(mLastX, mLastY);
    return;
  }
  // No position seen yet: apply the wish to the cursor alone.
  std::lock_guard<std::mutex> lock(mMouseLock);
  if (mOwnMouse && mHardwareMouse) {
    if (visible && !mSystemMouseVisible) {
      mSystemMouseVisible = true;
      SDL_ShowCursor(SDL_ENABLE);
    } else if (!visible && mSystemMouseVisible) {
      mSystemMouseVisible = false;
      SDL_ShowCursor(SDL_DISABLE);
    }
  }
}

// Takes ownership of the cursor: it is freed when another replaces it or when the view is
// destroyed, so the caller must not free it.
void GameOpenGLView::setCursor(SDL_Cursor* cursor) {
  // Setting the current cursor again must stop here; going on would free it and then keep the
  // freed pointer.
  if (cursor == mCurCursor) return;
  {
    std::lock_guard<std::mutex> lock(mMouseLock);
    if (mCurCursor) SDL_FreeCursor(mCurCursor);
    mCurCursor = cursor;
  }
  // Applies the new cursor at once if the mouse is over the game. The lock had to be released
  // first, because this leads to updateMouseTo.
  watchMouse();
}

void GameOpenGLView::watchMouse() {
  if (mWindow) {
    // Where the mouse really is, inside the window or not.
    int x = 0, y = 0, left = 0, top = 0;
    SDL_GetGlobalMouseState(&x, &y);
    // The global position less the window's corner gives window coordinates: a mouse at 500 and a
    // window at 300 give 200. They may be negative or beyond the view, and updateMouseTo treats
    // that as outside.
    SDL_GetWindowPosition(mWindow, &left, &top);
    updateMouseTo(static_cast<float>(x - left), static_cast<float>(y - top));
  }
  addWindowMessageForModifiers(flagsFromSDL(SDL_GetModState()));
}

void GameOpenGLView::mouseDown(float x, float y, int clickCount, unsigned long flags) {
  updateMouseTo(x, y);
  auto where = static_cast<Windows::LPARAM>(positionWord(x, y));
  if (flags & kControl) {
    // A click with Control held acts as a right click. This is remembered because Control may be
    // let go before the button, and mouseUp must still release the button that was reported as
    // pressed.
    mWasRightClick = true;
    mIsRightDown = true;
    mIsLeftDown = false;
    post(clickCount >= 2 ? Windows::WM_RBUTTONDBLCLK : Windows::WM_RBUTTONDOWN, 2, where);
  } else {
    mIsLeftDown = true;
    mWasRightClick = false;
    mIsRightDown = false;
    post(clickCount >= 2 ? Windows::WM_LBUTTONDBLCLK : Windows::WM_LBUTTONDOWN, 1, where);
  }
}

void GameOpenGLView::mouseUp(float x, float y) {
  updateMouseTo(x, y);
  auto where = static_cast<Windows::LPARAM>(positionWord(x, y));
  if (mWasRightClick) {
    mIsRightDown = false;
    post(Windows::WM_RBUTTONUP, 0, where);
  } else {
    mIsLeftDown = false;
    post(Windows::WM_LBUTTONUP, 0, where);
  }
  mWasRightClick = false;
}

// The real right button: no mouse update first, no double click.
void GameOpenGLView::rightMouseDown(float x, float y) {
  mIsRightDown = true;
  post(Windows::WM_RBUTTONDOWN, 2, static_cast<Windows::LPARAM>(positionWord(x, y)));
}

void GameOpenGLView::rightMouseUp(float x, float y) {
  mIsRightDown = false;
  post(Windows::WM_RBUTTONUP, 0, static_cast<Windows::LPARAM>(positionWord(x, y)));
}

// One line of wheel movement is a delta of 20 in the high word.
void GameOpenGLView::scrollWheel(float x, float y, float deltaY) {
  auto delta = static_cast<int32_t>(deltaY * 20.0f);
  // The cast comes before the shift so that negative movement shifts as plain bits. One line down
  // is -20 and gives 0xFFEC0000; half a line up gives 0x000A0000. Movement below a twentieth of a
  // line is cut to 0 and still posted.
  auto high = static_cast<uint32_t>(delta) << 16;
  post(Windows::WM_MOUSEWHEEL, high, static_cast<Windows::LPARAM>(positionWord(x, y)));
}

// Compares the new modifier state with the last one reported and posts a key message for each
// difference. With Shift already known, Shift and Control together post one key-down for Control.
// Command is stored with the rest but has no message.
void GameOpenGLView::addWindowMessageForModifiers(unsigned long flags) {
  static constexpr struct {
    unsigned long flag;
    unsigned key;
  } kKeys[] = {{kControl, kVK_CONTROL}, {kShift, kVK_SHIFT}, {kOption, kVK_MENU}};
  unsigned long changed = flags ^ mWinMsgKnownModifierKeys;
  for (auto const& key : kKeys) {
    if (changed & key.flag)
      post((flags & key.flag) ? Windows::WM_KEYDOWN : Windows::WM_KEYUP, key.key, 0);
  }
  mWinMsgKnownModifierKeys = flags;
}

// Takes the key's character k and the typed character c, which can differ, as with Shift held. A
// press may post a character message; press and release both post a key message with a Windows key
// code.
bool GameOpenGLView::handleKey(unsigned k, unsigned c, bool down, unsigned long flags) {
  bool keypad = (flags & kNumericPad) != 0;
  if (down) {
    if (c == kKeypadEnter && k == kKeypadEnter) c = 13;  // Control-C types the same 3
    if (c == kBackspace) c = 8;
    if (keypad && c >= '0' && c <= '9') c = kVK_NUMPAD0 + (c - '0');
    // Function and arrow keys have codes from 0xF700 to 0xF7FF. These are no text, so they produce
    // a key message alone.
    if (c != 0 && !(c >= 0xF700 && c <= 0xF7FF)) post(Windows::WM_CHAR, c, 0);
  }
  unsigned key;
  if (k >= 0xF700 && k <= 0xF703) {
    // In the order up, down, left, right, the same as the codes 0xF700 to 0xF703 that keyCharacter
    // returns.
    static constexpr unsigned kArrows[] = {38, 40, 37, 39};
    key = kArrows[k - 0xF700];
  } else if (k >= kF1 && k <= kF1 + 11) {
    // F1 to F12 become 112 to 123; F5, for instance, is 116.
    key = 112 + (k - kF1);
  } else {
    switch (k) {
      case kInsert: key = 45; break;
      case kForwardDelete: key = 46; break;
      case kHome: key = 36; break;
      case kEnd: key = 35; break;
      case kPageUp: key = 33; break;
      case kPageDown: key = 34; break;
      case kHelp: key = 45; break;
      case kKeypadEnter: key = 13; break;
      case kBackspace: key = 8; break;
      default: key = k; break;
    }
  }
  // The keypad has key codes of its own: its 7 becomes 96 + 7 = 103, while the 7 of the main row
  // stays 55.
  if (keypad) {
    if (key == '.')
      key = kVK_DECIMAL;
    else if (key >= '0' && key <= '9')
      key = kVK_NUMPAD0 + (key - '0');
  }
  // Tests k and not key: F1 has become 112 by now, which is also the code of 'p', and must not be
  // turned into a letter.
  if (k >= 'a' && k <= 'z') key = k - 'a' + 'A';
  // A function key without a translation ends here, before a modifier or key message is posted.
  if (key >= 0xF700 && key <= 0xF7FF) return true;
  // Modifiers go first, so the game knows about Shift or Control before the key they belong to.
  // The keypad mark describes the key rather than a held modifier and is taken out.
  addWindowMessageForModifiers(flags & ~kNumericPad);
  post(down ? Windows::WM_KEYDOWN : Windows::WM_KEYUP, key, 0);
  return true;
}

// Packs the flags into four bits; Control with Shift gives 2 + 4 = 6.
unsigned GameOpenGLView::convertModifiers(unsigned long flags) {
  return ((flags & kCommand) ? 1u : 0u) + ((flags & kControl) ? 2u : 0u) +
         ((flags & kShift) ? 4u : 0u) + ((flags & kOption) ? 8u : 0u);
}

int GameOpenGLView::DInputScanCodeFromUnicode(unsigned character, bool wasNumPad) {
  if (character < 128) {
    // Has to come before the plain lookup, which would take the digit for the main row: keypad 7
    // is 71, the other 7 is 8.
    if (wasNumPad && character >= '0' && character <= '9') {
      static constexpr int kPad[] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
      return kPad[character - '0'];
    }
    return asciiScanCode(character);
  }
  if (character >= kF1 && character <= kF1 + 9) return 59 + static_cast<int>(character - kF1);
  switch (character) {
    case 0xF700: return 200;
    case 0xF701: return 208;
    case 0xF702: return 203;
    case 0xF703: return 205;
    // F11 and F12 do not follow on from F1 to F10, which take 59 to 68, so they are listed singly.
    case kF1 + 10: return 87;
    case kF1 + 11: return 88;
    case kInsert: return 210;
    case kHelp: return 210;
    case kForwardDelete: return 211;
    case kHome: return 199;
    case kEnd: return 207;
    case kPageUp: return 201;
    case kPageDown: return 209;
    default: return 0;
  }
}

unsigned long GameOpenGLView::flagsFromSDL(unsigned sdlModifiers) {
  unsigned long flags = 0;
  if (sdlModifiers & KMOD_SHIFT) flags |= kShift;
  if (sdlModifiers & KMOD_CTRL) flags |= kControl;
  if (sdlModifiers & KMOD_ALT) flags |= kOption;
  if (sdlModifiers & KMOD_GUI) flags |= kCommand;
  return flags;
}

// Gives the character a key stands for, whatever modifiers are held: 0 for a modifier or lock key,
// a code from 0xF700 up for keys without a character. keypad may be null if the caller does not
// need it.
unsigned GameOpenGLView::keyCharacter(int32_t sdlKey, bool* keypad) {
  if (keypad) *keypad = false;
  auto pad = [keypad](unsigned c) {
    if (keypad) *keypad = true;
    return c;
  };
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return kF1 + static_cast<unsigned>(sdlKey - SDLK_F1);
  if (sdlKey >= SDLK_F13 && sdlKey <= SDLK_F24)
    return kF1 + 12 + static_cast<unsigned>(sdlKey - SDLK_F13);
  // SDL numbers the keypad from 1 to 9 and puts 0 behind them, so 0 has its own case below.
  if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9)
    return pad('1' + static_cast<unsigned>(sdlKey - SDLK_KP_1));
  switch (sdlKey) {
    case SDLK_UP: return 0xF700;
    case SDLK_DOWN: return 0xF701;
    case SDLK_LEFT: return 0xF702;
    case SDLK_RIGHT: return 0xF703;
    case SDLK_INSERT: return kInsert;
    case SDLK_DELETE: return kForwardDelete;
    case SDLK_HOME: return kHome;
    case SDLK_END: return kEnd;
    case SDLK_PAGEUP: return kPageUp;
    case SDLK_PAGEDOWN: return kPageDown;
    case SDLK_HELP: return kHelp;
    case SDLK_BACKSPACE: return kBackspace;
    case SDLK_KP_0: return pad('0');
    case SDLK_KP_PERIOD: return pad('.');
    case SDLK_KP_DIVIDE: return pad('/');
    case SDLK_KP_MULTIPLY: return pad('*');
    case SDLK_KP_MINUS: return pad('-');
    case SDLK_KP_PLUS: return pad('+');
    case SDLK_KP_EQUALS: return pad('=');
    case SDLK_KP_ENTER: return pad(kKeypadEnter);
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_MODE: return 0;
    default: break;
  }
  // Keys that type a character have it as their code; others have no character here.
  if (sdlKey > 0 && sdlKey < 0x110000 && !(sdlKey & SDLK_SCANCODE_MASK))
    return static_cast<unsigned>(sdlKey);
  return kBegin + 0x80;  // a function key the game does not know: nothing is sent
}

void GameOpenGLView::keyEvent(SDL_KeyboardEvent const& key, char const* typedText) {
  unsigned long flags = flagsFromSDL(key.keysym.mod);
  bool down = key.type == SDL_KEYDOWN;
  bool keypad = false;
  unsigned k = keyCharacter(key.keysym.sym, &keypad);
  if (k == 0) {  // a modifier key changed
    addWindowMessageForModifiers(flags);
    return;
  }
  if (keypad) flags |= kNumericPad;
  unsigned c = 0;
  char const* text = typedText ? typedText : "";
  if (down) {
    if (keypad) {
      // Keypad characters come from the key itself. The text event for the same press is left
      // unused here and at the end, or the character would be posted twice.
      c = k;
    } else if (*text) {
      // Moves text past the first character, which goes along with the key; the call at the end
      // posts what is left.
      c = nextTypedCharacter(text);
    } else if ((flags & kControl) && k >= 'a' && k <= 'z') {
      // 'c' is 99, so Control-C gives 3.
      c = k - 'a' + 1;  // a Control-letter types its control character, which gives no text event
    } else if (k == 13 || k == 9 || k == 27 || k == kBackspace || k >= 0xF700) {
      // These keys bring no text event, so the key's own code stands in for the typed character.
      c = k;
    }
  }
  handleKey(k, c, down, flags);
  if (down && !keypad) textInput(text);  // any further characters
}

void GameOpenGLView::textInput(char const* text) {
  char const* p = text ? text : "";
  while (unsigned c = nextTypedCharacter(p)) post(Windows::WM_CHAR, c, 0);
}

bool GameOpenGLView::handleEvent(SDL_Event const& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      updateMouseTo(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool isDown = event.type == SDL_MOUSEBUTTONDOWN;
      auto x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
      if (event.button.button == SDL_BUTTON_LEFT) {
        if (isDown)
          mouseDown(x, y, event.button.clicks, flagsFromSDL(SDL_GetModState()));
        else
          mouseUp(x, y);
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        if (isDown)
          rightMouseDown(x, y);
        else
          rightMouseUp(x, y);
      }
      // Other buttons count as handled too, though no message is posted for them.
      return true;
    }
    case SDL_MOUSEWHEEL: {
      float delta = event.wheel.preciseY;
      // SDL marks a reversed scrolling direction instead of correcting it; negating restores the
      // usual sign.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
      scrollWheel(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY),
                  delta);
      return true;
    }
    case SDL_KEYDOWN: {
      // The characters a key types come as the text event right behind it.
      SDL_Event next;
      char text[sizeof(next.text.text) + 1] = {};
      // First looks at the front of the queue without removing it, and takes the text event only
      // if it is the very next one. Asking for a text event straight away could fetch one that
      // belongs to a later key. Once taken, it does not reach the text case below, so its
      // characters are posted once.
      if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
          next.type == SDL_TEXTINPUT &&
          SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
        SDL_strlcpy(text, next.text.text, sizeof(text));
      }
      keyEvent(event.key, text);
      return true;
    }
    case SDL_KEYUP: keyEvent(event.key, nullptr); return true;
    case SDL_TEXTINPUT: textInput(event.text.text); return true;
    default: return false;
  }
}
