// The tutorial's window: its eight parts, the heading and body laid out and drawn into its image.
#include "mapview/TutorialWindow.h"

#include "graphics/NewListBox.h"
#include "graphics/Video.h"
#include "graphics/font.h"

namespace {

// Builds the tutorial window in one pass: the constructor gives the parts their fonts and colours,
// fills the heading and body, then calls Init. Init places both texts by their measured size,
// derives the window's height from them and only then draws the parts into the image. The texts
// must therefore be in place before Init runs.
constexpr const char* k14 = "gfx\\fonts\\eurostilecond14.bmp";
constexpr const char* k14Bold = "gfx\\fonts\\eurostilecond14bold.bmp";
constexpr const char* k20Bold = "gfx\\fonts\\eurostilecond20bold.bmp";
constexpr int kPartSize = 320;

CFont* FontOf(const char* name) { return gpFontDB ? gpFontDB->GetFont(name) : nullptr; }

// The result is the text's height in pixels, not a line count; a part without a font counts as 0.
int Lines(const CNewListBox* part) {
  const int height = part->_pFont ? part->_pFont->GetHeight() : 0;
  return part->GetSize() * height;
}

}  // namespace

CTutorialWindow::CTutorialWindow(CVXCountryID country, const char* heading, const char* body)
    : CInterfaceWindow(true, country) {
  const uint16_t pale = CVideo::TrueToHigh(208, 232, 248);
  const uint16_t white = CVideo::TrueToHigh(255, 255, 255);
  for (int n = 0; n < kParts; ++n) {
    const bool title = n == 1;
    const bool bold = n == 3 || n == 5;
    SetNewPart(n,
               FontOf(title  ? k20Bold
                      : bold ? k14Bold
                             : k14),
               title || bold ? white : pale, kPartSize);
    _Parts[n]->_Centred = true;
  }
  _Parts[1]->AddText(heading ? heading : "");
  _Parts[2]->AddText(body ? body : "");
  Init();
}

void CTutorialWindow::Init() {
  CNewListBox* heading = _Parts[1];
  CNewListBox* body = _Parts[2];
  heading->MoveTo((kWindowWidth - heading->GetListWidth()) / 2, 32);
  body->MoveTo((kWindowWidth - body->GetListWidth()) / 2, 52 + Lines(heading));
  // Rounds down to a multiple of 16 and adds 16: texts of 20 and 70 pixels give 178, then 176,
  // then 192.
  _WindowHeight = (52 + Lines(heading) + Lines(body) + 36) / 16 * 16 + 16;
  CWindow::Init(nullptr, CPoint{kWindowWidth, _WindowHeight}, 16);
  for (CNewListBox* part : _Parts) {
    part->SetDestinationImage(_pImage);
    part->Draw(DRAW_NORMAL);
  }
}
