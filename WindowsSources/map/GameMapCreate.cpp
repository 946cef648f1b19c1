// The map-building tools: colour scales, the span flood fill and the writer of "map\id.tbl".
#include "map/GameMapCreate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "WindowsCompat/Logging.h"
#include "core/File.h"
#include "script/ExcelParse.h"

namespace {
// Floods the regions of a 1-bit border bitmap from the seed points in db\province.csv and writes
// the result as a scan-line table of province ids. FillMap loads the bitmap into Map and runs
// FloodFill over a growing list of cue points; each filled run marks its pixels and adds records
// to Spans, which WriteIdTable then sorts, cleans and serialises. Map, Spans, CuePoint and the
// bounds are static and shared, so only one fill can run at a time. BuildShades stands apart and
// scales the colour sets read from a table.
constinit Kestrel::Logging gLog("map", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

constexpr const char* kColorScales = "map\\colorscales.csv";

bool SpanLess(const CGameMapCreate::Span& a, const CGameMapCreate::Span& b) {
  return CGameMapCreate::compare(&a, &b) < 0;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

// One bit per pixel, set for a border or for a pixel already filled; the fill treats both alike.
std::vector<uint8_t> CGameMapCreate::Map;
std::vector<CGameMapCreate::Span> CGameMapCreate::Spans;
// Work list of the current fill: FloodFill appends to it while FillMap walks it.
std::vector<CGameMapCreate::Span> CGameMapCreate::CuePoint;
int64_t CGameMapCreate::Area = 0;
// The bounds start outside the plane, so the first run's min and max replace them.
int CGameMapCreate::Boundx1 = 100000;
int CGameMapCreate::Boundy1 = 100000;
int CGameMapCreate::Boundx2 = -1;
int CGameMapCreate::Boundy2 = -1;
// Stays set once a span or cue was dropped; FillMap looks at it after the last fill.
bool CGameMapCreate::bOverflow = false;

// Reads into a copy and writes back to sets only when the whole table was read, so a short file
// leaves the caller's colours as they were. Returns 1 on success, 0 on failure.
int CGameMapCreate::BuildShades(const char*, ColorSet* sets) {
  CExcelParse table(kColorScales);
  if (!table.IsOpen()) {
    gLog.error("\"%s\" is missing", kColorScales);
    return 0;
  }
  ColorSet read[kColorSets];
  std::copy(sets, sets + kColorSets, read);
  for (int s = 0; s < kColorSets; ++s) {
    if (!table.skip_rows(2)) {
      gLog.error("\"%s\" is short: %d of %d colour sets", kColorScales, s, kColorSets);
      return 0;
    }
    for (int e = 0; e < 4; ++e) {
      ColorEntry& entry = read[s].entries[e];
      const bool last = s == kColorSets - 1 && e == 3;
      int level = entry.level;
      // The file's very last field may end at the end of the file instead of a row end.
      if (!table.parse_double(&entry.red) || !table.parse_double(&entry.green) ||
          !table.parse_double(&entry.blue) || (!table.parse_int(&level) && !last)) {
        gLog.error("\"%s\" is short: set %d, entry %d", kColorScales, s, e);
        return 0;
      }
      entry.level = level;
      for (double* c : {&entry.red, &entry.green, &entry.blue}) {
        // Brighter values are scaled by more: 100 gets the factor 0.734 and ends at about 66.1,
        // while 255 ends at about 251.9. The cap matters only for inputs above 255.
        const float factor = static_cast<float>(*c * 0.00390625 * 0.6 + 0.5);
        *c = *c * factor * 0.8999999761581421;
        if (*c > 255.0) *c = 255.0;
      }
    }
  }
  std::copy(read, read + kColorSets, sets);
  return 1;
}

// row is the byte offset of the line (y * kRowBytes), not its number. The leftmost pixel is the
// top bit: x = 10 tests mask 0x20 in byte 1.
int CGameMapCreate::TransPixel(int x, int row) {
  return (Map[size_t(row) + (x >> 3)] & (0x80 >> (x & 7))) != 0;
}

uint8_t CGameMapCreate::MapByte(int x, int row) { return Map[size_t(row) + (x >> 3)]; }

uint32_t CGameMapCreate::MapDword(int x, int row) {
  uint32_t word = 0;
  // Near the end of Map only the bytes that remain are copied and the others stay 0. The position
  // itself must lie inside Map.
  const size_t at = size_t(row) + (x >> 3);
  std::memcpy(&word, &Map[at], std::min<size_t>(4, Map.size() - at));
  return word;
}

uint8_t CGameMapCreate::PutPixel(int x, int row) {
  uint8_t& byte = Map[size_t(row) + (x >> 3)];
  byte = static_cast<uint8_t>(byte | (0x80 >> (x & 7)));
  return byte;
}

// Returns the first of equally close entries. For components within 0 to 255 the distance is at
// most 195075, so the start values are always replaced.
int CGameMapCreate::find_closest(int r, int g, int b, const PaletteEntry* palette) {
  double best = 10000000.0;
  int index = 4711;
  for (int i = 0; i < 256; ++i) {
    const double d =
        rgb_sqr_distance(r, g, b, palette[i].peRed, palette[i].peGreen, palette[i].peBlue);
    if (d < best) {
      best = d;
      index = i;
    }
  }
  return index;
}

// Squared distance without the root, which is enough for comparing.
double CGameMapCreate::rgb_sqr_distance(double r1, double g1, double b1, double r2, double g2,
                                        double b2) {
  return (r2 - r1) * (r2 - r1) + (g2 - g1) * (g2 - g1) + (b2 - b1) * (b2 - b1);
}

double CGameMapCreate::fpow(double t) {
  // The cube root with a straight line near zero, where its slope would grow without bound; the
  // two branches meet at about 0.207.
  return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
}

uint16_t CGameMapCreate::transform(uint32_t c) {
  // Keeps bits 16 to 23 as the low byte and bits 8 to 15 as the high byte: 0x123456 gives 0x3412.
  return static_cast<uint16_t>(((c >> 16) & 0xFF) | (((c >> 8) & 0xFF) << 8));
}

int CGameMapCreate::compare(const Span* a, const Span* b) {
  if (a->key != b->key) return a->key < b->key ? -1 : 1;
  // A span that starts a province comes before an end marker at the same place. Two of one
  // kind are equal, so the order stays consistent for the sort.
  if ((a->id == 0) == (b->id == 0)) return 0;
  return a->id == 0 ? 1 : -1;
}

int CGameMapCreate::LoadSprites() {
  std::fputs("CGameMapCreate::LoadSprites needs implementing\n", stderr);
  return 0;
}

// Keeps Spans ordered by key, provided it was ordered before; a new span goes in front of those
// with an equal key.
void CGameMapCreate::InsertSpan(const Span& span) {
  if (Spans.size() >= kMaxSpans) {
    bOverflow = true;
    return;
  }
  auto at = std::lower_bound(Spans.begin(), Spans.end(), span,
                             [](const Span& a, const Span& b) { return a.key < b.key; });
  Spans.insert(at, span);
}

// Fills one horizontal run and queues cues for the lines above and below, so the fill needs no
// recursion. Returns 1 when a run was filled, 0 when the seed is outside the plane or on a set
// pixel.
int CGameMapCreate::FloodFill(const Span& cue) {
  // Copied first because cue may refer to an element of CuePoint, and addCue can move that
  // vector's storage.
  const int x = cue.x, y = cue.y, id = cue.id;
  if (x < 0 || y < 0 || x > kWidth - 1 || y >= kHeight || Map.size() < size_t(kRowBytes) * kHeight)
    return 0;
  const int row = y * kRowBytes;
  if (TransPixel(x, row)) return 0;
  // The clear run around the seed: bit by bit to a byte boundary, then whole bytes.
  int x2 = x;
  while (x2 + 1 < kWidth) {
    // A clear byte is taken in one step: with x2 = 7 and pixels 8 to 15 clear, x2 becomes 15.
    if (((x2 + 1) & 7) == 0 && x2 + 8 < kWidth && MapByte(x2 + 1, row) == 0) {
      x2 += 8;
      continue;
    }
    if (TransPixel(x2 + 1, row)) break;
    ++x2;
  }
  int x1 = x;
  while (x1 - 1 >= 0) {
    if ((x1 & 7) == 0 && x1 - 8 >= 0 && MapByte(x1 - 8, row) == 0) {
      x1 -= 8;
      continue;
    }
    if (TransPixel(x1 - 1, row)) break;
    --x1;
  }
  if (x2 < x1) return 0;
  auto addCue = [&](int cx, int cy) {
    if (CuePoint.size() >= kMaxCues) {
      bOverflow = true;
      return;
    }
    Span c;
    c.x = static_cast<uint16_t>(cx);
    c.y = static_cast<uint16_t>(cy);
    c.id = static_cast<uint16_t>(id);
    CuePoint.push_back(c);
  };
  for (int line : {y - 1, y + 1}) {
    if (line < 0 || line >= kHeight) continue;
    const int other = line * kRowBytes;
    // Queued without a test; if the pixel is set, the fill of that cue returns at once.
    addCue(x1, line);
    for (int cx = x1; cx <= x2 - 1; ++cx)
      if (!TransPixel(cx, other) && (cx == 0 || TransPixel(cx - 1, other))) addCue(cx, line);
  }
  auto addSpan = [&](int sx, int sid) {
    if (Spans.size() >= kMaxSpans) {
      bOverflow = true;
      return;
    }
    Span s;
    s.key = uint32_t(sx) + (uint32_t(y) << 15);
    s.x = static_cast<uint16_t>(sx);
    s.y = static_cast<uint16_t>(y);
    s.id = static_cast<uint16_t>(sid);
    Spans.push_back(s);
  };
  addSpan(x1, id);
  // A record holds only where its id begins, so a run needs an end marker with id 0, except at the
  // right edge, where WriteIdTable adds a terminator.
  if (x2 + 1 < kWidth) addSpan(x2 + 1, 0);
  // A region that touches the seam goes on at the other side of the world.
  if (x == 0) addCue(kWidth - 1, y);
  if (x == kWidth - 1) addCue(0, y);
  Boundx1 = std::min(Boundx1, x1);
  Boundx2 = std::max(Boundx2, x2);
  Boundy1 = std::min(Boundy1, y);
  Boundy2 = std::max(Boundy2, y);
  // Marking the run is what ends the fill: later cues inside it return 0. It also means that the
  // first province to reach a pixel keeps it.
  for (int px = x1; px <= x2; ++px) PutPixel(px, row);
  Area += x2 - x1;
  return 1;
}

// Takes its own copy of the spans, in any order. The records it writes rise in x within a line and
// end with one at kWidth; out is touched only after the input checks.
bool CGameMapCreate::WriteIdTable(std::vector<Span> spans, std::vector<uint8_t>& out,
                                  std::string& error) {
  // Leaves room for the two markers added to each line below.
  if (spans.size() + 2 * size_t(kHeight) > kMaxSpans) {
    error = "more than 4,000,000 spans";
    return false;
  }
  for (const Span& s : spans)
    if (s.y >= kHeight || s.x > kWidth || s.id > 2611) {
      error = "a span lies outside the plane or names no province slot";
      return false;
    }
  for (int y = 0; y < kHeight; ++y) {
    Span start, end;
    start.key = uint32_t(y) * 32768;
    start.y = end.y = static_cast<uint16_t>(y);
    end.x = kWidth;
    end.key = start.key + kWidth;
    spans.push_back(start);
    spans.push_back(end);
  }
  // Recomputed from x and y, so the keys the caller passed do not matter.
  for (Span& s : spans) s.key = uint32_t(s.x) + (uint32_t(s.y) << 15);
  // Stability matters: among province spans at one place the order of insertion decides which is
  // last.
  std::stable_sort(spans.begin(), spans.end(), SpanLess);
  // The line-start placeholder gives way to a real span at x = 0.
  std::vector<Span> a;
  a.reserve(spans.size());
  for (const Span& s : spans) {
    if (s.x == 0 && !a.empty() && a.back().y == s.y && a.back().x == 0) continue;
    a.push_back(s);
  }
  // Of spans at one place the last with a province wins (the first when none has one). This
  // comes before the merge of continuations: merged first, an end marker that another span
  // replaces would swallow the next end marker of the line.
  std::vector<Span> b;
  b.reserve(a.size());
  for (size_t i = 0; i < a.size();) {
    size_t j = i;
    Span chosen = a[i];
    while (j < a.size() && a[j].x == a[i].x && a[j].y == a[i].y) {
      // An end marker and the start of province 7 at the same x leave only the start of 7.
      if (a[j].id != 0) chosen = a[j];
      ++j;
    }
    b.push_back(chosen);
    i = j;
  }
  // Continuations of the previous run on the same line are dropped; the terminator stays.
  std::vector<Span> c;
  c.reserve(b.size());
  for (const Span& s : b) {
    // In a line of (0, 0), (40, 7), (60, 7), (90, 0), (kWidth, 0) the record at 60 goes. The test
    // on x keeps the terminator although its id repeats.
    if (!c.empty() && c.back().y == s.y && c.back().id == s.id && s.x <= kWidth - 1) continue;
    c.push_back(s);
  }
  out.clear();
  out.reserve(4 + 4 * size_t(kHeight) + 4 * c.size());
  // The table is the record count, the index of each line's first record, then the records with x
  // and id as 16-bit values, low byte first.
  PutU32(out, static_cast<uint32_t>(c.size()));
  std::vector<uint32_t> starts(kHeight, 0);
  int line = -1;
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i].y != line) starts[line = c[i].y] = static_cast<uint32_t>(i);
  for (uint32_t start : starts) PutU32(out, start);
  for (const Span& s : c) {
    out.push_back(static_cast<uint8_t>(s.x & 0xFF));
    out.push_back(static_cast<uint8_t>(s.x >> 8));
    out.push_back(static_cast<uint8_t>(s.id & 0xFF));
    out.push_back(static_cast<uint8_t>(s.id >> 8));
  }
  return true;
}

namespace {
// The border bitmap: an uncompressed 1-bit BMP of the plane, turned top-down into Map.
bool LoadBorderBitmap(const char* name, std::vector<uint8_t>& map, std::string& error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFile(name, "rb"), std::fclose);
  uint8_t header[54] = {};
  if (!file || std::fread(header, 1, sizeof header, file.get()) != sizeof header ||
      header[0] != 'B' || header[1] != 'M') {
    error = std::string("\"") + name + "\" is missing or not a bitmap";
    return false;
  }
  auto u32 = [&](int at) {
    return uint32_t(header[at]) | uint32_t(header[at + 1]) << 8 | uint32_t(header[at + 2]) << 16 |
           uint32_t(header[at + 3]) << 24;
  };
  const int bits = header[28] | header[29] << 8;
  // Comparing the height exactly also rejects a negative one, which would mean rows stored
  // top-down.
  if (u32(18) != uint32_t(CGameMapCreate::kWidth) || u32(22) != uint32_t(CGameMapCreate::kHeight) ||
      bits != 1 || u32(30) != 0) {
    error = std::string("\"") + name + "\" is not a 1-bit bitmap of the whole plane";
    return false;
  }
  map.assign(size_t(CGameMapCreate::kRowBytes) * CGameMapCreate::kHeight, 0);
  if (std::fseek(file.get(), long(u32(10)), SEEK_SET) != 0) {
    error = std::string("\"") + name + "\" is short";
    return false;
  }
  // The file starts with the bottom row, so reading fills map from its last line upwards. The rows
  // are read back to back, kRowBytes each.
  for (int row = CGameMapCreate::kHeight - 1; row >= 0; --row)
    if (std::fread(&map[size_t(row) * CGameMapCreate::kRowBytes], 1, CGameMapCreate::kRowBytes,
                   file.get()) != size_t(CGameMapCreate::kRowBytes)) {
      error = std::string("\"") + name + "\" is short";
      return false;
    }
  return true;
}
}  // namespace

