// FreeType rasterising of single glyphs, monochrome, for the font strips and picture labels.
#include "tools/datagen/Glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace datagen {

// Opens a DejaVu font with FreeType and turns one code point at a time into a Glyph with one byte
// per pixel. The constructor stores the face only once the font file is open, so a failed start
// leaves an error text and Render then returns empty glyphs. Cp1252ToUnicode gives 0 for bytes
// without a character, which Render also answers with an empty glyph.
const char* DejaVuFolder() { return "/usr/share/fonts/truetype/dejavu"; }

GlyphSource::GlyphSource(const std::string& file, int pixelSize) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    _error = "FreeType did not start";
    return;
  }
  _library = library;
  FT_Face face = nullptr;
  const std::string path = std::string(DejaVuFolder()) + "/" + file;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    _error =
        "cannot open the font " + path + " (Debian packages fonts-dejavu-core, fonts-dejavu-extra)";
    return;
  }
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  _face = face;
}

GlyphSource::~GlyphSource() {
  // The face goes first, because closing the library destroys the faces it still owns.
  if (_face) FT_Done_Face(static_cast<FT_Face>(_face));
  if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

Glyph GlyphSource::Render(uint32_t codePoint) {
  Glyph glyph;
  auto face = static_cast<FT_Face>(_face);
  if (face == nullptr || codePoint == 0) return glyph;
  const FT_UInt index = FT_Get_Char_Index(face, codePoint);
  if (index == 0) return glyph;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
    return glyph;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  // FreeType counts the advance in 1/64 pixel; adding 32 rounds to the nearest pixel, so 420 gives
  // 452 >> 6 = 7.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  glyph.ink.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y) {
    // Rows lie pitch bytes apart, which can be more than the width needs. Each byte holds eight
    // pixels with the leftmost in the top bit: x = 10 reads row[1] shifted by 5.
    const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x)
      glyph.ink[static_cast<size_t>(y) * glyph.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
  return glyph;
}

uint32_t Cp1252ToUnicode(uint8_t code) {
  static const uint16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  // Only 0x80 to 0x9F differ from Latin-1: 0x80 becomes 0x20AC, while 0xE9 passes through
  // unchanged.
  if (code >= 0x80 && code < 0xA0) return kHigh[code - 0x80];
  if (code == 0x7F) return 0;
  return code;
}

}  // namespace datagen
