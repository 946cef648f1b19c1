// Generic text buttons: the tile sets, the width classes and the labelled canvases.
#include "graphics/GenericButton.h"

#include <cstdio>
#include <string>

#include "graphics/Palette.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"

// Builds text buttons by choosing a ready-made canvas at least as wide as needed, up to the widest
// one, and printing the label on each of its four frames. The two shared tile sets serve here only
// as measures: their end and centre pieces turn a label's length into a button width. They are
// loaded by InitSprites or by the first GetTiles call that finds the large set empty, and stay
// shared by the buttons until DeInitSprites. The text constructors all go through Reconstruct.
CGenericTiles CVXGenericButton::_Large;
CGenericTiles CVXGenericButton::_Small;

// The bitmap is loaded before the palette is chosen, because the picture's height decides which
// palette it gets: 21 pixels or more take the first, 20 or fewer the second.
CSprite* CGenericTiles::InitSprite(const char* file) {
  auto* sprite = new CSprite(file);
  sprite->SetLocalPalette(CPalette::FindPalette(sprite->GetHeight() > 20 ? "tb2.bmp" : "tb.bmp"));
  if (sprite->GetImage()) sprite->GetImage()->SetColorKeyed(true);
  return sprite;
}

// Frees the earlier set first, so a repeated call does not leak its sprites.
void CGenericTiles::Init(const char* name) {
  Destroy();
  static const char* const kStates[4] = {"plain", "over", "down", "dis"};
  static const char* const kKinds[3] = {"c", "l", "r"};
  for (int state = 0; state < 4; ++state)
    for (int kind = 0; kind < 3; ++kind) {
      char file[128];
      std::snprintf(file, sizeof file, "gfx\\interface\\%s_%s_%s.bmp", name, kStates[state],
                    kKinds[kind]);
      // The index must agree with CENTRE 0, LEFT 4 and RIGHT 8, to which Piece adds the state: "l"
      // with "over" goes to 1 * 4 + 1 = 5.
      _Sprites[kind * 4 + state] = InitSprite(file);
    }
}

void CGenericTiles::Destroy() {
  for (CSprite*& sprite : _Sprites) {
    delete sprite;
    // The null makes IsLoaded false again and lets the destructor run Destroy a second time
    // without harm.
    sprite = nullptr;
  }
}

void CVXGenericButton::InitSprites() {
  _Large.Init("tb");
  _Small.Init("tbsmall");
}

void CVXGenericButton::DeInitSprites() {
  _Large.Destroy();
  _Small.Destroy();
}

CGenericTiles& CVXGenericButton::GetTiles(CFont* font) {
  // Every width computation needs the tiles: a button made before start-up loaded them loads them.
  if (!_Large.IsLoaded()) InitSprites();
  // A font 14 high takes the small set, one 15 high the large; without a font the large set is
  // used.
  return font && font->GetHeight() < 15 ? _Small : _Large;
}

int CVXGenericButton::GetNeededCenterBlocks(CFont* font, const char* text) {
  const int c = GetTiles(font).Piece(CGenericTiles::CENTRE, 0)->GetWidth();
  // The division drops the remainder, so one block is added: a label 50 long over pieces 16 wide
  // gives 3 + 1 = 4. A missing font counts as length 0 and gives 1.
  return (font ? font->Length(text) : 0) / (c > 0 ? c : 1) + 1;
}

