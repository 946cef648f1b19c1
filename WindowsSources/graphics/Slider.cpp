// The slider and its knob: layout, arrow steps, dragging, limits and the knob's lock.
#include "graphics/Slider.h"

#include "graphics/Input.h"
#include "graphics/InputData.h"
#include "graphics/imagebase.h"
#include "session/EventClasses.h"

namespace {

// Keeps a value between a minimum and a maximum and converts it to a knob position and back. The
// range is in the value's own units, while the lower and upper limits are fractions of it. Update
// places the knob from the value, offers the event to the arrows and then the knob, and only
// afterwards steps the value or lets it follow the mouse, so a change shows at the next Update or
// MoveTo. The slider owns its arrows, knob and caps and lays them out around the bar.
constexpr const char* kMinCap = "gfx\\interface\\mincap.bmp";
constexpr const char* kMaxCap = "gfx\\interface\\maxcap.bmp";
constexpr int kArrowGap = 8;

void CentreOn(CSprite* sprite, int x, int y) {
  sprite->MoveTo(x - sprite->GetWidth() / 2, y - sprite->GetHeight() / 2);
}

}  // namespace

CBullet::CBullet(const char* bitmap) : CVXBtn(bitmap, 0, 0) {}

void CBullet::Lock() {
  // CSlider::Update's release branch skips a disabled knob, so a held one has to come up before it
  // is disabled.
  if (_RepeatNeedsHold) Up();
  Disable();
}

void CBullet::ToggleLock() {
  if (_Disabled)
    Enable();
  else
    Lock();
}

int CBullet::Update(CVXEvent* event) {
  if (event == nullptr) return CVXBtn::Update(event);
  const CInputInfo in = ReadInput(event);
  const bool over = in.hasInput && Within(in.x, in.y);
  if (in.type == _CVXEVT_MOUSELBDOWN_) {
    if (!_Disabled && over) {
      _PressX = _X;
      _PressY = _Y;
    }
  } else if ((in.type == _CVXEVT_MOUSERBUP_ && !isDown()) ||
             in.type == _CVXEVT_MOUSELBDOUBLECLICK_) {
    // A right click has no left press before it to record the place, so the knob's present
    // position is taken.
    if (in.type == _CVXEVT_MOUSERBUP_ && !_Disabled) {
      _PressX = _X;
      _PressY = _Y;
    }
    if (over) {
      ToggleLock();
      CSprite::MoveTo(_PressX, _PressY);
      return UPDATE_HANDLED;
    }
  }
  return CVXBtn::Update(event);
}

CSlider::CSlider(float minimum, float maximum, float value, float step, const char* leftArrow,
                 const char* rightArrow, const char* knob, const char* bar)
    : CSprite(bar), _Value(value), _Step(step), _Minimum(minimum), _Maximum(maximum) {
  _pLeftArrow = new CVXBtn(leftArrow, 0, 0);
  _pRightArrow = new CVXBtn(rightArrow, 0, 0);
  _pKnob = new CBullet(knob);
  _pMinCap = new CSprite(kMinCap);
  _pMaxCap = new CSprite(kMaxCap);
  // The layout uses all five parts, so they must exist by now.
  MoveTo(0, 0);
}

CSlider::~CSlider() {
  delete _pLeftArrow;
  delete _pRightArrow;
  delete _pKnob;
  delete _pMinCap;
  delete _pMaxCap;
}

float CSlider::Fraction(float value) const {
  // With a range of 10 to 50, a value of 20 gives 10 / 40 = 0.25. A value outside the range gives
  // a fraction outside 0 to 1.
  const float range = _Maximum - _Minimum;
  return range > 0.0f ? (value - _Minimum) / range : 0.0f;
}

void CSlider::PlaceKnob() {
  const int centreY = _Y + GetHeight() / 2;
  // A bar at x 100, 200 wide, with the value at 0.25 of the range puts the knob's centre at 150.
  CentreOn(_pKnob, _X + static_cast<int>(static_cast<float>(GetWidth()) * Fraction(_Value)),
           centreY);
}

void CSlider::MoveTo(int x, int y) {
  CSprite::MoveTo(x, y);
  const int width = GetWidth(), centreY = y + GetHeight() / 2;
  _pLeftArrow->MoveTo(x - _pLeftArrow->GetWidth() - kArrowGap,
                      centreY - _pLeftArrow->GetHeight() / 2);
  _pRightArrow->MoveTo(x + width + kArrowGap, centreY - _pRightArrow->GetHeight() / 2);
  PlaceKnob();
  if (!_pKnob->IsDisabled()) {
    // SetLimits leaves the caps where they are; they take up new limits here.
    CentreOn(_pMinCap, x + static_cast<int>(static_cast<float>(width) * _LowerLimit), centreY);
    CentreOn(_pMaxCap, x + static_cast<int>(static_cast<float>(width) * _UpperLimit), centreY);
  }
}

int CSlider::Draw(CVXDrawType type) {
  CSprite::Draw(type);
  if (_LowerLimit > 0.0f) _pMinCap->Draw(type);
  if (_UpperLimit < 1.0f) _pMaxCap->Draw(type);
  if (_ShowArrows) {
    _pLeftArrow->Draw(type);
    _pRightArrow->Draw(type);
  }
  // Drawn last, so the knob lies over the bar, caps and arrows.
  _pKnob->Draw(type);
  return 0;
}

