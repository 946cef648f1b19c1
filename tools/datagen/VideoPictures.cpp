// Palettes, window frame tiles and cursors: the tiles are 8-bit in "dialogue.act" (a flat body,
// a lighter outer and a darker inner border line along the window's edge), the cursors 24-bit
// arrows on pure green.
#include "tools/datagen/VideoPictures.h"

#include <array>
#include <cstdio>

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/DataFileWriter.h"

namespace datagen {
namespace {

// Computes palettes, window tiles and cursors from formulas and writes them as palette and bitmap
// files. GamePalette and Ramp give the colour tables, Act flattens one to 768 bytes of red, green
// and blue, and PaintTile yields indices that mean something only through the dialogue ramp.
// WriteVideoPictures runs it all, taking the tile list from WindowTileManifest. ToGamePalette
// stands apart from that path and converts a picture's indices from its own palette to the game's.
// Indices 0 and 1 are reserved in every palette built here, so colour ramps and searches start at
// 2.
std::string Act(const Palette256& p) {
  std::string bytes;
  for (const Rgb8& c : p) {
    bytes += static_cast<char>(c.r);
    bytes += static_cast<char>(c.g);
    bytes += static_cast<char>(c.b);
  }
  return bytes;
}

// Clamps before narrowing, so 256 becomes 255 instead of wrapping to 0.
uint8_t U8(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

std::vector<TilePicture> Manifest() {
  static const char* const kRoles[9] = {"b", "bl", "br", "c", "cl", "cr", "t", "tl", "tr"};
  // The digits are row, then column, in the role order of kRoles: role 0, the bottom edge, is
  // tt32.
  static const char* const kTips[9] = {"tt32", "tt31", "tt33", "tt22", "tt21",
                                       "tt23", "tt12", "tt11", "tt13"};
  // Static because each TilePicture keeps only a pointer to its name; 27 is nine roles times three
  // sets.
  static char names[27][48];
  std::vector<TilePicture> list;
  int n = 0;
  for (int role = 0; role < 9; ++role) {
    std::snprintf(names[n], 48, "gfx\\interface\\win_%s.bmp", kRoles[role]);
    list.push_back({names[n++], 16, role});
    std::snprintf(names[n], 48, "gfx\\interface\\win8_%s.bmp", kRoles[role]);
    list.push_back({names[n++], 8, role});
    std::snprintf(names[n], 48, "gfx\\interface\\%s.bmp", kTips[role]);
    list.push_back({names[n++], 8, role});
  }
  return list;
}

// A tile whose outer edges (by its role) carry the window's border lines.
std::vector<uint8_t> PaintTile(const TilePicture& tile) {
  const int s = tile.size;
  // These tests depend on the role numbering: 0 to 2 form the bottom row and 6 to 8 the top row.
  const bool top = tile.role >= 6, bottom = tile.role <= 2;
  const bool left = tile.role == 1 || tile.role == 4 || tile.role == 7;
  const bool right = tile.role == 2 || tile.role == 5 || tile.role == 8;
  // Palette indices, not grey levels. Through the dialogue ramp a higher index is lighter; 160
  // comes out as red 164, green 151, blue 126.
  const uint8_t body = 160, light = 250, dark = 40;
  std::vector<uint8_t> pixels(static_cast<size_t>(s) * s, body);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      uint8_t& p = pixels[static_cast<size_t>(y) * s + x];
      // The order of the tests settles the corners: light wins, so the lowest left pixel of a
      // bottom-left tile is light although its row is dark. An 8-pixel top tile gets light row 0,
      // body row 1 and dark row 2.
      if ((top && y == 0) || (left && x == 0))
        p = light;
      else if ((bottom && y == s - 1) || (right && x == s - 1))
        p = dark;
      else if ((top && y == 2) || (left && x == 2) || (bottom && y == s - 3) ||
               (right && x == s - 3))
        p = dark;
    }
  return pixels;
}

// A 16 x 16 arrow: black outline, filled with the given colour, on pure green.
std::vector<Rgb8> Cursor(Rgb8 fill) {
  std::vector<Rgb8> pixels(16 * 16, Rgb8{0, 255, 0});
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x <= y && x < 8; ++x) {
      // Row y spans columns 0 to y, capped at 7. Fill first shows in row 2 at column 1, and row 11
      // closes the shape in black.
      const bool edge = x == 0 || x == y || x == 7 || y == 11;
      pixels[static_cast<size_t>(y) * 16 + x] = edge ? Rgb8{0, 0, 0} : fill;
    }
  return pixels;
}

}  // namespace

