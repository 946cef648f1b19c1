// The window frame tile sets: the 16- and 8-pixel window tiles and the tool-tip tiles.
#include "graphics/WindowsTiles.h"

#include "graphics/Palette.h"
#include "graphics/Sprite.h"

// Loads a set of nine frame sprites, picked by key, and gives each the dialogue palette if that is
// found. A slot number is the index into the file list, so the lists must keep the order of the
// Slot enum. The set owns its sprites and deletes them. CWindow::Init copies one of these
// pointers, so a set must be in place before the windows that use it.
CWindowsTiles* gpWindowsTiles16 = nullptr;
CWindowsTiles* gpWindowsTiles8 = nullptr;
CWindowsTiles* gpWindowsTiles7 = nullptr;

namespace {

// Bottom, bottom-left, bottom-right, centre, left, right, top, top-left, top-right.
const char* const kTiles16[CWindowsTiles::SLOTS] = {
    "gfx\\interface\\win_b.bmp", "gfx\\interface\\win_bl.bmp", "gfx\\interface\\win_br.bmp",
    "gfx\\interface\\win_c.bmp", "gfx\\interface\\win_cl.bmp", "gfx\\interface\\win_cr.bmp",
    "gfx\\interface\\win_t.bmp", "gfx\\interface\\win_tl.bmp", "gfx\\interface\\win_tr.bmp"};
const char* const kTiles8[CWindowsTiles::SLOTS] = {
    "gfx\\interface\\win8_b.bmp", "gfx\\interface\\win8_bl.bmp", "gfx\\interface\\win8_br.bmp",
    "gfx\\interface\\win8_c.bmp", "gfx\\interface\\win8_cl.bmp", "gfx\\interface\\win8_cr.bmp",
    "gfx\\interface\\win8_t.bmp", "gfx\\interface\\win8_tl.bmp", "gfx\\interface\\win8_tr.bmp"};
// The digits are row and column from the top left: tt32 is row 3, column 2, the middle of the
// bottom edge.
const char* const kToolTipTiles[CWindowsTiles::SLOTS] = {
    "gfx\\interface\\tt32.bmp", "gfx\\interface\\tt31.bmp", "gfx\\interface\\tt33.bmp",
    "gfx\\interface\\tt22.bmp", "gfx\\interface\\tt21.bmp", "gfx\\interface\\tt23.bmp",
    "gfx\\interface\\tt12.bmp", "gfx\\interface\\tt11.bmp", "gfx\\interface\\tt13.bmp"};

}  // namespace

// An unknown key is stored as 16, so GetKey names the set really loaded.
CWindowsTiles::CWindowsTiles(int key) : _Key(key == 8 || key == 7 ? key : 16) {
  const char* const* files = _Key == 8 ? kTiles8 : (_Key == 7 ? kToolTipTiles : kTiles16);
  CPalette* palette = CPalette::FindPalette("dialogue.act");
  for (int slot = 0; slot < SLOTS; ++slot) {
    _pTiles[slot] = new CSprite(files[slot]);
    if (palette) _pTiles[slot]->SetLocalPalette(palette);
  }
}

CWindowsTiles::~CWindowsTiles() {
  for (CSprite*& tile : _pTiles) {
    delete tile;
    tile = nullptr;
  }
}