void CSlider::KeepInRange() {
  if (_Value < _Minimum) _Value = _Minimum;
  if (_Value > _Maximum) _Value = _Maximum;
}

void CSlider::Limit() {
  const float range = _Maximum - _Minimum;
  if (range > 0.0f) {
    // With a range of 10 to 50 and an upper limit of 0.8, a value of 45 is at 0.875, is cut to 0.8
    // and becomes 42.
    float f = (_Value - _Minimum) / range;
    if (f < _LowerLimit) f = _LowerLimit;
    if (f > _UpperLimit) f = _UpperLimit;
    _Value = _Minimum + f * range;
  }
  KeepInRange();
}

void CSlider::Lock() {
  if (_Lockable) _pKnob->Lock();
}

bool CSlider::Within(int x, int y) {
  const int width = GetWidth(), height = GetHeight();
  // The strip reaches one bar height above and below the picture: at y 100 with height 20, rows 80
  // to 139 count.
  return x >= _X && x < _X + width && y >= _Y - height && y < _Y + 2 * height;
}

bool CSlider::WithinAny(int x, int y) {
  return _pLeftArrow->Within(x, y) || _pRightArrow->Within(x, y) || _pKnob->Within(x, y) ||
         CSprite::Within(x, y);
}

int CSlider::HandleInput(CVXInputEvent* event) { return Update(static_cast<CVXEvent*>(event)); }

void CSlider::SetDestinationImage(CImage* image) {
  CSprite::SetDestinationImage(image);
  _pLeftArrow->SetDestinationImage(image);
  _pRightArrow->SetDestinationImage(image);
  _pKnob->SetDestinationImage(image);
  // The caps stand on the bar, so they go where it goes.
  _pMinCap->SetDestinationImage(image);
  _pMaxCap->SetDestinationImage(image);
}

int CSlider::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const CInputInfo in = ReadInput(event);
  // No position is tested, so the knob is let go wherever the mouse is. Returning here leaves
  // _Dragging set until a later Update clears it.
  if (in.type == _CVXEVT_MOUSELBUP_ && !_pKnob->IsDisabled() && _pKnob->isDown()) {
    _pKnob->Up();
    return UPDATE_HANDLED;
  }
  // The knob must stand at the current value before it tests the event's position against itself.
  PlaceKnob();
  const float range = _Maximum - _Minimum;
  int result = 0;
  if (_ShowArrows) {
    _pLeftArrow->Enable();
    _pRightArrow->Enable();
    // An empty range has nowhere to step to.
    if (_pKnob->IsDisabled() || !(range > 0.0f)) {
      _pLeftArrow->Disable();
      _pRightArrow->Disable();
    } else {
      // The 0.1 is in value units, not a fraction: with a range of 0 to 10 and an upper limit of
      // 0.5, a value of 4.95 gives 0.505 and turns the right arrow off.
      if ((_Value + 0.1f - _Minimum) / range > _UpperLimit) _pRightArrow->Disable();
      if ((_Value - 0.1f - _Minimum) / range < _LowerLimit) _pLeftArrow->Disable();
    }
    // Only the arrows that saw this event have a pulse of it.
    bool rightOffered = false;
    result = _pLeftArrow->Update(event);
    if (result == 0) {
      rightOffered = true;
      result = _pRightArrow->Update(event);
    }
    if (result == 0) result = _pKnob->Update(event);
    int steps = 1;
    if (_Accelerated) {
      if (CInput::_isControl)
        steps = 100;
      else if (CInput::_isShift)
        steps = 10;
    }
    if (_pLeftArrow->IsPressed())
      for (int i = 0; i < steps; ++i) {
        _Value -= _Step;
        KeepInRange();
      }
    if (rightOffered && _pRightArrow->IsPressed())
      for (int i = 0; i < steps; ++i) {
        _Value += _Step;
        KeepInRange();
      }
    // The steps above are held only to the range; this applies the limits, also to a value given
    // through SetValue.
    Limit();
  } else {
    result = _pKnob->Update(event);
  }
  if (result != 0) return result;
  if ((in.type == _CVXEVT_TIMER_TICK_LOOP_ || in.type == _CVXEVT_MOUSELBHELD_) &&
      _pKnob->isDown()) {
    // An event without input data brings no position, so the mouse is asked directly.
    const int mouseX = in.hasInput ? in.x : CInput::MousePosition().x;
    const int width = GetWidth();
    // The reverse of PlaceKnob: for a bar at x 100, 200 wide, a mouse at 150 gives 0.25, which is
    // 20 in a range of 10 to 50. Dragging ignores _Step.
    float f = width > 0 ? static_cast<float>(mouseX - _X) / static_cast<float>(width) : 0.0f;
    if (f < _LowerLimit) f = _LowerLimit;
    if (f > _UpperLimit) f = _UpperLimit;
    _Value = _Minimum + f * range;
    KeepInRange();
    _Dragging = true;
    return UPDATE_HANDLED;
  }
  if (!_pKnob->isDown()) _Dragging = false;
  return 0;
}
