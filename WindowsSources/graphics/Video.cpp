// The video layer's screen format and colour conversion, which the picture reader needs alone.
#include "graphics/Video.h"

// Unrecognised until the first mode is set.
int CVideo::_RGBFormat = 2;

uint16_t CVideo::TrueToHigh(int red, int green, int blue) {
  const auto clamp = [](int v) { return static_cast<unsigned>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  const unsigned r = clamp(red), g = clamp(green), b = clamp(blue);
  switch (_RGBFormat) {
    case 0: return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    case 1: return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    default: return 0;
  }
}
