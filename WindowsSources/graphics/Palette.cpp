// Palettes: loading the three kinds of file, the 16-bit tables and the nearest named colours.
#include "graphics/Palette.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/Debug.h"
#include "core/File.h"
#include "graphics/Bitmap.h"
#include "graphics/Video.h"

namespace {

// Fills a palette's 256 colours from a file, then derives three brightness tables of screen-format
// pixels and the indexes nearest the named colours. The constructor enters the finished palette in
// the shared database, where FindPalette looks first before it loads anything. RecalcPalettes
// walks that database and rebuilds just the pixel tables, since the stored colours and the named
// indexes do not depend on the screen format.
uint16_t Twice16(uint32_t entry) { return static_cast<uint16_t>(entry); }

}  // namespace

// Each id equals its position in the array. Load indexes this table by id and GetColor indexes
// _Named by id, so a reordered row would give wrong colours.
const NamedColour _ColorTableRGB[6] = {
    {0, 0, 255, 0, "transparent"}, {1, 0, 0, 0, "black"},   {2, 255, 255, 255, "white"},
    {3, 255, 0, 0, "red"},         {4, 0, 255, 0, "green"}, {5, 0, 0, 255, "blue"},
};

CPaletteDB CPalette::_DB;

CPalette::CPalette(const char* name) {
  std::snprintf(_Name, sizeof _Name, "%s", name ? name : "");
  Load(_Name);
  // A replaced palette stays alive to the end of the run: whoever holds it keeps a valid pointer.
  static std::vector<std::unique_ptr<CPalette>> replaced;
  // The old entry has to be fetched before Add puts this palette under the same name.
  if (CPalette* old = _DB.Get(_Name); old != nullptr && old != this) replaced.emplace_back(old);
  _DB.Add(_Name, this);
}

CPalette* CPalette::FindPalette(const char* name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  if (CPalette* found = _DB.Get(name)) return found;
  // The pointer is not lost to the database: the constructor enters the new palette there, so the
  // next call with this name finds it.
  return new CPalette(name);
}

void Calc16Bit(CPalette* palette) {
  if (palette) palette->Calc16BitPalette();
}

void CPalette::RecalcPalettes() { _DB.ForEach(&Calc16Bit); }

int CPalette::Load(const char* name) {
  char path[300];
  std::snprintf(path, sizeof path, "gfx\\palette\\%s", name);
  const size_t length = std::strlen(name);
  // A name of fewer than four characters gets an empty extension instead of a pointer before its
  // start, and so takes the BMP path: "ab" loads "gfx\palette\ab.bmp".
  const char* extension = length >= 4 ? name + length - 4 : "";
  int result;
  if (strcasecmp(extension, ".act") == 0) {
    result = LoadActPalette(path);
  } else if (strcasecmp(extension, ".pal") == 0) {
    result = LoadPalPalette(path);
  } else {
    if (strcasecmp(extension, ".bmp") != 0)
      std::snprintf(path, sizeof path, "gfx\\palette\\%s.bmp", name);
    result = LoadBmpPalette(path);
  }
  // Tables and named indexes come from _Colors, so both steps must follow the loader. After
  // ".pal", which reads nothing, they are computed from the colours already held.
  Calc16BitPalette();
  _Named[0] = 0;
  for (int id = 1; id < 6; ++id)
    _Named[id] = static_cast<uint8_t>(FindClosestColor(
        _ColorTableRGB[id].red, _ColorTableRGB[id].green, _ColorTableRGB[id].blue));
  return result;
}

// When the file reports an error the zeroed buffer is used as it is, so all 256 colours turn black
// and the result is still 1.
int CPalette::LoadActPalette(const char* path) {
  uint8_t bytes[768] = {};
  CFile file(path);
  if (!file.ErrorFlag()) {
    // A short file fills what it has; the rest stays black.
    for (int i = 0; i < 256; ++i) {
      uint8_t rgb[3];
      if (!file.Read(rgb, 3)) break;
      std::memcpy(bytes + i * 3, rgb, 3);
    }
  }
  CFile::GlobalErrorFlag();
  for (int i = 0; i < 256; ++i) {
    _Colors[i][0] = bytes[i * 3];
    _Colors[i][1] = bytes[i * 3 + 1];
    _Colors[i][2] = bytes[i * 3 + 2];
  }
  return 1;
}