Palette256 GamePalette() {
  Palette256 p{};
  p[0] = Rgb8{0, 255, 0};
  p[1] = Rgb8{0, 0, 0};
  int i = 2;
  // The cube has 6 * 7 * 6 = 252 entries and fills indices 2 to 253, at 2 + 42r + 6g + b. One more
  // level on any axis would run past the 256 entries.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 7; ++g)
      for (int b = 0; b < 6; ++b) p[i++] = Rgb8{U8(r * 51), U8(g * 255 / 6), U8(b * 51)};
  // Only 254 and 255 are left, giving greys of 96 and 160.
  for (int k = 0; i < 256; ++i, ++k) p[i] = Rgb8{U8(96 + k * 64), U8(96 + k * 64), U8(96 + k * 64)};
  return p;
}

std::vector<uint8_t> ToGamePalette(const std::vector<uint8_t>& pixels, const Palette256& own) {
  const Palette256 game = GamePalette();
  std::array<uint8_t, 256> map{};
  // Index 0 already maps to 0 through the zeroed array. Fixing both reserved indices keeps them
  // out of the colour search.
  map[1] = 1;
  for (int i = 2; i < 256; ++i) {
    int best = 2, bestDistance = 1 << 30;
    // Skipping 0 and 1 means an ordinary colour never turns into a reserved index: pure green
    // lands on cube entry 38 and stays distinct from 0.
    for (int j = 2; j < 256; ++j) {
      const int dr = own[i].r - game[j].r, dg = own[i].g - game[j].g, db = own[i].b - game[j].b;
      const int distance = dr * dr + dg * dg + db * db;
      // The strict comparison keeps the lowest index on a tie.
      if (distance < bestDistance) {
        best = j;
        bestDistance = distance;
      }
    }
    map[i] = static_cast<uint8_t>(best);
  }
  std::vector<uint8_t> out(pixels.size());
  for (size_t k = 0; k < pixels.size(); ++k) out[k] = map[pixels[k]];
  return out;
}

Palette256 Ramp(Rgb8 from, Rgb8 to) {
  Palette256 p{};
  p[0] = Rgb8{0, 255, 0};
  p[1] = Rgb8{0, 0, 0};
  for (int i = 2; i < 256; ++i) {
    // t runs from 0 to 253, so index 2 is exactly the first colour and 255 exactly the second.
    // Multiplying before dividing keeps the steps in between.
    const int t = i - 2;
    p[i] = Rgb8{U8(from.r + (to.r - from.r) * t / 253), U8(from.g + (to.g - from.g) * t / 253),
                U8(from.b + (to.b - from.b) * t / 253)};
  }
  return p;
}

const std::vector<TilePicture>& WindowTileManifest() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<TilePicture> manifest = Manifest();
  return manifest;
}

bool WriteVideoPictures(const std::filesystem::path& root, std::string& error) {
  // Used both for dialogue.act and for encoding the tiles, so the two share the same colours.
  const Palette256 dialogue = Ramp(Rgb8{40, 30, 20}, Rgb8{240, 225, 190});
  const struct {
    const char* name;
    Palette256 palette;
  } palettes[] = {
      {"gfx\\palette\\palette.act", GamePalette()},
      {"gfx\\palette\\dialogue.act", dialogue},
      {"gfx\\palette\\statusbar.act", Ramp(Rgb8{20, 40, 20}, Rgb8{200, 240, 200})},
      {"gfx\\palette\\arrows.act", Ramp(Rgb8{60, 0, 0}, Rgb8{255, 220, 120})},
  };
  // Any failed write ends the run at once, leaving the files written before it in place.
  for (const auto& p : palettes)
    if (!WriteDataFile(root, p.name, Act(p.palette), error)) return false;
  for (const TilePicture& tile : WindowTileManifest())
    if (!WriteDataFile(root, tile.name,
                       EncodeBmp8(tile.size, tile.size, PaintTile(tile), dialogue, true), error))
      return false;
  if (!WriteDataFile(root, "gfx\\interface\\cursor_inactive.bmp",
                     EncodeBmp24(16, 16, Cursor(Rgb8{255, 255, 255})), error))
    return false;
  return WriteDataFile(root, "gfx\\interface\\cursor_active.bmp",
                       EncodeBmp24(16, 16, Cursor(Rgb8{255, 215, 0})), error);
}

}  // namespace datagen
