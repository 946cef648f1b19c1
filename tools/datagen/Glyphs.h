#pragma once
// Monochrome glyphs rasterised with FreeType from the DejaVu fonts of the Debian packages.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// One rendered glyph: ink pixels (1) and none (0), its offsets from the pen and its advance.
struct Glyph {
  int width = 0;
  int height = 0;
  int left = 0;     // from the pen position to the bitmap's left column
  int top = 0;      // from the baseline up to the bitmap's top row
  int advance = 0;  // pixels
  std::vector<uint8_t> ink;
};

class GlyphSource {
 public:
  // The font file under the DejaVu folder ("DejaVuSansCondensed.ttf"), at a pixel size.
  GlyphSource(const std::string& file, int pixelSize);
  ~GlyphSource();
  GlyphSource(const GlyphSource&) = delete;
  GlyphSource& operator=(const GlyphSource&) = delete;

  bool IsOpen() const { return _face != nullptr; }
  const std::string& Error() const { return _error; }
  // The glyph of a Unicode code point (an empty glyph when the font has none).
  Glyph Render(uint32_t codePoint);

 private:
  void* _library = nullptr;
  void* _face = nullptr;
  std::string _error;
};

// The Unicode code point of a Windows-1252 byte; 0 for the five bytes it leaves undefined.
uint32_t Cp1252ToUnicode(uint8_t code);

// The folder of the DejaVu fonts.
const char* DejaVuFolder();

}  // namespace datagen
