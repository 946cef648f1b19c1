#pragma once
// The video layer's shared state: the screen's 16-bit pixel format, the back buffer every widget
// draws into, and the colour conversion. All of it is static, so fonts, images and drawables
// reach it through their CVideo base.
#include <cstdint>

class CImage;

class CVideo {
 public:
  CVideo() = default;
  virtual ~CVideo() = default;

  // 0 for 5-6-5, 1 for 5-5-5.
  static int _RGBFormat;
  // The back buffer: a 16-bit image, the default destination of every widget. Not owned here.
  static CImage* pBackBuffer;

  // The screen's 16-bit pixel of a colour; each channel is clamped to 255. Any format but 0 and
  // 1 gives 0.
  static uint16_t TrueToHigh(int red, int green, int blue);
  static int GetBackBufferWidth();
  static int GetBackBufferHeight();
  // Pure green: the transparent key colour of 16-bit images.
  static uint16_t TransparentColour() { return TrueToHigh(0, 255, 0); }
};

extern CVideo* gpVideo;