int CPalette::LoadBmpPalette(const char* path) {
  uint8_t table[1024];
  // A picture palette the game cannot read stops it, as a missing font does.
  if (CBitmap::LoadPalette(path, table) != 256) {
    CFile::GlobalErrorFlag();
    _AssertRelease("Palette '%s' not found!", path);
  }
  // A BMP colour table stores blue, green, red and a fourth byte; the first three are turned round
  // to put red first.
  for (int i = 0; i < 256; ++i) {
    _Colors[i][0] = table[i * 4 + 2];
    _Colors[i][1] = table[i * 4 + 1];
    _Colors[i][2] = table[i * 4];
    _Colors[i][3] = table[i * 4 + 3];
  }
  return 1;
}

// Both brightness changes round down: a component of 101 becomes 50 at half and 151 at one and a
// half.
uint16_t CPalette::Shade16(int mode, int r, int g, int b) {
  if (mode == kHalf) return CVideo::TrueToHigh(r >> 1, g >> 1, b >> 1);
  if (mode == kOneAndHalf)
    return CVideo::TrueToHigh(static_cast<int>(static_cast<float>(r) * 1.5f),
                              static_cast<int>(static_cast<float>(g) * 1.5f),
                              static_cast<int>(static_cast<float>(b) * 1.5f));
  return CVideo::TrueToHigh(r, g, b);
}

void CPalette::Calc16BitPalette() {
  for (int i = 0; i < 256; ++i) {
    const int r = _Colors[i][0], g = _Colors[i][1], b = _Colors[i][2];
    // Multiplying by 0x10001 repeats the pixel in both halves of the entry, 0x1234 giving
    // 0x12341234; Twice16 later takes the low half back out.
    _Normal[i] = Shade16(kNormal, r, g, b) * 0x10001u;
    _Half[i] = Shade16(kHalf, r, g, b) * 0x10001u;
    _OneAndHalf[i] = Shade16(kOneAndHalf, r, g, b) * 0x10001u;
    _Normal16[i] = Twice16(_Normal[i]);
    _Half16[i] = Twice16(_Half[i]);
    _OneAndHalf16[i] = Twice16(_OneAndHalf[i]);
  }
}

int CPalette::FindClosestColor(int red, int green, int blue) const {
  // Larger than any distance between byte colours, at most 3 * 255 * 255 = 195075, so for
  // components of 0 to 255 index 1 replaces it at once and 0 is never returned.
  double best = 10000000.0;
  int index = 0;
  for (int i = 1; i < 256; ++i) {
    const double dr = red - _Colors[i][0], dg = green - _Colors[i][1], db = blue - _Colors[i][2];
    const double distance = dr * dr + dg * dg + db * db;
    if (distance < best) {
      best = distance;
      index = i;
    }
  }
  return index;
}

int CPalette::GetColor(const char* name) const {
  if (name == nullptr) return 0;
  for (const NamedColour& colour : _ColorTableRGB)
    if (strcasecmp(colour.name, name) == 0) return _Named[colour.id];
  return 0;
}

// Swaps red and blue in the stored colours alone; the pixel tables and named indexes stay as they
// were until they are computed again.
void CPalette::Reverse() {
  for (auto& colour : _Colors) std::swap(colour[0], colour[2]);
}

const uint16_t* CPalette::Table16(int mode) const {
  return mode == kHalf ? _Half16 : (mode == kOneAndHalf ? _OneAndHalf16 : _Normal16);
}

const uint32_t* CPalette::Table32(int mode) const {
  return mode == kHalf ? _Half : (mode == kOneAndHalf ? _OneAndHalf : _Normal);
}
