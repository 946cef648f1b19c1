// The score bar: bevel, colour-ramp fill and printed value.
#include "graphics/ScoreBar.h"

#include <cstdio>

#include "WindowsCompat/Logging.h"
#include "core/Point.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"

namespace {

// Draws a value bar straight into a 16-bit destination image: a bevel round a darkened field, a
// colour ramp, then the value as text. The ramp's length comes from _Percent, while _Value and
// _Maximum just decide whether there is a ramp at all.
static constinit Kestrel::Logging gLog("graphics", Kestrel::sourceFileBaseName(__FILE__),
                                       Kestrel::Logging::kWarning);

constexpr const char* kValueFont = "gfx\\fonts\\eurostilecond14bold.bmp";

}  // namespace

CScoreBar::CScoreBar(unsigned maximum, unsigned width, int red, int green, int blue)
    : _Maximum(maximum), _Width(width), _Red(red), _Green(green), _Blue(blue) {
  _DarkColor = TrueToHigh(65, 65, 65);
  _LightColor = TrueToHigh(172, 172, 172);
}

void CScoreBar::DrawBorder() {
  CImage* dest = Destination();
  if (dest == nullptr || dest->GetBitsPerPixel() != 16) return;
  const int x = _X, y = _Y, w = static_cast<int>(_Width), h = _Height;
  dest->HalfIntensity(CRect(x, y, x + w, y + h));
  struct Line {
    int x0, y0, x1, y1;
    bool light;
  };
  // Light and dark lines run one and two pixels outside the bar's rectangle, so the border needs
  // that much room on every side.
  const Line lines[8] = {
      {x - 2, y - 2, x + w + 1, y - 2, true},
      {x - 1, y - 1, x + w, y - 1, false},
      {x + w + 1, y - 2, x + w + 1, y + h + 1, true},
      {x + w + 2, y - 2, x + w + 2, y + h + 2, false},
      {x + w + 1, y + h + 1, x, y + h + 1, true},
      {x + w + 2, y + h + 2, x - 1, y + h + 2, false},
      {x - 2, y + h + 2, x - 2, y - 2, true},
      {x - 1, y + h + 2, x - 1, y - 1, false},
  };
  // The line colour belongs to the destination image, so it is put back for whoever draws there
  // next.
  const uint16_t saved = dest->GetLineColor();
  for (const Line& line : lines) {
    dest->SetLineColor(line.light ? _LightColor : _DarkColor);
    dest->DrawLine16(CPoint{line.x0, line.y0}, CPoint{line.x1, line.y1});
  }
  dest->SetLineColor(saved);
}

int CScoreBar::Draw(CVXDrawType) {
  CImage* dest = Destination();
  if (dest == nullptr || dest->GetBitsPerPixel() != 16) return 0;
  if (_Border) DrawBorder();
  // A bar of no width has no ramp to walk (and the colour would divide by it).
  if (_Value > 0 && _Maximum != 0 && _Percent > 0 && _Width > 0) {
    // Ramp units per column in 16.16 fixed point. At 50 percent the step is 131072, two units, so
    // a width of 100 is walked in columns 0 to 50.
    const int step = static_cast<int>(100.0 / _Percent * 65536.0);
    const int width = static_cast<int>(_Width);
    dest->Lock();
    int column = 0;
    for (int64_t position = 0; width >= position / 65536; position += step, ++column) {
      // p runs from 0 towards the full width however short the fill is, so the ramp goes from
      // black to about the full colour at any percentage.
      const double p = static_cast<double>(position) / 65536.0;
      const uint16_t colour =
          TrueToHigh(static_cast<int>(_Red * p / width), static_cast<int>(_Green * p / width),
                     static_cast<int>(_Blue * p / width));
      // The last row is included, as is the last column above, so a full bar reaches x + w and y +
      // h, right up to the bevel lines one pixel further out.
      for (int row = 0; row <= _Height; ++row) dest->SetPixel16(_X + column, _Y + row, colour);
    }
    dest->Unlock();
  }
  if (_ShowValue) {
    CFont* font = gpFontDB ? gpFontDB->GetFont(kValueFont) : nullptr;
    if (font == nullptr) {
      // Static, so the warning is logged once and not again at each draw.
      static bool reported = false;
      if (!reported) gLog.warn("the font %s is not loaded: the value is not printed", kValueFont);
      reported = true;
    } else {
      char text[16];
      std::snprintf(text, sizeof(text), "%d", _Value);
      font->PrintDropCenter(text, _X + static_cast<int>(_Width) / 2, _Y + 1, dest,
                            TrueToHigh(255, 255, 255));
    }
  }
  return 0;
}
