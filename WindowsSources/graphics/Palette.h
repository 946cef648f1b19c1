#pragma once
// Palettes: 256 colours from a file under "gfx\palette", their 16-bit pixels in the screen format
// at normal, half and one-and-a-half brightness, and the indexes nearest the named colours. All
// palettes live in one database by name for the whole run.
#include <cstdint>

#include "core/Ternary.h"

class CPalette;

// The palettes by name (without case); owns them.
class CPaletteDB : public CTernary<CPalette*> {
 public:
  ~CPaletteDB() override { DeleteAll(); }
};

struct NamedColour {
  int32_t id;
  int32_t red;
  int32_t green;
  int32_t blue;
  char name[32];
};
extern const NamedColour _ColorTableRGB[6];

class CPalette {
 public:
  // Table choices of an image's palette mode.
  enum { kNormal = 0, kHalf = 1, kOneAndHalf = 2 };

  // Loads the palette and enters it in the database under its name (replacing an entry).
  explicit CPalette(const char* name);
  virtual ~CPalette() = default;
  CPalette(const CPalette&) = delete;
  CPalette& operator=(const CPalette&) = delete;

  // The palette of the name, loaded on first use.
  static CPalette* FindPalette(const char* name);
  // Every palette's tables again, for a new screen format.
  static void RecalcPalettes();

  // ".act": 768 bytes of red, green, blue; ".bmp" or no known extension: a BMP colour table;
  // ".pal": nothing (0). 1 otherwise. The tables and named colours are computed in every case.
  int Load(const char* name);
  int LoadActPalette(const char* path);
  // 0 (and black colours, with a log line) when the file has no colour table.
  int LoadBmpPalette(const char* path);
  int LoadPalPalette(const char*) { return 0; }
  void Calc16BitPalette();
  // The index 1 to 255 nearest the colour; ties go to the lower index.
  int FindClosestColor(int red, int green, int blue) const;
  // The index of a named colour ("black", "white", ...); 0 for "transparent" or unknown names.
  int GetColor(const char* name) const;
  void Reverse();

  // One colour in the screen format at a palette mode's light: half, one and a half or normal.
  static uint16_t Shade16(int mode, int red, int green, int blue);
  // The 16-bit pixels of the 256 indexes for a palette mode (any other mode: normal).
  const uint16_t* Table16(int mode) const;
  // The same in 32-bit entries holding the pixel in both halves.
  const uint32_t* Table32(int mode) const;
  const char* GetName() const { return _Name; }
  const uint8_t* GetColour(int index) const { return _Colors[index & 255]; }

  static CPaletteDB _DB;

 private:
  char _Name[256] = {};
  uint8_t _Colors[256][4] = {};
  uint32_t _Normal[256] = {};
  uint32_t _Half[256] = {};
  uint32_t _OneAndHalf[256] = {};
  uint16_t _Normal16[256] = {};
  uint16_t _Half16[256] = {};
  uint16_t _OneAndHalf16[256] = {};
  uint8_t _Named[6] = {};
};

void Calc16Bit(CPalette* palette);