// Runs the whole tool and returns 1 on success. Failures up to closing the table go through fail,
// which logs the reason and empties the shared vectors.
int CGameMapCreate::FillMap(const char* bitmapName, const char* outName) {
  std::string error;
  auto fail = [&](const std::string& why) {
    gLog.error("FillMap: %s", why.c_str());
    Map.clear();
    Spans.clear();
    CuePoint.clear();
    return 0;
  };
  if (!LoadBorderBitmap(bitmapName, Map, error)) return fail(error);
  CExcelParse table("db\\province.csv");
  if (!table.IsOpen()) return fail("\"db\\province.csv\" is missing");
  Spans.clear();
  bOverflow = false;
  const int rows = table.CountRows();
  table.Reset();
  table.skip_rows(1);
  for (int r = 1; r < rows; ++r) {
    int id = 0;
    char terrain[256];
    if (!table.parse_int(&id)) break;
    table.skip_entries(5);
    table.parse_string(terrain, sizeof terrain);
    table.skip_entries(38);
    if (id == -1) id = 2608;
    bool more = true;
    for (;;) {
      short x = -1, y = -1;
      if (!table.parse_short_int(&x) || x == -1) break;
      // A false result is only remembered, so a y that ends the row still seeds a fill. If y was
      // not read it is still -1, and the test below skips the fill.
      more = table.parse_short_int(&y);
      if (id >= 0 && id <= 2611) {
        Span cue;
        cue.x = static_cast<uint16_t>(x);
        cue.y = static_cast<uint16_t>(y);
        cue.id = static_cast<uint16_t>(id);
        CuePoint.assign(1, cue);
        Area = 0;
        Boundx1 = Boundy1 = 100000;
        Boundx2 = Boundy2 = -1;
        if (x >= 0 && y >= 0)
          for (size_t i = 0; i < CuePoint.size(); ++i) FloodFill(CuePoint[i]);
      }
      if (!more) break;
    }
    table.skip_rows(1);
  }
  // Tested before anything is written, because dropped spans or cues would leave wrong areas in
  // the table.
  if (bOverflow) return fail("more spans or cue points than the tool holds");
  std::vector<uint8_t> bytes;
  if (!WriteIdTable(Spans, bytes, error)) return fail(error);
  std::FILE* out = OpenRegularFile(outName, "wb");
  if (!out) return fail(std::string("cannot create \"") + outName + "\"");
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose comes first in the condition so that the file is closed even when the write failed.
  if (std::fclose(out) != 0 || !written)
    return fail(std::string("cannot write \"") + outName + "\"");

  // The false-colour raster, a line at a time from the records just written.
  std::FILE* raw = OpenRegularFile("../../Build Files/borderfile.raw", "wb");
  // The raster is optional: if it cannot be created, the table still counts as written.
  if (raw) {
    const uint32_t count = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
    auto at = [&](size_t i, int field) {
      const uint8_t* p = &bytes[4 + 4 * size_t(kHeight) + 4 * i + 2 * field];
      return int(p[0] | p[1] << 8);
    };
    std::vector<uint8_t> line(kWidth);
    size_t i = 0;
    for (int y = 0; y < kHeight && i < count; ++y) {
      while (i + 1 < count && at(i, 0) != kWidth) {
        const int id = at(i, 1);
        // The colour keeps only the low byte of id * 8, so id 40 gives 64 and ids 32 apart look
        // the same.
        const uint8_t colour = id == 2608 ? 0 : id == 0 ? 255 : static_cast<uint8_t>(id * 8);
        // Each record colours the pixels up to the start of the next. As a line runs from 0 to
        // kWidth, nothing of the previous line remains in the buffer.
        std::fill(line.begin() + at(i, 0), line.begin() + std::min(at(i + 1, 0), kWidth), colour);
        ++i;
      }
      ++i;  // the terminator
      std::fwrite(line.data(), 1, line.size(), raw);
    }
    std::fclose(raw);
  }
  Map.clear();
  Spans.clear();
  CuePoint.clear();
  return 1;
}
