#pragma once
// The view that fills the game window: it turns SDL mouse, wheel and key events into the
// window messages and virtual-key codes the game's window procedure reads, and owns the
// system cursor's visibility over the window. Positions are reported in the game picture's
// coordinates, origin at the top left, whatever size the window is shown at.
#include <cstdint>
#include <mutex>

struct SDL_Cursor;
struct SDL_Window;
struct SDL_KeyboardEvent;
union SDL_Event;

class GameOpenGLView {
 public:
  // Modifier flags as the view keeps them.
  static constexpr unsigned long kShift = 0x20000;
  static constexpr unsigned long kControl = 0x40000;
  static constexpr unsigned long kOption = 0x80000;
  static constexpr unsigned long kCommand = 0x100000;
  static constexpr unsigned long kNumericPad = 0x200000;

  // Characters that stand for keys without a character of their own.
  static constexpr unsigned kUpArrow = 0xF700;
  static constexpr unsigned kF1 = 0xF704;
  static constexpr unsigned kInsert = 0xF727;
  static constexpr unsigned kForwardDelete = 0xF728;
  static constexpr unsigned kHome = 0xF729;
  static constexpr unsigned kBegin = 0xF72A;
  static constexpr unsigned kEnd = 0xF72B;
  static constexpr unsigned kPageUp = 0xF72C;
  static constexpr unsigned kPageDown = 0xF72D;
  static constexpr unsigned kHelp = 0xF746;
  static constexpr unsigned kKeypadEnter = 3;
  static constexpr unsigned kBackspace = 127;

  GameOpenGLView();
  ~GameOpenGLView();
  GameOpenGLView(GameOpenGLView const&) = delete;
  GameOpenGLView& operator=(GameOpenGLView const&) = delete;

  // The view's size in window coordinates, and the picture shown in it: the game's size and
  // where it lies in the view (it is scaled to fit, or stretched to fill).
  void setGeometry(int viewWidth, int viewHeight, int gameWidth, int gameHeight, bool stretched);
  // Whether the view's window has the keyboard focus.
  void setKeyWindow(bool key) { mKeyWindow = key; }
  void setWindow(SDL_Window* window) { mWindow = window; }
  bool keyWindow() const { return mKeyWindow; }
  // The picture's rectangle in the view (x, y from the top left, width, height).
  void pictureRect(float* x, float* y, float* width, float* height) const;
  int gameWidth() const { return mGameWidth; }
  int gameHeight() const { return mGameHeight; }

  // One SDL input event. A key-down takes the text event that follows it in the SDL queue
  // (its typed characters); returns true when the event was input for the view.
  bool handleEvent(SDL_Event const& event);
  // The same with the key's typed text given (UTF-8, may be null).
  void keyEvent(SDL_KeyboardEvent const& key, char const* typedText);
  // Typed text that arrived on its own: one character message per character.
  void textInput(char const* text);

  bool cursorVisible() const { return mWantVisible; }
  // Re-applies the cursor at the last position the mouse was seen at; before any position is
  // known only the cursor changes (no mouse move is posted at the origin).
  void setCursorVisible(bool visible);
  // Takes the cursor over (the view frees it when another replaces it).
  void setCursor(SDL_Cursor* cursor);
  bool canUseBigCursors() const { return mBigMouse; }
  void resetSystemCursorFlagTo(bool visible) { mSystemMouseVisible = visible; }
  bool systemCursorVisible() const { return mSystemMouseVisible; }
  bool ownMouse() const { return mOwnMouse; }

  // The mouse update at a point in window coordinates.
  void updateMouseTo(float x, float y);
  // The mouse left the window: a mouse update at a point outside the view.
  void mouseExited();
  // Resynchronisation: a mouse update at the mouse's current place (only once the view has a
  // window), then the current modifiers, so changes missed while the window was inactive
  // are reported.
  void watchMouse();

  void mouseDown(float x, float y, int clickCount, unsigned long flags);
  void mouseUp(float x, float y);
  void rightMouseDown(float x, float y);
  void rightMouseUp(float x, float y);
  // deltaY in lines (positive away from the user).
  void scrollWheel(float x, float y, float deltaY);

  void addWindowMessageForModifiers(unsigned long flags);
  // k: the key's character without modifiers; c: the typed character (0 for none).
  bool handleKey(unsigned k, unsigned c, bool down, unsigned long flags);

  // 1 Command, 2 Control, 4 Shift, 8 Option, summed.
  static unsigned convertModifiers(unsigned long flags);
  // The DirectInput key code (PC scan-code set 1, US layout) of a character.
  static int DInputScanCodeFromUnicode(unsigned character, bool wasNumPad);
  // SDL's modifier state as the view's flags.
  static unsigned long flagsFromSDL(unsigned sdlModifiers);
  // The character without modifiers that stands for an SDL key (0 for keys the game never
  // sees, such as the modifiers themselves); keypad keys set *keypad.
  static unsigned keyCharacter(int32_t sdlKey, bool* keypad);

  // The position word of a point in window coordinates: x | (y << 16) in game coordinates.
  uint32_t positionWord(float x, float y) const;

 private:
  void toGame(float x, float y, float* gx, float* gy) const;
  void postButtonsMove(float gx, float gy);

  bool mHardwareMouse;
  bool mBigMouse;
  bool mWantVisible;
  SDL_Cursor* mCurCursor;
  std::mutex mMouseLock;
  bool mOwnMouse;
  bool mHaveLastPos;
  float mLastX, mLastY;
  bool mWasRightClick;
  bool mIsLeftDown;
  bool mIsRightDown;
  bool mSystemMouseVisible;
  unsigned long mWinMsgKnownModifierKeys;
  bool mKeyWindow;
  SDL_Window* mWindow = nullptr;
  int mViewWidth, mViewHeight;
  int mGameWidth, mGameHeight;
  float mPicX, mPicY, mPicWidth, mPicHeight;
};
