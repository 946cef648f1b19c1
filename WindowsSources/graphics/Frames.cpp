// Frames: outlines with titles, fills, and the four frames of the clickable frame.
#include "graphics/Frames.h"

#include "core/Point.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"

namespace {

// Draws rectangular outlines line by line into the 16-bit image a sprite or button owns. The three
// sprite frames pass their image and colours to DrawFrameOutline, while the clickable frame draws
// four outlines side by side in one strip. A title counts only when both its text and the font
// exist; the top edge then drops to y 6 and is broken where the text stands. Colour keying is
// switched on last, after the drawing.
CFont* TitleFont() {
  return gpFontDB ? gpFontDB->GetFont("gfx\\fonts\\eurostilecond14.bmp") : nullptr;
}

void Line(CImage* image, uint16_t colour, int x0, int y0, int x1, int y1) {
  image->SetLineColor(colour);
  image->DrawLine16(CPoint{x0, y0}, CPoint{x1, y1});
}

}  // namespace

void DrawFrameOutline(CImage* image, const char* title, uint16_t line, int fill) {
  if (image == nullptr) return;
  const int w = image->GetWidth(), h = image->GetHeight();
  CFont* font = TitleFont();
  const bool titled = title != nullptr && font != nullptr;
  const int top = titled ? 6 : 0;
  Line(image, line, w - 1, top, w - 1, h - 1);
  Line(image, line, 0, h - 1, w - 1, h - 1);
  Line(image, line, 0, top, 0, h - 1);
  if (titled) {
    font->Print(title, 5, 0, image, line);
    Line(image, line, 0, 6, 4, 6);
    Line(image, line, font->Length(title) + 5, 6, w - 1, 6);
  } else {
    Line(image, line, 0, 0, w - 1, 0);
  }
  // The fill spreads from the centre over transparent pixels and stops at others, so the outline
  // has to be in place first.
  if (fill >= 0) image->FloodFill(w / 2, h / 2, static_cast<uint16_t>(fill));
  image->SetColorKeyed(true);
}

CVXSolidFrame::CVXSolidFrame(int width, int height, const char* title, int lineColour,
                             int fillColour)
    : CSprite(width, height, 16) {
  const uint16_t line =
      lineColour == -1 ? TrueToHigh(116, 101, 94) : static_cast<uint16_t>(lineColour);
  // Only -1 picks the default. The mask keeps other values from being negative, which
  // DrawFrameOutline would take as no fill: -2 becomes 65534.
  const int fill = fillColour == -1 ? TrueToHigh(208, 200, 160) : (fillColour & 0xFFFF);
  DrawFrameOutline(GetImage(), title, line, fill);
}

CVXBlackFrame::CVXBlackFrame(int width, int height, const char* title)
    : CSprite(width, height, 16) {
  DrawFrameOutline(GetImage(), title, TrueToHigh(0, 0, 0), TrueToHigh(168, 148, 137));
}

CVXFrame::CVXFrame(int width, int height, const char* title) : CSprite(width, height, 16) {
  DrawFrameOutline(GetImage(), title, TrueToHigh(116, 101, 94), -1);
}

CVXClickableFrame::CVXClickableFrame(int width, int height, const char* title)
    : CVXBtn(4 * width, height, 16) {
  SetWholeBox(true);
  CImage* image = GetImage();
  CFont* font = TitleFont();
  const bool titled = title != nullptr && font != nullptr;
  const int top = titled ? 6 : 0;
  const int titleLength = titled ? font->Length(title) : 0;
  const uint16_t dark = TrueToHigh(116, 101, 94), light = TrueToHigh(200, 185, 178),
                 lighter = TrueToHigh(225, 210, 200), black = TrueToHigh(0, 0, 0);
  // Top, left, right, bottom, title.
  const uint16_t colours[4][5] = {{light, light, dark, dark, black},
                                  {lighter, lighter, black, black, dark},
                                  {dark, dark, light, light, dark},
                                  {dark, dark, dark, dark, dark}};
  // Row k of the table colours frame k. Rows 0 and 1 have their lighter tones at the top and left,
  // row 2 swaps them so the frame looks pressed in, and row 3 is dark throughout. With width 50,
  // frame 2 covers x 100 to 149.
  for (int k = 0; k < 4; ++k) {
    const int left = k * width, right = left + width - 1;
    Line(image, colours[k][1], left, top, left, height - 1);
    Line(image, colours[k][2], right, top, right, height - 1);
    Line(image, colours[k][3], left, height - 1, right, height - 1);
    if (titled) {
      font->Print(title, left + 5, 0, image, colours[k][4]);
      Line(image, colours[k][0], left, top, left + 4, top);
      // The edge resumes where the text ends: frame 1 of width 100 with a title 30 long prints
      // from x 105 and continues the line from 135.
      Line(image, colours[k][0], left + 5 + titleLength, top, right, top);
    } else {
      Line(image, colours[k][0], left, top, right, top);
    }
  }
  image->SetColorKeyed(true);
}