const char* CVXGenericButton::CanvasFor(int width) {
  static const int kWidths[12] = {28, 40, 64, 86, 120, 156, 192, 228, 320, 400, 504, 600};
  static const char* const kNames[12] = {
      "gfx\\interface\\genericbutton28.bmp",  "gfx\\interface\\genericbutton40.bmp",
      "gfx\\interface\\genericbutton64.bmp",  "gfx\\interface\\genericbutton86.bmp",
      "gfx\\interface\\genericbutton120.bmp", "gfx\\interface\\genericbutton156.bmp",
      "gfx\\interface\\genericbutton192.bmp", "gfx\\interface\\genericbutton228.bmp",
      "gfx\\interface\\genericbutton320.bmp", "gfx\\interface\\genericbutton400.bmp",
      "gfx\\interface\\genericbutton504.bmp", "gfx\\interface\\genericbutton600.bmp"};
  // The widths ascend, so the first that fits is the narrowest: 100 takes the 120 canvas. Anything
  // above 504 gets the 600 one, even when wider than that.
  for (int i = 0; i < 11; ++i)
    if (width <= kWidths[i]) return kNames[i];
  return kNames[11];
}

CVXGenericButton::CVXGenericButton(const char* bitmap) : CVXBtn(bitmap, 0, static_cast<char>(-1)) {
  if (GetImage()) GetImage()->SetColorKeyed(true);
}

CVXGenericButton::CVXGenericButton() {
  if (GetImage()) GetImage()->SetColorKeyed(true);
}

CVXGenericButton::CVXGenericButton(const char* text, const char* downText, CFont* font, int width) {
  Reconstruct(text, font, width, downText);
}

CVXGenericButton::CVXGenericButton(const char* text, CFont* font, int width) {
  Reconstruct(text, font, width, nullptr);
}

CVXGenericButton::CVXGenericButton(const char* text, int number, int x, int y, int width,
                                   CImage* dest) {
  CFont* font = gpFontDB ? gpFontDB->GetFont("gfx\\fonts\\eurostilecond14bold.bmp") : nullptr;
  Reconstruct(text, font, width, nullptr);
  _Number = number;
  // A negative x gives the centre instead of the left edge: -400 with a button 120 wide becomes
  // 400 - 60 = 340. This needs the final width, hence its place after Reconstruct.
  if (x < 0) x = -x - GetWidth() / 2;
  MoveTo(x, y);
  SetDestinationImage(dest);
  Draw(DRAW_NORMAL);
}

void CVXGenericButton::Reconstruct(const char* text, CFont* font, int width, const char* downText) {
  // Labels longer than the buffer are cut.
  std::snprintf(_Label, sizeof _Label, "%s", text ? text : "");
  CGenericTiles& tiles = GetTiles(font);
  const int e = tiles.Piece(CGenericTiles::LEFT, 0)->GetWidth();
  int c = tiles.Piece(CGenericTiles::CENTRE, 0)->GetWidth();
  if (c <= 0) c = 1;
  if (width == 0) {
    const int length = font ? font->Length(_Label) : 0;
    int blocks = length / c;
    if (downText && font && font->Length(downText) / c + 1 > length / c + 1)
      blocks = font->Length(downText) / c;
    // Width 0 means fit the longer of the two labels. For a length of 70, centre pieces 16 wide
    // and ends 8 wide, blocks is 4 and the width 5 * 16 + 16 = 96, which CanvasFor rounds up to
    // 120.
    width = (blocks + 1) * c + 2 * e;
  }
  SetBitmap(CanvasFor(width));
  Individualize();
  SetTotalFrames(4);
  // Taken from the chosen canvas after the frame count is set, so f is the step from one frame to
  // the next, not the width asked for.
  const int f = GetWidth();
  if (font) {
    const uint16_t colours[4] = {TrueToHigh(0, 0, 0), TrueToHigh(126, 127, 127),
                                 TrueToHigh(127, 127, 127), TrueToHigh(100, 100, 100)};
    const int y = GetHeight() / 2 - font->GetHeight() / 2;
    for (int s = 0; s < 4; ++s) {
      // The alternative text appears on frame 2 alone; _Label, which GetName returns, keeps the
      // normal one.
      const char* label = s == 2 && downText ? downText : _Label;
      font->Print(label, s * f + f / 2 - font->Length(label) / 2, y, GetImage(), colours[s]);
    }
  }
  if (GetImage()) GetImage()->SetColorKeyed(true);
}
