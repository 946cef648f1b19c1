#pragma once
// The 8-bit status bar of unit counters: a bar filled to a value in one palette index of
// "statusbar.act", the rest in the empty index, inside a border left black.
#include <cstdint>

#include "mapview/SpriteWorld.h"

class CPalette;

// The bar colours from green to red.
enum StatusBarColor : int {
  STATUSBAR_GREEN = 0,
  STATUSBAR_YELLOWGREEN = 1,
  STATUSBAR_YELLOW = 2,
  STATUSBAR_ORANGE = 3,
  STATUSBAR_RED = 4,
};

class CVXStatusBar : public CSpriteWorld {
 public:
  static constexpr int kColors = 5;
  static constexpr int kCountries = 186;

  // The sprite filled with the index nearest black.
  CVXStatusBar(int width, int height, int border);
  ~CVXStatusBar() override = default;

  // Looks up "statusbar.act" and fills both colour tables; once at start-up after the palettes
  // and the countries' colours are known.
  static void InitColors();

  void ReDraw(int value, StatusBarColor color);
  // A country outside 0-185 draws in the empty colour.
  void ReDraw(int value, int countryID);
  void DrawBar(int value, uint8_t colourIndex);
  virtual bool IsUnitStatusBar() { return false; }

  int GetBorder() const { return _Border; }

  static CPalette* _pPalette;
  static uint8_t DefaultColorIndex[kColors];
  static uint8_t CountryColorIndex[kCountries];

 protected:
  int32_t _Border = 0;
  uint8_t _EmptyColor = 255;
};
