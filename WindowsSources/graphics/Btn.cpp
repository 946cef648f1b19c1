// Buttons: construction with and without labels, and the press, release, hot-key, hover and
// auto-repeat logic.
#include "graphics/Btn.h"

#include "graphics/Input.h"
#include "graphics/InputData.h"
#include "graphics/Interface.h"
#include "graphics/Sound.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "session/EventClasses.h"
#include "session/timer.h"

namespace {
// Builds four-frame buttons and turns input events into their state, frame and flags. A
// constructor first gets an image, then runs Init, and draws the label last, if there is one.
// Update changes the state, calls OnUp or OnDown, and leaves _Clicked and _Pressed for the owner,
// who must read them before the next Update clears them. Timer ticks drive the auto-repeat, the
// release of held buttons and the hover frame.
constexpr int kClickSound = 25;
// The clock's animation tick, 0 without a clock.
int AnimationTick() { return gpTimer ? gpTimer->GetAnimTicks() : 0; }
}  // namespace

CVXBtn::CVXBtn() { Init(); }

CVXBtn::CVXBtn(int width, int height, int bits) : CSprite(width, height, bits) { Init(); }

CVXBtn::CVXBtn(const char* text, CFont* font, CVXID& id, char hotKey) {
  // Comes first because it creates the image that DrawButton prints into; it also runs Init.
  MakeLabelImage(text, font, false, 0);
  _ID = id;
  _HotKey = hotKey;
  DrawButton(text, font, 0);
}

CVXBtn::CVXBtn(const char* bitmap, const char* text, CFont* font, int number, char hotKey,
               uint16_t colour)
    : CSprite(bitmap) {
  Init();
  _Number = number;
  _HotKey = hotKey;
  Individualize();
  DrawButton(text, font, colour);
}

CVXBtn::CVXBtn(const char* text, CFont* font, int number, char hotKey, uint16_t background,
               uint16_t colour) {
  MakeLabelImage(text, font, true, background);
  _Number = number;
  _HotKey = hotKey;
  DrawButton(text, font, colour);
}

CVXBtn::CVXBtn(const char* bitmap, const char* text, CFont* font, CVXID& id, char hotKey)
    : CSprite(bitmap) {
  Init();
  _ID = id;
  _HotKey = hotKey;
  Individualize();
  DrawButton(text, font, 0);
}

CVXBtn::CVXBtn(const char* bitmap, const char* text, CFont* font, int number, char hotKey)
    : CSprite(bitmap) {
  Init();
  _Number = number;
  _HotKey = hotKey;
  Individualize();
  DrawButton(text, font, 0);
}

CVXBtn::CVXBtn(const char* bitmap, CVXID& id, char hotKey) : CSprite(bitmap) {
  Init();
  _ID = id;
  _HotKey = hotKey;
}

CVXBtn::CVXBtn(const char* bitmap, int number, char hotKey) : CSprite(bitmap) {
  Init();
  _Number = number;
  _HotKey = hotKey;
}

void CVXBtn::MakeLabelImage(const char* text, CFont* font, bool fill, uint16_t background) {
  const int width = font ? font->Length(text) : 0;
  const int height = font ? font->GetHeight() : 0;
  // Four frames, each as wide as the text: a label 30 wide and 12 high gives a 120 x 12 image.
  // Without a font or text width the image is still 4 x 1, never empty.
  Create(4 * (width > 0 ? width : 1), height > 0 ? height : 1, 16);
  if (fill) _pImage->Fill16Bit(background);
  Init();
}

// Leaves the id, number and hot key alone. When called from a constructor, SetUpFrame is CVXBtn's
// own version, even if a derived class overrides it.
void CVXBtn::Init() {
  _Hovered = false;
  SetTotalFrames(4);
  if (_Disabled) SetUpFrame();
  _State = 0;
  _Disabled = false;
  SetUpFrame();
  _Clicked = false;
  _OwnSound = -1;
  _OwnSoundPlayed = false;
  _Pressed = false;
  _NextRepeat = 0;
  _RepeatInterval = 16;
  _RepeatNeedsHold = true;
}

// Changes state and frame only; callers that want the handler call OnUp themselves.
void CVXBtn::Up() {
  _State = 0;
  SetUpFrame();
  _OwnSoundPlayed = false;
}

void CVXBtn::Down() {
  _State = 1;
  SetDownFrame();
}

// Runs the handler and reports a click without touching state or frame.
void CVXBtn::ForceOnDown() {
  OnDown();
  _Clicked = true;
}

void CVXBtn::Enable() {
  // Only a disabled button changes frame, so enabling one that is already enabled and down keeps
  // its down frame.
  if (_Disabled) SetUpFrame();
  _Disabled = false;
}

int CVXBtn::HandleInput(CVXInputEvent* event) { return Update(static_cast<CVXEvent*>(event)); }

