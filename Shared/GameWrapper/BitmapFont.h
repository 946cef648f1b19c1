#pragma once
// A small bitmap font of our own for the shell's dialogs, which open before the game's fonts
// exist: 5 x 8 glyphs (the last row for descenders) on a 6-pixel advance, for ASCII 32 to 126
// and the accented letters the language names need.
#include <cstddef>
#include <cstdint>
#include <string_view>

struct SDL_Renderer;

namespace Kestrel {

class BitmapFont {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 8;
  static constexpr int kAdvance = 6;

  // The glyph's rows, top first, bit 4 the leftmost pixel; null when the font has none.
  static uint8_t const* glyph(uint32_t codePoint);

  // UTF-8 text with its top left at (x, y), each font pixel a scale x scale square in the
  // renderer's draw colour. A character without a glyph shows as an empty box.
  static void drawText(SDL_Renderer* renderer, int x, int y, std::string_view text, int scale);
  // Width in pixels of the text drawn at that scale.
  static int textWidth(std::string_view text, int scale);

  // The code point at pos, and pos moved past it; a malformed byte is taken alone as U+FFFD.
  static uint32_t decode(std::string_view text, size_t& pos);
  // Number of code points in the text.
  static size_t length(std::string_view text);
};

}  // namespace Kestrel
