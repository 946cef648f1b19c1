#pragma once
// The map-building tools: the colour scales the map view reads at start, and the tool that
// makes the scan-line province map "map\id.tbl" from a border bitmap and the provinces' cue
// points.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "map/GameMapProvince.h"

// One point of a colour scale: the colour, and the shade row where it applies.
struct ColorEntry {
  double red = 0;
  double green = 0;
  double blue = 0;
  int32_t level = 0;
};

// One colour scale of the map view.
struct ColorSet {
  ColorEntry entries[4];
};

class CGameMapCreate : public CGameMapProvince {
 public:
  static constexpr int kWidth = 29952;
  static constexpr int kHeight = 11520;
  static constexpr int kRowBytes = kWidth / 8;
  static constexpr int kColorSets = 26;
  static constexpr size_t kMaxSpans = 4000000;
  static constexpr size_t kMaxCues = 2000000;

  // A span record; cue points use the same layout (the key unused).
  struct Span {
    uint32_t key = 0;
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t id = 0;
  };

  // Layout of a palette entry of the platform (red, green, blue, flags).
  struct PaletteEntry {
    uint8_t peRed, peGreen, peBlue, peFlags;
  };
  static_assert(sizeof(PaletteEntry) == 4);

  CGameMapCreate() = default;
  ~CGameMapCreate() override = default;

  // Fills the first 26 sets from "map\colorscales.csv". 0 (sets unchanged) when the file is
  // missing or short.
  int BuildShades(const char* name, ColorSet* sets);
  // Runs the flood fill from every province's cue points over the border bitmap (an
  // uncompressed 1-bit BMP of the plane) and writes outName and the false-colour raster.
  int FillMap(const char* bitmapName, const char* outName);
  int FloodFill(const Span& cue);
  void InsertSpan(const Span& span);
  static int TransPixel(int x, int row);
  static uint8_t MapByte(int x, int row);
  static uint32_t MapDword(int x, int row);
  static uint8_t PutPixel(int x, int row);
  static int find_closest(int r, int g, int b, const PaletteEntry* palette);
  static double rgb_sqr_distance(double r1, double g1, double b1, double r2, double g2, double b2);
  static double fpow(double t);
  static uint16_t transform(uint32_t c);
  static int compare(const Span* a, const Span* b);
  int LoadSprites();

  // The sort, merge and write steps of the fill: spans (any order) become the bytes of
  // "map\id.tbl". False when the spans break the format's bounds.
  static bool WriteIdTable(std::vector<Span> spans, std::vector<uint8_t>& out, std::string& error);

  // Tool state, one copy.
  static std::vector<uint8_t> Map;  // kHeight rows of kRowBytes
  static std::vector<Span> Spans;
  static std::vector<Span> CuePoint;
  static int64_t Area;
  static int Boundx1, Boundy1, Boundx2, Boundy2;
  static bool bOverflow;  // a span or cue beyond the bounds was dropped
};
