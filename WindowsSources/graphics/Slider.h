#pragma once
// The slider: a bar picture with a knob that is dragged or stepped by two arrow buttons between a
// minimum and a maximum, within lower and upper limits shown by caps; a right click or double
// click on the knob locks it.
#include <cstdint>

#include "graphics/Btn.h"

// The slider's knob: a button that remembers where a press began and toggles its lock.
class CBullet : public CVXBtn {
 public:
  explicit CBullet(const char* bitmap);
  ~CBullet() override = default;

  int Update(CVXEvent* event) override;
  // Disables the knob (released first when momentary) or enables it again.
  void Lock();
  void ToggleLock();

 private:
  int32_t _PressX = 0;
  int32_t _PressY = 0;
};

class CSlider : public CSprite, public CInputable {
 public:
  CSlider(float minimum, float maximum, float value, float step, const char* leftArrow,
          const char* rightArrow, const char* knob, const char* bar);
  ~CSlider() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void MoveTo(int x, int y) override;
  bool Within(int x, int y) override;
  int HandleInput(CVXInputEvent* event) override;
  virtual bool WithinAny(int x, int y);

  // Keeps the value within the limits and the range.
  void Limit();
  void Lock();
  void SetDestinationImage(CImage* image);

  float GetValue() const { return _Value; }
  float GetMinimum() const { return _Minimum; }
  float GetMaximum() const { return _Maximum; }
  void SetValue(float value) { _Value = value; }
  // Fractions of the range the value may take.
  void SetLimits(float lower, float upper) {
    _LowerLimit = lower;
    _UpperLimit = upper;
  }
  float GetLowerLimit() const { return _LowerLimit; }
  float GetUpperLimit() const { return _UpperLimit; }
  void SetStep(float step) { _Step = step; }
  void SetLockable(bool lockable) { _Lockable = lockable; }
  void SetAccelerated(bool accelerated) { _Accelerated = accelerated; }
  void SetShowArrows(bool show) { _ShowArrows = show; }
  bool IsDragging() const { return _Dragging; }
  CVXBtn* GetLeftArrow() const { return _pLeftArrow; }
  CVXBtn* GetRightArrow() const { return _pRightArrow; }
  CBullet* GetKnob() const { return _pKnob; }
  CSprite* GetMinCap() const { return _pMinCap; }
  CSprite* GetMaxCap() const { return _pMaxCap; }

 private:
  // The fraction of the range the value is at; 0 for an empty range.
  float Fraction(float value) const;
  void PlaceKnob();
  void KeepInRange();

  bool _Lockable = true;
  bool _Accelerated = false;
  CVXBtn* _pLeftArrow = nullptr;
  CVXBtn* _pRightArrow = nullptr;
  CBullet* _pKnob = nullptr;
  CSprite* _pMinCap = nullptr;
  CSprite* _pMaxCap = nullptr;
  float _LowerLimit = 0.0f;
  float _UpperLimit = 1.0f;
  float _Value = 0.0f;
  float _Step = 0.0f;
  float _Minimum = 0.0f;
  float _Maximum = 0.0f;
  bool _Dragging = false;
  bool _ShowArrows = true;
};
