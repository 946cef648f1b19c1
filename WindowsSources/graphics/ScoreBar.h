#pragma once
// The score bar: a bevelled bar filled with a colour ramp from black to its colour, with the
// value printed on it.
#include <cstdint>

#include "graphics/Drawable.h"

class CImage;

class CScoreBar : public CDrawable {
 public:
  CScoreBar(unsigned maximum, unsigned width, int red, int green, int blue);
  ~CScoreBar() override = default;

  int Update(CVXEvent*) override { return 0; }
  int Draw(CVXDrawType type) override;
  void DrawBorder();

  // The filled share of the width; kept within 0 to 100, since the fill walks the columns by
  // 100 / percent.
  void SetPercent(int percent) { _Percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent); }
  int GetPercent() const { return _Percent; }
  void SetValue(int value) { _Value = value; }
  int GetValue() const { return _Value; }
  void SetMaximum(unsigned maximum) { _Maximum = maximum; }
  void SetWidth(unsigned width) { _Width = width; }
  unsigned GetWidth() const { return _Width; }
  void MoveTo(int x, int y) {
    _X = x;
    _Y = y;
  }
  // The index of the bar's last row: the fill covers height + 1 rows.
  void SetHeight(int height) { _Height = height < 0 ? 0 : height; }
  int GetHeight() const { return _Height; }
  void SetColor(int red, int green, int blue) {
    _Red = red;
    _Green = green;
    _Blue = blue;
  }
  void SetBorder(bool border) { _Border = border; }
  void SetShowValue(bool show) { _ShowValue = show; }
  void SetDestinationImage(CImage* image) { _pDest = image; }
  CImage* GetDestinationImage() const { return _pDest; }

 private:
  CImage* Destination() const { return _pDest ? _pDest : pBackBuffer; }

  CImage* _pDest = nullptr;
  unsigned _Maximum = 0;
  unsigned _Width = 0;
  int32_t _Percent = 0;
  int32_t _Value = 0;
  int32_t _Red = 0;
  int32_t _Green = 0;
  int32_t _Blue = 0;
  int32_t _X = 0;
  int32_t _Y = 0;
  int32_t _Height = 15;
  bool _Border = true;
  bool _ShowValue = true;
  uint16_t _DarkColor = 0;
  uint16_t _LightColor = 0;
};
