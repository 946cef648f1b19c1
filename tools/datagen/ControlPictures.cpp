// Interface control pictures: each frame a flat colour with a one-pixel outline and a short
// label, 8-bit in the interface palette (index 0 the transparent green, 1 the shadow), stored
// RLE8 when smaller. Buttons hold four frames: up, over, down, disabled.
#include "tools/datagen/ControlPictures.h"

#include <cstdio>

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/Glyphs.h"
#include "tools/datagen/TextTables.h"

namespace datagen {

// Index 0 pure green, 1 black (the shadow), 2 to 217 a 6 x 6 x 6 cube, 218 to 255 greys.
Palette256 InterfacePalette() {
  Palette256 p{};
  p[0] = Rgb8{0, 255, 0};
  p[1] = Rgb8{0, 0, 0};
  int i = 2;
  // Red varies slowest and blue fastest, so the entry for levels r, g, b lands at 2 + 36r + 6g +
  // b. Cube computes the same index by arithmetic, so the loop order and its formula must change
  // together.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        p[i++] = Rgb8{static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51),
                      static_cast<uint8_t>(b * 51)};
  // The cube ends at 217, which leaves 38 entries. k runs from 0 to 37, so the greys climb from 8
  // (k = 0) through 14 (k = 1) to exactly 255 (k = 37).
  for (int k = 0; i < 256; ++i, ++k) {
    const auto v = static_cast<uint8_t>(8 + k * 247 / 37);
    p[i] = Rgb8{v, v, v};
  }
  return p;
}

// The cube entry nearest a colour.
uint8_t Cube(int r, int g, int b) {
  // Rounds a channel to the nearest multiple of 51: 170 gives 195 / 51 = 3, the level of 153.
  // Channels must stay within 0 to 255, which gives levels 0 to 5; a level of 6 would run into the
  // next row of the cube.
  auto level = [](int v) { return (v + 25) / 51; };
  // The offset of 2 keeps every result off the two reserved entries, so black comes out as index
  // 2, not as the shadow's 1.
  return static_cast<uint8_t>(2 + level(r) * 36 + level(g) * 6 + level(b));
}

