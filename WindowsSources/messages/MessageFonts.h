#pragma once
// The fonts and colours the message windows share.
#include <cstdint>

#include "graphics/Video.h"
#include "graphics/font.h"

namespace MessageFonts {

inline constexpr const char* k14 = "gfx\\fonts\\eurostilecond14.bmp";
inline constexpr const char* k14Bold = "gfx\\fonts\\eurostilecond14bold.bmp";
inline constexpr const char* k18Bold = "gfx\\fonts\\eurostilecond18bold.bmp";
inline constexpr const char* k24Bold = "gfx\\fonts\\eurostilecond24bold.bmp";

// Null while no font database exists.
inline CFont* FontOf(const char* name) { return gpFontDB ? gpFontDB->GetFont(name) : nullptr; }
inline uint16_t LightBlue() { return CVideo::TrueToHigh(208, 232, 248); }
inline uint16_t White() { return CVideo::TrueToHigh(255, 255, 255); }

}  // namespace MessageFonts
