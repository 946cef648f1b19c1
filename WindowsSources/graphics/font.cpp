// Bitmap fonts: glyph coding, the markup-aware printer, measuring and word-wrap counting.
#include "graphics/font.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Debug.h"
#include "core/File.h"
#include "graphics/Bitmap.h"
#include "graphics/Sprite.h"
#include "graphics/imagebase.h"

// Turns a bitmap strip into run-length coded glyphs and paints or measures text with them.
// CFont::Init cuts the strip into cells, CCharRLE::Init trims and codes each cell, and DrawGlyph
// unpacks the codes into a locked image. The wrappers set the shadow flag and the start x, and the
// clip-first Print walks the text, keeping the pen position and the current colour. Length and
// GetLineBreaks walk the text without drawing, so a change to the markup concerns both
// MarkupLength and SkipMeasuredMarkup.
CFontDB* gpFontDB = nullptr;
CFont SmallFont, BoldFont, LargeFont, TinyFont, Font20, Font18, ExtraTinyFont;

namespace {

constexpr uint8_t kSection = 167;

// The colour of "§" with a letter, or -1 when the letter names none.
int SectionColour(uint8_t letter, uint16_t* colour) {
  switch (letter) {
    case 'Y': *colour = CVideo::TrueToHigh(208, 232, 248); return 1;
    case 'W': *colour = CVideo::TrueToHigh(255, 255, 255); return 1;
    case 'Z': *colour = CVideo::TrueToHigh(0, 0, 0); return 1;
    case 'G': *colour = CVideo::TrueToHigh(0, 100, 0); return 1;
    case 'R': *colour = CVideo::TrueToHigh(240, 0, 0); return 1;
    default: return -1;
  }
}

// Each step is worth 32: '3' gives 96, '7' gives 224, and '8' would give 256 and is held at 255.
// Characters below '0' give 0, letters 255.
int DigitValue(uint8_t c) {
  const int v = (static_cast<int>(c) - '0') * 32;
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// The markup at text[i]: how many characters a code takes that draws and measures nothing
// (0 when text[i] is no code). Sets *colour for colour codes; *restore for "§§". A code cut by
// the end of the text takes what is left of it.
int MarkupLength(const uint8_t* t, size_t i, uint16_t* colour, bool* restore) {
  *restore = false;
  const uint8_t c = t[i];
  if (c != '%' && c != kSection) return 0;
  const uint8_t next = t[i + 1];
  if (next == 0) return 1;
  if (next == ' ') return 0;  // "% " and "§ " draw the sign itself
  if (c == kSection) {
    if (next == kSection) {
      *restore = true;
      return 2;
    }
    if (SectionColour(next, colour) == 1) return 2;
  }
  // A four-character code: three digits blue, green, red.
  if (t[i + 2] == 0) return 2;
  // Each character is tested before the one after it is read, so the end is never passed. "%037"
  // gives blue 0, green 96 and red 224; a cut code leaves the colour as it was.
  if (t[i + 3] == 0) return 3;
  *colour = CVideo::TrueToHigh(DigitValue(t[i + 3]), DigitValue(t[i + 2]), DigitValue(next));
  return 4;
}

// Measuring steps over a code at t[i] ("%" or "§") to its last character: "§" with a colour
// letter or a second "§" is a pair, anything else four characters, never past the text's end.
size_t SkipMeasuredMarkup(const uint8_t* t, size_t i) {
  uint16_t unused;
  const uint8_t next = t[i + 1];
  const bool pair = t[i] == kSection && (next == kSection || SectionColour(next, &unused) == 1);
  const int skip = pair ? 2 : 4;
  // "%037x" from 0 ends on 3, and the caller's ++i then reaches the x.
  for (int k = 1; k < skip && t[i + 1] != 0; ++k) ++i;
  return i;
}

}  // namespace

void CCharRLE::Init(int pitch, int cellWidth, int height, const uint8_t* cell) {
  delete[] _pData;
  _pData = nullptr;
  _Size = 0;
  int width = 0;
  // 255 is background here: the width ends at the last column holding any other value. A 0 counts
  // towards the width though it is coded as transparent, so it can widen a glyph.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < cellWidth; ++x)
      if (cell[y * pitch + x] != 255 && x + 1 > width) width = x + 1;
  if (width == 0) {
    _Width = 1;
    return;
  }
  _Width = static_cast<int16_t>(width);
  std::string codes;
  int runColour = -1, runLength = 0;
  auto flush = [&] {
    // Five pixels of colour 3 become 4 * 16 + 3 = 67.
    if (runLength > 0) codes += static_cast<char>(((runLength - 1) << 4) | runColour);
    runLength = 0;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t p = cell[y * pitch + x];
      const int colour = (p == 0 || p == 255) ? 0 : (p & 15);
      const bool alone = p >= 16 && p != 255;
      // A run may cross from one row into the next, because DrawGlyph finds the row again from the
      // width; it stops at 16 pixels, the most that four bits of length - 1 can hold.
      if (runLength > 0 && colour == runColour && !alone && runLength < 16) {
        ++runLength;
        continue;
      }
      flush();
      runColour = colour;
      runLength = 1;
    }
  flush();
  // _Size has 16 bits, so codes beyond 32767 are dropped and the glyph's lower part stays undrawn.
  _Size = static_cast<int16_t>(codes.size() > 32767 ? 32767 : codes.size());
  _pData = new uint8_t[_Size];
  std::memcpy(_pData, codes.data(), _Size);
}

CFont::~CFont() {
  FreeGlyphs();
  KillSprites();
  delete[] _pName;
}

void CFont::FreeGlyphs() {
  if (_ppGlyphs == nullptr) return;
  for (int i = 0; i < 256; ++i) delete _ppGlyphs[i];
  delete[] _ppGlyphs;
  _ppGlyphs = nullptr;
}

int CFont::Init(const char* file, int height, const char* chars) {
  std::FILE* probe = fopen_fixed(file, "rb");
  if (probe == nullptr) _AssertRelease("didnt find FONT : %s\n", file ? file : "");
  std::fclose(probe);
  if (gpFontDB == nullptr) gpFontDB = new CFontDB;
  if (gpFontDB->Get(file) == nullptr) gpFontDB->Add(file, this);
  delete[] _pName;
  _pName = new char[std::strlen(file) + 1];
  std::strcpy(_pName, file);

  CBitmap strip(file);
  // The strip must be an 8-bit picture with room for whole cells; a cell height outside 1 to
  // 255 cannot be a font's.
  if (strip.Lock() == nullptr || strip.GetBitsPerPixel() != 8 || height <= 0 || height > 255) {
    superdebug("bitmap error %s.", file);
    return 0;
  }
  // Freed only after the checks: a strip that fails them leaves the earlier glyphs and height in
  // use, though the name is already the new one.
  FreeGlyphs();
  _Height = height;
  _CellWidth = strip.GetWidth();
  _ppGlyphs = new CCharRLE*[256]();
  _ppGlyphs[32] = new CCharRLE;
  // The default cells start at 33, so the space is made by hand: a cell 24 wide gives 4 pixels and
  // no codes.
  _ppGlyphs[32]->_Width = static_cast<int16_t>(_CellWidth / 6);
  const int cells = strip.GetHeight() / height;
  auto make = [&](int slot, int cell) {
    if (cell >= cells) return;  // the strip ends before this cell
    delete _ppGlyphs[slot];
    _ppGlyphs[slot] = new CCharRLE;
    _ppGlyphs[slot]->Init(strip.GetPitch(), _CellWidth, height, strip.Lock(0, cell * height));
  };
  if (chars == nullptr) {
    // Cells lie one below the other: 'A' is 65, so cell 32, which starts at row 448 for a height
    // of 14.
    for (int code = 33; code <= 255; ++code) make(code, code - 33);
  } else {
    for (int i = 0; chars[i] != 0; ++i) make(static_cast<uint8_t>(chars[i]), i);
  }
  strip.Unlock();
  return 1;
}

int CFont::Advance(uint8_t code) const {
  if (_ppGlyphs == nullptr || _ppGlyphs[code] == nullptr) return _CellWidth;
  return _ppGlyphs[code]->_Width;
}

void CFont::DrawGlyph(const CCharRLE* glyph, int x, int y, uint8_t* pixels, int pitch, int bytes,
                      int imageWidth, int imageHeight, uint16_t colour) const {
  const int width = glyph->_Width;
  int position = 0;
  auto put = [&](int px, int py, uint16_t value, uint8_t index) {
    // Checked for each pixel because a shadow falls one pixel right and down, which can be outside
    // the box that Print tested.
    if (px < 0 || py < 0 || px >= imageWidth || py >= imageHeight) return;
    uint8_t* p = pixels + static_cast<int64_t>(py) * pitch + px * bytes;
    // A 16-bit image gets the text colour; any other gets the glyph's own colour number, and the
    // text colour is not used.
    if (bytes == 2)
      std::memcpy(p, &value, 2);
    else
      *p = index;
  };
  for (int i = 0; i < glyph->_Size; ++i) {
    const int length = (glyph->_pData[i] >> 4) + 1;
    const uint8_t value = glyph->_pData[i] & 15;
    if (value != 0) {
      for (int k = 0; k < length; ++k) {
        // The codes hold no row ends: with a width of 5, position 12 is column 2 of row 2.
        const int px = x + (position + k) % width, py = y + (position + k) / width;
        put(px, py, colour, value);
        // A shadow lands on the next row, which is painted later, so it never covers the glyph's
        // own pixels.
        if (_DropShadow) put(px + 1, py + 1, 0, 0);
      }
    }
    position += length;
  }
}

int CFont::Print(const char* text, int x, int y, CRect* clip, CImage* dest, uint16_t colour) {
  if (text == nullptr) return 0;
  if (dest == nullptr || _ppGlyphs == nullptr) return x;
  const auto* t = reinterpret_cast<const uint8_t*>(text);
  uint8_t* pixels = dest->Lock();
  const int pitch = dest->GetPitch(), bytes = dest->GetBytesPerPixel();
  const int imageWidth = dest->GetWidth(), imageHeight = dest->GetHeight();
  CRect whole(0, 0, imageWidth, imageHeight);
  const CRect& c = clip ? *clip : whole;
  int cx = x, cy = y;
  uint16_t current = colour;
  auto drawCode = [&](uint8_t code) {
    const CCharRLE* glyph = _ppGlyphs[code];
    if (glyph == nullptr) return;
    // A sprite is drawn without the clip test below. A coded glyph is drawn whole or not at all,
    // and one left out still moves the pen.
    if (_Sprites[code] != nullptr) {
      _Sprites[code]->MoveTo(cx, cy);
      _Sprites[code]->SetDestinationImage(dest);
      _Sprites[code]->Draw(DRAW_NORMAL);
    } else if (pixels != nullptr && cx >= c.left && cx + glyph->_Width <= c.right && cy >= c.top &&
               cy + _Height <= c.bottom) {
      DrawGlyph(glyph, cx, cy, pixels, pitch, bytes, imageWidth, imageHeight, current);
    }
    cx += glyph->_Width;
  };
  for (size_t i = 0; t[i] != 0; ++i) {
    const uint8_t code = t[i];
    if (_ppGlyphs[code] == nullptr) continue;
    if (code == 10 || code == 13) {
      cy += _Height;
      cx = x;
      if ((t[i + 1] == 10 || t[i + 1] == 13)) ++i;
      continue;
    }
    bool restore = false;
    const int markup = MarkupLength(t, i, &current, &restore);
    if (markup > 0) {
      // Goes back to the colour the call was given, not to the one before the last code.
      if (restore) current = colour;
      i += markup - 1;
      continue;
    }
    // The escape sends the next character straight to drawCode, so "\%" prints a percent sign and
    // starts no code.
    if (code == '\\') {
      if (t[i + 1] == 0) break;
      ++i;
      if (t[i] == 'n') {
        cy += _Height;
        cx = x;
      } else {
        drawCode(t[i]);
      }
      continue;
    }
    if (code == 32 || code == 160) {
      cx += _ppGlyphs[32] ? _ppGlyphs[32]->_Width : _CellWidth;
      continue;
    }
    drawCode(code);
  }
  dest->Unlock();
  return cx;
}

int CFont::Print(const char* text, int x, int y, CImage* dest, uint16_t colour, CRect* clip) {
  // The flag stays set in the font, so each wrapper sets it before the clip-first Print, which
  // itself leaves it alone.
  _DropShadow = false;
  return Print(text, x, y, clip, dest, colour);
}

int CFont::PrintDrop(const char* text, int x, int y, CImage* dest, uint16_t colour, CRect* clip) {
  _DropShadow = true;
  return Print(text, x, y, clip, dest, colour);
}

int CFont::PrintCenter(const char* text, int x, int y, CImage* dest, uint16_t colour, CRect* clip) {
  return Print(text, x - Length(text) / 2, y, dest, colour, clip);
}

int CFont::PrintDropCenter(const char* text, int x, int y, CImage* dest, uint16_t colour,
                           CRect* clip) {
  return PrintDrop(text, x - Length(text) / 2, y, dest, colour, clip);
}

int CFont::PrintRight(const char* text, int x, int y, CImage* dest, uint16_t colour, CRect* clip) {
  return Print(text, x - Length(text), y, dest, colour, clip);
}

int CFont::PrintDropRight(const char* text, int x, int y, CImage* dest, uint16_t colour,
                          CRect* clip) {
  return PrintDrop(text, x - Length(text), y, dest, colour, clip);
}

int CFont::Length(const char* text) const {
  if (text == nullptr) return 0;
  const auto* t = reinterpret_cast<const uint8_t*>(text);
  const int space = HasGlyph(32) ? _ppGlyphs[32]->_Width : _CellWidth;
  int width = 0;
  for (size_t i = 0; t[i] != 0; ++i) {
    const uint8_t code = t[i];
    // Line breaks add nothing, so a text of several lines measures as the sum of them all.
    if (code == 10 || code == 13) continue;
    if (code == '\\') {
      if (t[i + 1] == 0) break;
      ++i;
      if (t[i] != 'n') width += Advance(t[i]);
      continue;
    }
    if (code == 32 || code == 160) {
      width += space;
      continue;
    }
    if (code == '%' || code == kSection) {
      i = SkipMeasuredMarkup(t, i);
      continue;
    }
    width += Advance(code);
  }
  return width;
}

int CFont::GetLineBreaks(const char* text, int maxWidth) const {
  if (text == nullptr) return 0;
  const auto* t = reinterpret_cast<const uint8_t*>(text);
  const int space = HasGlyph(32) ? _ppGlyphs[32]->_Width : _CellWidth;
  int lines = 0, lineWidth = 0, spaces = 0, wordWidth = 0, wordLength = 0;
  auto endLine = [&] {
    ++lines;
    lineWidth = spaces = wordWidth = wordLength = 0;
  };
  // With glyphs and spaces 10 wide and maxWidth 50, "abc def" reaches 60 at the e: one line is
  // counted and "de" opens the next with width 20. The f still fits, and the open word makes it 2
  // lines in all.
  auto addCharacter = [&](uint8_t code) {
    const int w = Advance(code);
    lineWidth += w;
    wordWidth += w;
    ++wordLength;
    if (lineWidth <= maxWidth) return;
    ++lines;
    if (spaces > 0) {
      // The word moves to the new line whole.
      spaces = 0;
      lineWidth = wordWidth;
    } else {
      // A word too wide for a line of its own is split before this character.
      wordWidth = w;
      wordLength = 1;
      lineWidth = w;
    }
  };
  for (size_t i = 0; t[i] != 0; ++i) {
    const uint8_t code = t[i];
    if (code == 10 || code == 13) {
      endLine();
      continue;
    }
    if (code == '\\') {
      if (t[i + 1] == 0) break;
      ++i;
      if (t[i] == 'n')
        endLine();
      else
        addCharacter(t[i]);
      continue;
    }
    // Only 32 ends a word; 160 goes to addCharacter and holds its word together. A space never
    // breaks the line itself: the next character does, if the width is then passed.
    if (code == 32) {
      lineWidth += space;
      ++spaces;
      wordWidth = wordLength = 0;
      continue;
    }
    if (code == '%' || code == kSection) {
      i = SkipMeasuredMarkup(t, i);
      continue;
    }
    addCharacter(code);
  }
  return lines + (wordLength > 0 ? 1 : 0);
}

int CFont::AddSprite(const char* file, int code) {
  if (code < 0 || code > 255 || !HasGlyph(static_cast<uint8_t>(code))) return 0;
  delete _Sprites[code];
  _Sprites[code] = new CSprite(file);
  _Sprites[code]->Individualize();
  // Print, Length and GetLineBreaks advance by the glyph's width, so the sprite's is stored there.
  // Init makes new glyphs, so sprites are added after it.
  _ppGlyphs[code]->_Width = static_cast<int16_t>(_Sprites[code]->GetWidth());
  return _Sprites[code]->GetWidth();
}

void CFont::KillSprites() {
  for (CSprite*& sprite : _Sprites) {
    delete sprite;
    sprite = nullptr;
  }
}

void InitFonts() {
  if (gpFontDB == nullptr) gpFontDB = new CFontDB;
  static const struct {
    CFont* font;
    const char* file;
    int height;
  } kFonts[] = {{&SmallFont, "gfx\\fonts\\eurostilecond14.bmp", 14},
                {&BoldFont, "gfx\\fonts\\eurostilecond14bold.bmp", 14},
                {&LargeFont, "gfx\\fonts\\eurostilecond24bold.bmp", 24},
                {&TinyFont, "gfx\\fonts\\eurostilecond10.bmp", 10},
                {&Font20, "gfx\\fonts\\eurostilecond20bold.bmp", 20},
                {&Font18, "gfx\\fonts\\eurostilecond18bold.bmp", 18},
                {&ExtraTinyFont, "gfx\\fonts\\arial8.bmp", 8}};
  // A strip that is there but is no font picture leaves the font without glyphs: every text
  // would be drawn blank, so the game stops and names it.
  for (const auto& entry : kFonts)
    if (!entry.font->Init(entry.file, entry.height)) _AssertRelease("bitmap error %s.", entry.file);
}

// The fonts are globals: their glyphs stay until the destructors run at exit, and only the sprites
// and the database go here.
void ShutDownFonts() {
  for (CFont* font :
       {&SmallFont, &BoldFont, &LargeFont, &TinyFont, &Font20, &Font18, &ExtraTinyFont})
    font->KillSprites();
  delete gpFontDB;
  gpFontDB = nullptr;
}