void CVXBtn::DrawButton(const char* text, CFont* font, uint16_t colour) {
  if (font == nullptr || text == nullptr || _pImage == nullptr) return;
  const int frameWidth = GetWidth(), frameHeight = GetHeight();
  // Centres the label in one frame: 60 wide in a frame of 100 gives x = 20, and the copy for frame
  // 2 starts at 220.
  int x = (frameWidth - font->Length(text)) / 2;
  int y = (frameHeight - font->GetHeight()) / 2;
  // A label wider than its frame starts at the frame's edge; a negative x would begin in the frame
  // before.
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  const uint16_t colours[4] = {colour, TrueToHigh(255, 255, 255), TrueToHigh(255, 255, 255),
                               TrueToHigh(128, 128, 128)};
  for (int frame = 0; frame < 4; ++frame)
    font->Print(text, x + frame * frameWidth, y, _pImage, colours[frame]);
}

void CVXBtn::ShowOverIfAllowed() {
  if (isUp() && TakeHoverPermission()) SetOverFrame();
}

int CVXBtn::Update(CVXEvent* event) {
  _Clicked = false;
  _Pressed = false;
  if (event == nullptr) return 0;
  const CInputInfo in = ReadInput(event);
  const bool inside = in.hasInput && Within(in.x, in.y);
  const bool click = in.type == _CVXEVT_MOUSELBDOWN_ || in.type == _CVXEVT_MOUSELBUP_ ||
                     in.type == _CVXEVT_MOUSELBDOUBLECLICK_;
  // A disabled or hidden button still answers 3 to a click inside it, but changes nothing.
  if (_Disabled || IsHidden()) return click && inside ? 3 : 0;

  switch (in.type) {
    case _CVXEVT_MOUSEMOVE_:
      if (!inside) {
        _Hovered = false;
      } else {
        ShowOverIfAllowed();
        _Hovered = true;
      }
      return 0;
    case _CVXEVT_MOUSELBDOWN_:
      if (!inside) return 0;
      PlayInterfaceSound(kClickSound);
      if (isUp()) {
        if (_OwnSound != -1 && !_OwnSoundPlayed) PlayInterfaceSound(_OwnSound);
        _OwnSoundPlayed = true;
        Down();
        _Pressed = true;
        // Pressed at tick 100, the button repeats at the earliest at ticks 109, 114, 117 and 120:
        // the comparison is strict, and the interval falls from 4 to its floor of 2.
        _NextRepeat = AnimationTick() + 8;
        _RepeatInterval = 4;
      } else {
        if (_OwnSound != -1 && _OwnSoundPlayed) PlayInterfaceSound(_OwnSound);
        _OwnSoundPlayed = false;
        _State = 0;
        SetUpFrame();
      }
      return 3;
    case _CVXEVT_MOUSELBUP_:
      if (!inside) return 0;
      // The press has already switched the state, so a button now down runs OnDown. With
      // _RepeatNeedsHold set, a later tick raises it and runs OnUp; without it, the button stays
      // down until the next press.
      if (isUp())
        OnUp();
      else
        OnDown();
      _Pressed = false;
      _Clicked = true;
      return 3;
    case _CVXEVT_MOUSELBDOUBLECLICK_: return inside ? 3 : 0;
    case _CVXEVT_KEYUP_: {
      // A hot key of '+' also accepts '='.
      if (!(in.key == _HotKey || (_HotKey == '+' && in.key == '='))) return 0;
      PlayInterfaceSound(kClickSound);
      if (isUp()) {
        Down();
        OnDown();
        _Clicked = true;
        _Pressed = true;
      } else {
        Up();
        OnUp();
        _Clicked = true;
      }
      return 3;
    }
    case _CVXEVT_TIMER_TICK_LOOP_: {
      const bool held = isDown() && _RepeatNeedsHold ? CInput::LeftButtonHold() : false;
      if (isDown() && (!_RepeatNeedsHold || held)) {
        const int now = AnimationTick();
        if (now > _NextRepeat) {
          _Pressed = true;
          _NextRepeat = now + _RepeatInterval;
          _RepeatInterval = _RepeatInterval - 2 < 2 ? 2 : _RepeatInterval - 2;
        }
      }
      // Also raises a button whose mouse button was let go outside it, or one put down by its hot
      // key while the mouse button is not held.
      if (isDown() && _RepeatNeedsHold && !held) {
        Up();
        OnUp();
      }
      // The position is polled, so the over frame is dropped even if no move event reports the
      // pointer leaving.
      const CPoint mouse = CInput::MousePosition();
      const bool over = Within(mouse.x, mouse.y);
      if (!over && isUp()) {
        SetUpFrame();
        _OwnSoundPlayed = false;
      } else if (!over && isDown()) {
        SetDownFrame();
      } else if (over && isUp()) {
        ShowOverIfAllowed();
      }
      return 0;
    }
    default: return 0;
  }
}