namespace {

std::vector<ControlPicture> Manifest() {
  std::vector<ControlPicture> list = {
      {"gfx\\dummy.bmp", 32, 32, 1, "?"},
      {"gfx\\empty.bmp", 1, 1, 4, nullptr},
      {"gfx\\interface\\btn_pil_up.bmp", 16, 16, 4, "^"},
      {"gfx\\interface\\btn_pil_down.bmp", 16, 16, 4, "v"},
      {"gfx\\interface\\btn_slider.bmp", 16, 24, 4, nullptr},
      {"gfx\\interface\\menu\\scrollbar_top.bmp", 12, 12, 4, "^"},
      {"gfx\\interface\\menu\\scrollbar_bottom.bmp", 12, 12, 4, "v"},
      {"gfx\\interface\\menu\\scrollbar_bar.bmp", 12, 16, 4, nullptr},
      {"gfx\\interface\\frontend\\scrollbar_top.bmp", 16, 16, 4, "^"},
      {"gfx\\interface\\frontend\\scrollbar_bottom.bmp", 16, 16, 4, "v"},
      {"gfx\\interface\\frontend\\scrollbar_bar.bmp", 16, 24, 4, nullptr},
      {"gfx\\interface\\eyr\\scrollbar_dark_pilupp.bmp", 14, 14, 4, "^"},
      {"gfx\\interface\\eyr\\scrollbar_dark_pilner.bmp", 14, 14, 4, "v"},
      {"gfx\\interface\\eyr\\scrollbar_dark_knapp.bmp", 14, 20, 4, nullptr},
      {"gfx\\interface\\btn_dropdown.bmp", 18, 18, 4, "v"},
      {"gfx\\interface\\btn_dropdown_dark.bmp", 18, 18, 4, "v"},
      {"gfx\\interface\\btn_saveload.bmp", 100, 24, 4, nullptr},
  };
  for (int w : {28, 40, 64, 86, 120, 156, 192, 228, 320, 400, 504, 600}) {
    // The manifest entries keep only a pointer to their name, so the text must outlive this
    // function; hence static storage.
    static char names[12][48];
    static int n = 0;
    // There is one slot per width. A thirteenth width would wrap round to slot 0 and overwrite the
    // name an earlier entry still points to, so the array and the modulus must grow with the list.
    char* name = names[n++ % 12];
    std::snprintf(name, 48, "gfx\\interface\\genericbutton%d.bmp", w);
    list.push_back({name, w, 24, 4, nullptr});
  }
  static const char* const kTileNames[] = {
      "gfx\\interface\\tb_plain_c.bmp",      "gfx\\interface\\tb_plain_l.bmp",
      "gfx\\interface\\tb_plain_r.bmp",      "gfx\\interface\\tb_over_c.bmp",
      "gfx\\interface\\tb_over_l.bmp",       "gfx\\interface\\tb_over_r.bmp",
      "gfx\\interface\\tb_down_c.bmp",       "gfx\\interface\\tb_down_l.bmp",
      "gfx\\interface\\tb_down_r.bmp",       "gfx\\interface\\tb_dis_c.bmp",
      "gfx\\interface\\tb_dis_l.bmp",        "gfx\\interface\\tb_dis_r.bmp",
      "gfx\\interface\\tbsmall_plain_c.bmp", "gfx\\interface\\tbsmall_plain_l.bmp",
      "gfx\\interface\\tbsmall_plain_r.bmp", "gfx\\interface\\tbsmall_over_c.bmp",
      "gfx\\interface\\tbsmall_over_l.bmp",  "gfx\\interface\\tbsmall_over_r.bmp",
      "gfx\\interface\\tbsmall_down_c.bmp",  "gfx\\interface\\tbsmall_down_l.bmp",
      "gfx\\interface\\tbsmall_down_r.bmp",  "gfx\\interface\\tbsmall_dis_c.bmp",
      "gfx\\interface\\tbsmall_dis_l.bmp",   "gfx\\interface\\tbsmall_dis_r.bmp"};
  // The name table's order carries the sizes: the first twelve are the 24-high set, the rest the
  // 18-high one, and each group of three starts with its centre piece. Entry 13,
  // "tbsmall_plain_l", thus becomes 8 x 18.
  for (int i = 0; i < 24; ++i) {
    const bool large = i < 12;
    const bool centre = i % 3 == 0;
    list.push_back({kTileNames[i], centre ? 12 : 8, large ? 24 : 18, 1, nullptr});
  }
  return list;
}

// Frame colours by state: up, over, down, disabled.
const int kFrameColours[4][3] = {{170, 153, 102}, {204, 204, 153}, {102, 102, 51}, {153, 153, 153}};

std::vector<uint8_t> Paint(const ControlPicture& picture, GlyphSource& glyphs, bool transparent) {
  const int width = picture.frameWidth * picture.frames, height = picture.height;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0);
  // The buffer is already filled with index 0, so returning it unpainted gives a wholly
  // transparent picture.
  if (transparent) return pixels;
  const uint8_t outline = Cube(0, 0, 0), ink = Cube(51, 0, 0);
  for (int f = 0; f < picture.frames; ++f) {
    // Only a four-frame strip maps frames to states; with any other count each frame takes the up
    // colour.
    const int state = picture.frames == 4 ? f : 0;
    const uint8_t fill =
        Cube(kFrameColours[state][0], kFrameColours[state][1], kFrameColours[state][2]);
    // Frames lie side by side in one row-major bitmap: for 28-wide frames the strip is 112 wide
    // and frame 2 starts at column 56.
    const int left = f * picture.frameWidth;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < picture.frameWidth; ++x) {
        const bool edge = x == 0 || y == 0 || x == picture.frameWidth - 1 || y == height - 1;
        pixels[static_cast<size_t>(y) * width + left + x] = edge ? outline : fill;
      }
    if (picture.label == nullptr) continue;
    // The label's glyphs side by side, centred in the frame.
    std::vector<Glyph> label;
    // The glyphs are rendered before any is drawn, because centring needs the sum of their
    // advances first.
    int labelWidth = 0;
    for (const char* c = picture.label; *c; ++c) {
      label.push_back(glyphs.Render(static_cast<uint8_t>(*c)));
      labelWidth += label.back().advance;
    }
    // A label 8 wide in a 16-wide frame starts 4 columns in. A label wider than the frame gives a
    // negative offset, which the clipping below absorbs.
    int pen = left + (picture.frameWidth - labelWidth) / 2;
    const int baseline = height / 2 + 3;
    for (const Glyph& g : label) {
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
          const int px = pen + g.left + x, py = baseline - g.top + y;
          // Ink stays strictly inside the outline, so an oversized label can neither break the
          // border nor spill into the neighbouring frame, and no index leaves the buffer.
          if (g.ink[static_cast<size_t>(y) * g.width + x] && px > left &&
              px < left + picture.frameWidth - 1 && py > 0 && py < height - 1)
            pixels[static_cast<size_t>(py) * width + px] = ink;
        }
      pen += g.advance;
    }
  }
  return pixels;
}

}  // namespace

const std::vector<ControlPicture>& ControlPictureManifest() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<ControlPicture> manifest = Manifest();
  return manifest;
}

bool WriteControlPictures(const std::filesystem::path& root, std::string& error) {
  if (!WriteControlPictureList(root, ControlPictureManifest(), error)) return false;
  const Palette256 palette = InterfacePalette();
  // The generic buttons' tile palettes: a 1 x 1 picture with the colour table.
  for (const char* name : {"gfx\\palette\\tb.bmp", "gfx\\palette\\tb2.bmp"})
    if (!WriteDataFile(root, name, EncodeBmp8(1, 1, {0}, palette, false), error)) return false;
  return true;
}

bool WriteControlPictureList(const std::filesystem::path& root,
                             const std::vector<ControlPicture>& pictures, std::string& error) {
  // One glyph source serves the whole list and is checked before the loop, so a font that fails to
  // open stops the run before any picture of the list is written.
  GlyphSource glyphs("DejaVuSans-Bold.ttf", 9);
  if (!glyphs.IsOpen()) {
    error = glyphs.Error();
    return false;
  }
  const Palette256 palette = InterfacePalette();
  for (const ControlPicture& picture : pictures) {
    const bool transparent = std::string(picture.name) == "gfx\\empty.bmp";
    const auto pixels = Paint(picture, glyphs, transparent);
    if (!WriteDataFile(
            root, picture.name,
            EncodeBmp8(picture.frameWidth * picture.frames, picture.height, pixels, palette, true),
            error))
      return false;
  }
  return true;
}

std::vector<TextKey> ControlKeys() {
  return {
      {"DROPDOWN_NO_SELECTION", "config\\text.csv", "Nothing chosen"},
      {"OK", "config\\text.csv", "OK"},
      {"CANCEL", "config\\text.csv", "Cancel"},
      {"DWMLORD", "config\\text.csv", "Commander"},
      {"DWAREYOUSURE1", "config\\text.csv", "This cannot be undone."},
      {"DWAREYOUSURE2", "config\\text.csv", "Are you sure?"},
  };
}

}  // namespace datagen
