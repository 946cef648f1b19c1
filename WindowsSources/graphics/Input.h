#pragma once
// The input layer: polls the mouse once per frame, turns key presses and typed characters into
// input events, and keeps the state others ask for (position, buttons, Shift and Control, when
// the mouse last moved). Everything is static; gpInput is the one object.
#include <cstdint>

#include "core/Point.h"

class CInput {
 public:
  CInput() = default;
  virtual ~CInput() = default;

  static bool Create() { return true; }
  static void ShutDown() {}
  // The per-frame poll: a move event when the mouse moved, a held event while the left button
  // is held.
  static void Update();
  // A key press: Shift and Control are noted, special keys become key events, Tab with Shift
  // and F12 toggle the console.
  static void SetSpecialKeys(int virtualKey, int param);
  // A key release: only Shift and Control are noted.
  static void SetUpKeys(int virtualKey, int param);
  // A typed character (17 and -89 are dropped).
  static void GenerateKeyboardEvent(int character, int param);
  // The game key code of a special key, or 0 when it has none (the console keys included).
  static int SpecialKeyCode(int virtualKey, bool shift);

  static CPoint MousePosition() { return _ClippedPos; }
  static CPoint GetMousePosition() { return _ClippedPos; }
  static CPoint MouseRelative() { return _RelativePos; }
  static bool LeftButtonHold() { return _isLeftButton != 0; }
  static bool RightButtonHold() { return _isRightButton != 0; }
  // The window procedure's side: a button pressed or released.
  static void SetButton(bool left, bool down);

  // Where the mouse is read; the platform's GetCursorPos unless a test sets another.
  static bool (*_pCursorPos)(int* x, int* y);

  static CPoint _ClippedPos;
  static CPoint _PrevPos;
  static CPoint _RelativePos;
  static int32_t _LastMoved;
  static uint8_t _isLeftButton;
  static uint8_t _isRightButton;
  // The map view scrolls with the mouse's relative movement while set; any key release ends it.
  static uint8_t _isMiddle;
  static uint8_t _isShift;
  static uint8_t _isControl;
};

extern CInput* gpInput;
