// The shell's own bitmap font and its text drawing.
#include "GameWrapper/BitmapFont.h"

#include <SDL.h>

#include <array>
#include <vector>

#include "WindowsCompat/UTF8.h"

namespace Kestrel {

namespace {

// Turns glyph pictures written as text into row bit masks at compile time, and draws UTF-8 text
// with them as small filled squares. buildGlyphs packs the source pictures into kGlyphs, and a
// malformed picture or an ASCII entry out of order stops the build. At run time drawText takes one
// code point at a time through decode, looks up its rows through glyph and collects a rectangle
// for each set pixel, handing them to SDL in a single call. textWidth and length step through the
// text with the same decode, so measured and drawn widths agree. The tables are constant, so no
// set-up call is needed before drawing.
struct GlyphSource {
  uint32_t codePoint;
  char const* rows;  // eight rows of five pixels, '#' set, separated by blanks
};

// Drawn for this game, pixel by pixel.
constexpr GlyphSource kGlyphSources[] = {
    {' ', "..... ..... ..... ..... ..... ..... ..... ....."},
    {'!', "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#.. ....."},
    {'"', ".#.#. .#.#. ..... ..... ..... ..... ..... ....."},
    {'#', ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#. ....."},
    {'$', "..#.. .#### #.#.. .###. ..#.# ####. ..#.. ....."},
    {'%', "##... ##..# ...#. ..#.. .#... #..## ...## ....."},
    {'&', ".##.. #..#. #.#.. .#... #.#.# #..#. .##.# ....."},
    {'\'', "..#.. ..#.. ..... ..... ..... ..... ..... ....."},
    {'(', "...#. ..#.. .#... .#... .#... ..#.. ...#. ....."},
    {')', ".#... ..#.. ...#. ...#. ...#. ..#.. .#... ....."},
    {'*', "..... ..#.. #.#.# .###. #.#.# ..#.. ..... ....."},
    {'+', "..... ..#.. ..#.. ##### ..#.. ..#.. ..... ....."},
    {',', "..... ..... ..... ..... ..... .##.. ..#.. .#..."},
    {'-', "..... ..... ..... ##### ..... ..... ..... ....."},
    {'.', "..... ..... ..... ..... ..... .##.. .##.. ....."},
    {'/', "..... ....# ...#. ..#.. .#... #.... ..... ....."},
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###. ....."},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###. ....."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... ##### ....."},
    {'3', "##### ...#. ..#.. ...#. ....# #...# .###. ....."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#. ....."},
    {'5', "##### #.... ####. ....# ....# #...# .###. ....."},
    {'6', "..##. .#... #.... ####. #...# #...# .###. ....."},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#... ....."},
    {'8', ".###. #...# #...# .###. #...# #...# .###. ....."},
    {'9', ".###. #...# #...# .#### ....# ...#. .##.. ....."},
    {':', "..... .##.. .##.. ..... .##.. .##.. ..... ....."},
    {';', "..... .##.. .##.. ..... .##.. ..#.. .#... ....."},
    {'<', "...#. ..#.. .#... #.... .#... ..#.. ...#. ....."},
    {'=', "..... ..... ##### ..... ##### ..... ..... ....."},
    {'>', ".#... ..#.. ...#. ....# ...#. ..#.. .#... ....."},
    {'?', ".###. #...# ....# ...#. ..#.. ..... ..#.. ....."},
    {'@', ".###. #...# #.### #.#.# #.### #.... .###. ....."},
    {'A', "..#.. .#.#. #...# #...# ##### #...# #...# ....."},
    {'B', "####. #...# #...# ####. #...# #...# ####. ....."},
    {'C', ".###. #...# #.... #.... #.... #...# .###. ....."},
    {'D', "###.. #..#. #...# #...# #...# #..#. ###.. ....."},
    {'E', "##### #.... #.... ####. #.... #.... ##### ....."},
    {'F', "##### #.... #.... ####. #.... #.... #.... ....."},
    {'G', ".###. #...# #.... #.### #...# #...# .#### ....."},
    {'H', "#...# #...# #...# ##### #...# #...# #...# ....."},
    {'I', ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###. ....."},
    {'J', "..### ...#. ...#. ...#. ...#. #..#. .##.. ....."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...# ....."},
    {'L', "#.... #.... #.... #.... #.... #.... ##### ....."},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...# ....."},
    {'N', "#...# #...# ##..# #.#.# #..## #...# #...# ....."},
    {'O', ".###. #...# #...# #...# #...# #...# .###. ....."},
    {'P', "####. #...# #...# ####. #.... #.... #.... ....."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.# ....."},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...# ....."},
    {'S', ".#### #.... #.... .###. ....# ....# ####. ....."},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ....."},
    {'U', "#...# #...# #...# #...# #...# #...# .###. ....."},
    {'V', "#...# #...# #...# #...# #...# .#.#. ..#.. ....."},
    {'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#. ....."},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...# ....."},
    {'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.. ....."},
    {'Z', "##### ....# ...#. ..#.. .#... #.... ##### ....."},
    {'[', ".###. .#... .#... .#... .#... .#... .###. ....."},
    {'\\', "..... #.... .#... ..#.. ...#. ....# ..... ....."},
    {']', ".###. ...#. ...#. ...#. ...#. ...#. .###. ....."},
    {'^', "..#.. .#.#. #...# ..... ..... ..... ..... ....."},
    {'_', "..... ..... ..... ..... ..... ..... ..... #####"},
    {'`', ".#... ..#.. ..... ..... ..... ..... ..... ....."},
    {'a', "..... ..... .###. ....# .#### #...# .#### ....."},
    {'b', "#.... #.... #.##. ##..# #...# #...# ####. ....."},
    {'c', "..... ..... .###. #.... #.... #...# .###. ....."},
    {'d', "....# ....# .##.# #..## #...# #...# .#### ....."},
    {'e', "..... ..... .###. #...# ##### #.... .###. ....."},
    {'f', "..##. .#..# .#... ###.. .#... .#... .#... ....."},
    {'g', "..... ..... .#### #...# #...# .#### ....# .###."},
    {'h', "#.... #.... #.##. ##..# #...# #...# #...# ....."},
    {'i', "..#.. ..... .##.. ..#.. ..#.. ..#.. .###. ....."},
    {'j', "...#. ..... ..##. ...#. ...#. ...#. #..#. .##.."},
    {'k', "#.... #.... #..#. #.#.. ##... #.#.. #..#. ....."},
    {'l', ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###. ....."},
    {'m', "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.# ....."},
    {'n', "..... ..... #.##. ##..# #...# #...# #...# ....."},
    {'o', "..... ..... .###. #...# #...# #...# .###. ....."},
    {'p', "..... ..... ####. #...# #...# ####. #.... #...."},
    {'q', "..... ..... .#### #...# #...# .#### ....# ....#"},
    {'r', "..... ..... #.##. ##..# #.... #.... #.... ....."},
    {'s', "..... ..... .###. #.... .###. ....# ####. ....."},
    {'t', ".#... .#... ###.. .#... .#... .#..# ..##. ....."},
    {'u', "..... ..... #...# #...# #...# #..## .##.# ....."},
    {'v', "..... ..... #...# #...# #...# .#.#. ..#.. ....."},
    {'w', "..... ..... #...# #...# #.#.# #.#.# .#.#. ....."},
    {'x', "..... ..... #...# .#.#. ..#.. .#.#. #...# ....."},
    {'y', "..... ..... #...# #...# #...# .#### ....# .###."},
    {'z', "..... ..... ##### ...#. ..#.. .#... ##### ....."},
    {'{', "...#. ..#.. ..#.. .#... ..#.. ..#.. ...#. ....."},
    {'|', "..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ....."},
    {'}', ".#... ..#.. ..#.. ...#. ..#.. ..#.. .#... ....."},
    {'~', "..... ..... .#... #.#.# ...#. ..... ..... ....."},
    // The letters the language names need beyond ASCII.
    {0xE7, "..... ..... .###. #.... #.... #...# .###. ..#.."},  // c cedilla
    {0xF1, ".##.# #.##. ..... #.##. ##..# #...# #...# ....."},  // n tilde
};

// Comes to 97: the 95 characters from 32 to 126, then the two accented letters. The index
// arithmetic in glyph relies on that order.
constexpr size_t kGlyphCount = sizeof(kGlyphSources) / sizeof(kGlyphSources[0]);

// The packed form of a GlyphSource: one byte for each row, of which the low five bits are used.
// The default values are needed because buildGlyphs creates the whole array before filling it, and
// a constant expression may not read uninitialised members.
struct Glyph {
  uint32_t codePoint = 0;
  std::array<uint8_t, BitmapFont::kGlyphHeight> rows{};
};

// Reads each picture with one pointer, p, that runs through the 47 characters: eight rows of five
// and seven blanks between them. It is evaluated at compile time for kGlyphs, where reaching a
// throw is a compile error, so a mistyped picture cannot get into the program.
constexpr std::array<Glyph, kGlyphCount> buildGlyphs() {
  std::array<Glyph, kGlyphCount> glyphs{};
  for (size_t g = 0; g < kGlyphCount; ++g) {
    glyphs[g].codePoint = kGlyphSources[g].codePoint;
    char const* p = kGlyphSources[g].rows;
    for (int row = 0; row < BitmapFont::kGlyphHeight; ++row) {
      uint8_t bits = 0;
      for (int column = 0; column < BitmapFont::kGlyphWidth; ++column, ++p) {
        if (*p != '#' && *p != '.') throw "a glyph row holds five pixels";
        // Shifting left before adding the new pixel puts the first column in bit 4 and the last in
        // bit 0. The row "#...#" becomes 10001, which is 0x11, and "..#.." becomes 0x04.
        bits = static_cast<uint8_t>((bits << 1) | (*p == '#' ? 1 : 0));
      }
      // The blank is stepped over after the first seven rows. After the eighth the left side is
      // false, so p is not moved and still points at the terminator that the check below expects.
      if (row + 1 < BitmapFont::kGlyphHeight && *p++ != ' ')
        throw "glyph rows are separated by a blank";
      glyphs[g].rows[row] = bits;
    }
    // Catches a picture with extra text after its eighth row. One that is too short has already
    // failed above, where the terminator is neither a pixel nor a blank.
    if (*p != '\0') throw "a glyph has eight rows";
  }
  return glyphs;
}

// Being constexpr forces buildGlyphs to run in the compiler; the program holds the finished bytes.
constexpr std::array<Glyph, kGlyphCount> kGlyphs = buildGlyphs();

// ASCII comes first and in order, so its glyphs are found by index.
constexpr uint32_t kASCIIGlyphs = 126 - 32 + 1;
// Checks that entry i holds code point 32 + i, for instance that entry 33 is 'A' (65). glyph
// trusts this and does not compare the code point of an ASCII entry, so a character inserted or
// left out would otherwise shift the letters after it.
constexpr bool asciiInOrder() {
  for (uint32_t i = 0; i < kASCIIGlyphs; ++i) {
    if (kGlyphs[i].codePoint != 32 + i) return false;
  }
  return true;
}
static_assert(asciiInOrder());

// The box shown for a character the font lacks.
constexpr uint8_t kMissing[BitmapFont::kGlyphHeight] = {0x1F, 0x11, 0x11, 0x11,
                                                        0x11, 0x11, 0x1F, 0};

}  // namespace

// ASCII is a direct index: 'A' is 65, so its rows are at entry 33. The few entries behind the
// ASCII block are searched one by one, so further accented letters can be added at the end of the
// table in whatever order. Control characters, being below 32, give null. The returned pointer
// refers to the constant table and must not be freed.
uint8_t const* BitmapFont::glyph(uint32_t codePoint) {
  if (codePoint >= 32 && codePoint < 32 + kASCIIGlyphs) return kGlyphs[codePoint - 32].rows.data();
  for (size_t g = kASCIIGlyphs; g < kGlyphCount; ++g) {
    if (kGlyphs[g].codePoint == codePoint) return kGlyphs[g].rows.data();
  }
  return nullptr;
}

// At or past the end it returns 0 and leaves pos alone, so callers test pos against the size
// themselves and do not take 0 as the end mark: a zero byte inside the text may decode to 0 too.
uint32_t BitmapFont::decode(std::string_view text, size_t& pos) {
  if (pos >= text.size()) return 0;
  size_t const lead = pos;
  char32_t const code = Kestrel::nextCodePoint(text, pos);
  if (code != Kestrel::kBadUTF8) return code;
  // Wherever the failed attempt left pos, reading resumes one byte behind the lead byte. Good
  // characters that follow a broken sequence are therefore still decoded, and a loop over the text
  // moves on even through garbage.
  pos = lead + 1;  // the lead byte alone is taken
  return 0xFFFD;
}

size_t BitmapFont::length(std::string_view text) {
  size_t count = 0;
  // The count goes up once for each decode, so a malformed byte counts as one character, just as
  // drawText gives it one box.
  for (size_t pos = 0; pos < text.size(); ++count) decode(text, pos);
  return count;
}

// The last character counts with its full advance, including the blank column behind it. Four
// characters at scale 2 give 4 * 6 * 2 = 48, although the ink ends at least one font pixel, here
// 2, earlier.
int BitmapFont::textWidth(std::string_view text, int scale) {
  return static_cast<int>(length(text)) * kAdvance * scale;
}

// Draws a single line: a line break has no glyph, so it shows as a box and does not move y. The
// renderer's colour is used as it stands, so the caller sets it first. A null renderer or a scale
// below 1 draws nothing.
void BitmapFont::drawText(SDL_Renderer* renderer, int x, int y, std::string_view text, int scale) {
  if (!renderer || scale <= 0) return;
  std::vector<SDL_Rect> pixels;
  for (size_t pos = 0; pos < text.size(); x += kAdvance * scale) {
    uint8_t const* rows = glyph(decode(text, pos));
    // A malformed byte arrives here as U+FFFD, which the table lacks, so it shows as the box too.
    if (!rows) rows = kMissing;
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        // The mask starts at bit 4 for column 0, matching the packing in buildGlyphs. For the top
        // row of 'A', 0x04, it hits at column 2; at scale 2 that is a 2 x 2 square at x + 4.
        if (rows[row] & (0x10 >> column))
          pixels.push_back({x + column * scale, y + row * scale, scale, scale});
      }
    }
  }
  // Text made of blanks sets no pixels, and then SDL is not called.
  if (!pixels.empty())
    SDL_RenderFillRects(renderer, pixels.data(), static_cast<int>(pixels.size()));
}

}  // namespace Kestrel
