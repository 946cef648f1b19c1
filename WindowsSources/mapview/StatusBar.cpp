// The unit counters' status bar: its palette, colour tables and bar drawing.
#include "mapview/StatusBar.h"

#include "country/Country.h"
#include "graphics/Palette.h"
#include "graphics/imagebase.h"

// Paints a percentage bar into an 8-bit sprite image, working in palette indices rather than true
// colours. InitColors looks the indices up into static tables that the bars share, and the
// constructor and both ReDraw overloads only read what it left there, so it has to run before the
// first bar is built. Each ReDraw turns its colour argument into an index and hands it to DrawBar,
// which writes the pixels.
CPalette* CVXStatusBar::_pPalette = nullptr;
uint8_t CVXStatusBar::DefaultColorIndex[kColors] = {};
uint8_t CVXStatusBar::CountryColorIndex[kCountries] = {};

namespace {

// Black's index before the palette is known.
uint8_t BlackIndex() {
  return CVXStatusBar::_pPalette
             ? static_cast<uint8_t>(CVXStatusBar::_pPalette->FindClosestColor(0, 0, 0))
             : 1;
}

}  // namespace

void CVXStatusBar::InitColors() {
  _pPalette = CPalette::FindPalette("statusbar.act");
  // Without the palette both tables keep their zeros, so a valid colour or country then draws in
  // index 0.
  if (_pPalette == nullptr) return;
  static const int kRamp[kColors][3] = {
      {0, 255, 0}, {128, 255, 0}, {255, 255, 0}, {255, 160, 0}, {255, 0, 0}};
  for (int i = 0; i < kColors; ++i)
    DefaultColorIndex[i] =
        static_cast<uint8_t>(_pPalette->FindClosestColor(kRamp[i][0], kRamp[i][1], kRamp[i][2]));
  for (int id = 0; id < kCountries; ++id) {
    // Red sits in the low byte, then green, then blue: 0x00FF8010 splits into 16, 128, 255.
    const uint32_t rgb = CVXCountry::GetCountryColor(id);
    CountryColorIndex[id] = static_cast<uint8_t>(
        _pPalette->FindClosestColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
  }
}

CVXStatusBar::CVXStatusBar(int width, int height, int border) : CSpriteWorld(width, height, 8) {
  _Border = border < 0 ? 0 : border;
  if (_pImage == nullptr) return;
  _pImage->SetPalette(_pPalette);
  _pImage->Fill8Bit(BlackIndex());
}

void CVXStatusBar::ReDraw(int value, StatusBarColor color) {
  const int c = static_cast<int>(color);
  DrawBar(value, c >= 0 && c < kColors ? DefaultColorIndex[c] : _EmptyColor);
}

void CVXStatusBar::ReDraw(int value, int countryID) {
  DrawBar(value,
          countryID >= 0 && countryID < kCountries ? CountryColorIndex[countryID] : _EmptyColor);
}

void CVXStatusBar::DrawBar(int value, uint8_t colourIndex) {
  if (_pImage == nullptr || !_pImage->HasPixels() || _pImage->GetBitsPerPixel() != 8) return;
  if (value < 0) value = 0;
  if (value > 100) value = 100;
  const int width = _pImage->GetWidth(), height = _pImage->GetHeight();
  // With a width of 34 and a value of 50 this is (34 - 4) * 50 / 100 = 15 columns.
  int filled = (width - 4) * value / 100;
  // Even a value of 0 asks for two coloured columns.
  if (filled < 2) filled = 2;
  const int right = width - _Border;  // one past the last inner column
  uint8_t* pixels = _pImage->Lock();
  const int pitch = _pImage->GetPitch();
  for (int y = _Border; y <= height - _Border - 1; ++y) {
    uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
    // The fill stays inside the border whatever the border's width.
    int x = _Border;
    for (; x < _Border + filled && x < right; ++x) row[x] = colourIndex;
    for (; x < right; ++x) row[x] = _EmptyColor;
  }
  _pImage->Unlock();
}
