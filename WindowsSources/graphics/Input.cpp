// The input layer: the mouse poll, key presses and typed characters as input events.
#include "graphics/Input.h"

#include <algorithm>

#include "WindowsCompat/WindowMessages.h"
#include "graphics/Video.h"
#include "mapview/Console.h"
#include "session/EventClasses.h"
#include "session/Scheduler.h"
#include "session/timer.h"

// Turns the polled mouse position and the key calls into input events and keeps the state behind
// them in static members. Update runs once per frame and compares the cursor with the previous
// poll, while the key and button methods are called as things happen. Shift and Control must be
// noted before the key they modify, because SetSpecialKeys reads the stored flag.
CPoint CInput::_ClippedPos;
CPoint CInput::_PrevPos;
CPoint CInput::_RelativePos;
int32_t CInput::_LastMoved = 0;
uint8_t CInput::_isLeftButton = 0;
uint8_t CInput::_isRightButton = 0;
uint8_t CInput::_isMiddle = 0;
uint8_t CInput::_isShift = 0;
uint8_t CInput::_isControl = 0;
CInput* gpInput = nullptr;

namespace {

bool PlatformCursor(int* x, int* y) {
  Windows::POINT point{0, 0};
  const bool ok = Windows::GetCursorPos(&point) != 0;
  *x = point.x;
  *y = point.y;
  return ok;
}

void Post(unsigned type, int key, int param, int x, int y) {
  auto* event = new CVXInputEvent(type, ALLID);
  CVXInputEventData* block = event->GetBlock();
  // A negative code such as -89 survives the unsigned field, as ReadInput casts it back to
  // int32_t.
  block->key = static_cast<uint32_t>(key);
  block->param = static_cast<uint32_t>(param);
  block->x = x;
  block->y = y;
  event->sendToNet = 0;
  PostInputEvent(event);
}

}  // namespace

bool (*CInput::_pCursorPos)(int* x, int* y) = &PlatformCursor;

void CInput::Update() {
  int x = 0, y = 0;
  if (_pCursorPos) _pCursorPos(&x, &y);
  // Positions are relative to the front clipper and stop at 0: with left at 100, a cursor at 60
  // gives 0.
  x = std::max(x - CVideo::FrontClipper.left, 0);
  y = std::max(y - CVideo::FrontClipper.top, 0);
  if (x != _PrevPos.x || y != _PrevPos.y) {
    // This stays at the last movement while the mouse rests. The move event carries a position
    // that may lie past the right or bottom edge, unlike the held event below.
    _RelativePos = CPoint{x - _PrevPos.x, y - _PrevPos.y};
    Post(_CVXEVT_MOUSEMOVE_, 0, 0, x, y);
    _LastMoved = gpTimer ? gpTimer->GetAnimTicks() : 0;
  }
  _PrevPos = CPoint{x, y};
  const int width = CVideo::GetBackBufferWidth(), height = CVideo::GetBackBufferHeight();
  _ClippedPos =
      CPoint{std::clamp(x, 0, std::max(width - 1, 0)), std::clamp(y, 0, std::max(height - 1, 0))};
  if (_isLeftButton) Post(_CVXEVT_MOUSELBHELD_, 0, 0, _ClippedPos.x, _ClippedPos.y);
}

int CInput::SpecialKeyCode(int virtualKey, bool shift) {
  switch (virtualKey) {
    case 9: return shift ? 0 : 267;
    case 19: return 19;
    case 27: return 14;
    case 33: return 260;
    case 34: return 261;
    case 35: return 17;
    case 36: return 16;
    case 37: return 3;
    case 38: return 1;
    case 39: return 4;
    case 40: return 2;
    case 46: return 7;
    case 112: return shift ? 256 : 255;
    case 122: return 266;
    case 123: return shift ? 267 : 0;
    case 220: return -89;
    default: break;
  }
  // F2 to F10: 354 down to 346 alone, 257 up to 265 with Shift.
  if (virtualKey >= 113 && virtualKey <= 121)
    return shift ? 257 + (virtualKey - 113) : 354 - (virtualKey - 113);
  return 0;
}

void CInput::SetSpecialKeys(int virtualKey, int param) {
  if (virtualKey == 16) {
    _isShift = 1;
    return;
  }
  if (virtualKey == 17) {
    _isControl = 1;
    return;
  }
  const bool shift = _isShift != 0;
  // These two combinations have no key code, so they go straight to the console and no input event
  // is posted.
  if ((virtualKey == 9 && shift) || (virtualKey == 123 && !shift)) {
    CVXGenericEvent toggle(_CVXEVT_TOGGLE_CONSOLE_, ALLID);
    ConsoleUpdate(&toggle);
    return;
  }
  const int code = SpecialKeyCode(virtualKey, shift);
  // The event is posted on the press although its type is KEYUP; SetUpKeys posts nothing on
  // release.
  if (code != 0) Post(_CVXEVT_KEYUP_, code, param, 0, 0);
}

void CInput::SetUpKeys(int virtualKey, int) {
  if (virtualKey == 16) _isShift = 0;
  if (virtualKey == 17) _isControl = 0;
}

void CInput::GenerateKeyboardEvent(int character, int param) {
  // SpecialKeyCode already yields 17 for key 35 and -89 for key 220. 0xA7 is -89 read as an
  // unsigned byte (256 - 89 = 167).
  if (character == 17 || character == -89 || character == 0xA7) return;
  Post(_CVXEVT_KEYUP_, character, param, 0, 0);
}

void CInput::SetButton(bool left, bool down) {
  (left ? _isLeftButton : _isRightButton) = down ? 1 : 0;
}
