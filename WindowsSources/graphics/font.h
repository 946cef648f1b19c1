#pragma once
// Bitmap fonts: glyphs read from a font strip, kept run-length coded and painted in one colour
// straight into an image; the font database by file name; the seven global fonts. Texts carry
// colour codes ("§" with a letter, "%" with three digits), "\n" line breaks and "\" escapes.
#include <cstdint>

#include "core/Ternary.h"
#include "graphics/Rect.h"
#include "graphics/Video.h"

class CImage;
class CSprite;

// One coded glyph: run codes of four bits length - 1 and four bits colour (0 transparent),
// covering the glyph box row by row, `width` pixels a row.
class CCharRLE {
 public:
  CCharRLE() = default;
  ~CCharRLE() { delete[] _pData; }
  CCharRLE(const CCharRLE&) = delete;
  CCharRLE& operator=(const CCharRLE&) = delete;

  // Measures and encodes one cell from its top-left pixel, rows `pitch` bytes apart.
  void Init(int pitch, int cellWidth, int height, const uint8_t* cell);

  uint8_t* _pData = nullptr;
  int16_t _Size = 0;
  int16_t _Width = 0;
};

class CFont : public CVideo {
 public:
  CFont() = default;
  ~CFont() override;
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // Loads the strip: 1, or 0 when it does not load as a font strip. A missing file stops the
  // program ("didnt find FONT : %s\n"). chars: the characters of the cells in order, or null
  // for 33 to 255.
  int Init(const char* file, int height, const char* chars = nullptr);

  // The core printer: returns the x after the last character, 0 for a null text.
  int Print(const char* text, int x, int y, CRect* clip, CImage* dest, uint16_t colour);
  int Print(const char* text, int x, int y, CImage* dest, uint16_t colour, CRect* clip = nullptr);
  int PrintDrop(const char* text, int x, int y, CImage* dest, uint16_t colour,
                CRect* clip = nullptr);
  int PrintCenter(const char* text, int x, int y, CImage* dest, uint16_t colour,
                  CRect* clip = nullptr);
  int PrintDropCenter(const char* text, int x, int y, CImage* dest, uint16_t colour,
                      CRect* clip = nullptr);
  int PrintRight(const char* text, int x, int y, CImage* dest, uint16_t colour,
                 CRect* clip = nullptr);
  int PrintDropRight(const char* text, int x, int y, CImage* dest, uint16_t colour,
                     CRect* clip = nullptr);

  // Width in pixels under the markup rules; 0 for a null or empty text.
  int Length(const char* text) const;
  // Lines the text takes when wrapped to maxWidth pixels.
  int GetLineBreaks(const char* text, int maxWidth) const;
  int GetCharacterWidth(char) const { return 10; }
  // The advance of one character: its glyph's width, or the cell width without a glyph.
  int Advance(uint8_t code) const;
  bool HasGlyph(uint8_t code) const { return _ppGlyphs != nullptr && _ppGlyphs[code] != nullptr; }

  // A picture standing for a character; returns its width. The glyph slot must exist (0 and
  // nothing stored otherwise).
  int AddSprite(const char* file, int code);
  void KillSprites();

  int GetHeight() const { return _Height; }
  int GetCellWidth() const { return _CellWidth; }
  const char* GetName() const { return _pName; }

 private:
  void DrawGlyph(const CCharRLE* glyph, int x, int y, uint8_t* pixels, int pitch, int bytes,
                 int imageWidth, int imageHeight, uint16_t colour) const;
  void FreeGlyphs();

  int32_t _CellWidth = 0;
  CCharRLE** _ppGlyphs = nullptr;
  char* _pName = nullptr;
  int32_t _Height = 0;
  CSprite* _Sprites[256] = {};
  bool _DropShadow = false;
};

// Fonts by file name, without case. Does not own them.
class CFontDB : public CTernary<CFont*> {
 public:
  CFont* GetFont(const char* file) { return Get(file); }
  void DeleteData(CFont*) override {}
};

extern CFontDB* gpFontDB;
extern CFont SmallFont, BoldFont, LargeFont, TinyFont, Font20, Font18, ExtraTinyFont;

// Start-up: makes the font database when there is none and loads the seven fonts in order.
void InitFonts();
// Shut-down: frees the seven fonts' glyph sprites and the font database.
void ShutDownFonts();
