// The video layer's shared state and its colour conversion.
#include "graphics/Video.h"

#include "graphics/imagebase.h"

int CVideo::_RGBFormat = 0;
CImage* CVideo::pBackBuffer = nullptr;
CVideo* gpVideo = nullptr;

uint16_t CVideo::TrueToHigh(int red, int green, int blue) {
  const auto clamp = [](int v) { return static_cast<unsigned>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  const unsigned r = clamp(red), g = clamp(green), b = clamp(blue);
  switch (_RGBFormat) {
    case 0: return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    case 1: return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    default: return 0;
  }
}

int CVideo::GetBackBufferWidth() { return pBackBuffer ? pBackBuffer->GetWidth() : 0; }
int CVideo::GetBackBufferHeight() { return pBackBuffer ? pBackBuffer->GetHeight() : 0; }
