// The lightmap compressor: one level of "map\lightmap%d.tbl" from the scan-line province map,
// the level's light samples and the border bitmap.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "WindowsCompat/Logging.h"
#include "core/File.h"
#include "map/GameMapCodec.h"
#include "map/ProvinceFacts.h"
#include "map/ScanLineIds.h"

namespace {
// Turns the scan-line province map, the light samples and the border pixels of one scale into a
// level file image. CompressLevel walks the level in blocks of 32 x 32 samples, row by row. One
// reused Compressor gathers each block's ids, borders and light window, builds a quadtree over
// them and appends the palette, split bits, leaf indices and lights to the data. The palette must
// be reset before a block's first Convert, and AppendBlock comes last because it packs what the
// tree collected. CompressMap feeds this from files and replaces the output only after the whole
// level was encoded.
constinit Kestrel::Logging gLog("map", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

// Light error at which a leaf is refused, by tree level: a 2 x 2 leaf (level 1) may be off by up
// to 5, a 32 x 32 leaf (level 5) must match exactly.
constexpr int kThreshold[6] = {8, 6, 4, 3, 2, 1};
// Keys index the remap table directly, so each must stay below this. The largest border entry
// PixelKey builds is 0x7E1F (local index 58, neighbour 15, style bit 1).
constexpr int kRemapSize = 1 << 20;
constexpr size_t kMaxBlockData = 30000000;

// The id that occurs most often among n, the first in reading order on a tie.
int32_t MajorityOfMixed(const int32_t* v, int n) {
  // Needs n >= 1. The quadratic count stays cheap because the callers pass at most 8 ids.
  int32_t best = v[0];
  int bestCount = 0;
  for (int i = 0; i < n; ++i) {
    bool seen = false;
    // An id met earlier was already counted in full, so counting from i onwards misses nothing.
    for (int j = 0; j < i && !seen; ++j) seen = v[j] == v[i];
    if (seen) continue;
    int count = 0;
    for (int j = i; j < n; ++j) count += v[j] == v[i];
    // Strictly greater keeps the earlier id on a tie: {4, 4, 9, 9} gives 4.
    if (count > bestCount) {
      bestCount = count;
      best = v[i];
    }
  }
  return best;
}

inline int32_t Majority(const int32_t* v, int n) {
  bool same = true;
  for (int i = 1; i < n && same; ++i) same = v[i] == v[0];
  return same ? v[0] : MajorityOfMixed(v, n);
}

// Working state reused from block to block. FillIds and CompressLevel fill blockIds, borderBlock
// and window; BuildTree reads them and fills keys, splits, indices and lights. The ids, facts and
// border objects are only referenced and must outlive it.
struct Compressor {
  Compressor(CScanLineIds& i, const CProvinceFacts& f, CGameMapCodec::BorderSource* b, int scale)
      : ids(i), facts(f), border(b), s(scale) {}
  CScanLineIds& ids;
  const CProvinceFacts& facts;
  CGameMapCodec::BorderSource* border;
  int s;
  int bx = 0, by = 0;  // block origin in samples
  int32_t blockIds[32 * 32];
  bool uniform = false;  // every block id the same valid province
  uint8_t borderBlock[32 * 32];
  // Light values with a margin of one sample on each side: block sample (c, r) sits at (c + 1, r +
  // 1). The right and lower margins supply the corners at x + n and y + n.
  int window[34 * 34];
  std::vector<int32_t> remap = std::vector<int32_t>(kRemapSize, -1);
  std::vector<int32_t> keys;  // the palette: key of each local index
  // One split flag per tree node; one palette index and one light per leaf or single pixel, in the
  // order the tree is walked.
  std::vector<uint8_t> splits, indices, lights;
  std::vector<int32_t> lineBuffer;

  int W(int x, int y) const { return window[y * 34 + x]; }

  // Gives a new key the next free local index, so the palette lists keys in order of first use.
  // The message stops nothing; the limit of 256 entries is enforced by CompressLevel once the tree
  // is built.
  int Convert(int32_t key) {
    if (remap[key] != -1) return remap[key];
    if (keys.size() > 2611) std::fputs("Illegal ID!\n", stdout);
    remap[key] = static_cast<int32_t>(keys.size());
    keys.push_back(key);
    return remap[key];
  }

  // Works because keys lists exactly the entries Convert has set. Skipped between blocks, old
  // local indices would point into a palette that is no longer there.
  void ResetRemap() {
    // Only the entries this block used: a full reset would write 4 MB per block.
    for (int32_t key : keys) remap[key] = -1;
    keys.clear();
  }

  // Fills blockIds for the block at (bx, by), reading the map at full resolution and reducing each
  // s x s cell to one id. Afterwards the ids are within 0 to 2610 and never 2608; 0 means no
  // province. uniform is set only by the shortcuts.
  void FillIds() {
    const int x = bx * s, y = by * s;
    uniform = false;
    if (s == 1) {
      // A block of one province in every line needs no holes filled and no ids checked.
      int32_t runIds[32], runLengths[32];
      bool one = true;
      int32_t first = -1;
      for (int row = 0; row < 32 && one; ++row) {
        one = ids.FillRuns(x, y + row, runIds, runLengths, 32) == 1 &&
              (row == 0 || runIds[0] == first);
        first = runIds[0];
      }
      // Blocks of 0, 2608 or an id above 2610 take the long path, since only that one maps the
      // special ids to 0.
      if (one && first > 0 && first != 2608 && first <= 2610) {
        std::fill(blockIds, blockIds + 32 * 32, first);
        uniform = true;
        return;
      }
      for (int row = 0; row < 32; ++row) ids.FillId(x, y + row, blockIds + row * 32, 32);
    } else {
      // Each line's winner per cell, taken from the line's runs: a cell inside one run needs
      // no count.
      const int span = 32 * s;
      std::vector<int32_t>& runIds = lineBuffer;
      runIds.resize(size_t(span) * 2 + 32 * 8);
      int32_t* runLengths = runIds.data() + span;
      // Each cell has eight slots whatever s is, so the line winners of cell cx start at cx * 8
      // and s may not exceed 8.
      int32_t* winners = runLengths + span;  // [cell][line]
      int32_t cell[8];
      // A block of one province in every line needs no vote.
      bool one = true;
      int32_t first = -1;
      for (int line = 0; line < span && one; ++line) {
        one = ids.FillRuns(x, y + line, runIds.data(), runLengths, span) == 1 &&
              (first < 0 || runIds[0] == first);
        first = runIds[0];
      }
      if (one && first > 0 && first != 2608 && first <= 2610) {
        std::fill(blockIds, blockIds + 32 * 32, first);
        uniform = true;
        return;
      }
      for (int cy = 0; cy < 32; ++cy) {
        for (int line = 0; line < s; ++line) {
          const int runs = ids.FillRuns(x, y + cy * s + line, runIds.data(), runLengths, span);
          int run = 0, left = runLengths[0];
          for (int cx = 0; cx < 32; ++cx) {
            // left counts the pixels of the current run not yet used. With s = 4 and a first run
            // of 6 pixels, cell 0 lies inside it; cell 1 gets 2 pixels from it and 2 from a longer
            // second run, a tie that goes to the first.
            if (left >= s) {
              winners[cx * 8 + line] = runIds[run];
              left -= s;
            } else {
              for (int i = 0; i < s; ++i) {
                while (left == 0 && run + 1 < runs) left = runLengths[++run];
                cell[i] = runIds[run];
                --left;
              }
              winners[cx * 8 + line] = Majority(cell, s);
            }
            while (left == 0 && run + 1 < runs) left = runLengths[++run];
          }
        }
        // The vote has two stages, lines first and then their winners, so it can differ from a
        // count over the cell. At s = 4 the lines AABC, AABC, BBBB, CCCC give A, although B and C
        // each cover 6 pixels against 4.
        for (int cx = 0; cx < 32; ++cx) blockIds[cy * 32 + cx] = Majority(winners + cx * 8, s);
      }
    }
    // Holes take a neighbour's province, pass by pass.
    int32_t next[32 * 32];
    // Each pass reads blockIds and writes next, so provinces grow by one pixel per pass instead of
    // running along the scan direction. Pixels outside the block count as empty, and a block
    // without any province stays 0.
    for (int pass = 0; pass < 32; ++pass) {
      if (std::find(blockIds, blockIds + 32 * 32, 0) == blockIds + 32 * 32) break;
      bool hole = false;
      std::memcpy(next, blockIds, sizeof next);
      for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c) {
          if (blockIds[r * 32 + c] != 0) continue;
          hole = true;
          const int32_t around[4] = {
              c > 0 ? blockIds[r * 32 + c - 1] : 0, r > 0 ? blockIds[(r - 1) * 32 + c] : 0,
              c < 31 ? blockIds[r * 32 + c + 1] : 0, r < 31 ? blockIds[(r + 1) * 32 + c] : 0};
          // The first neighbour with a province wins, in the order left, above, right, below.
          for (int32_t id : around)
            if (id != 0) {
              next[r * 32 + c] = id;
              break;
            }
        }
      if (!hole) break;
      std::memcpy(blockIds, next, sizeof next);
    }
    for (int32_t& id : blockIds) {
      // Done after the hole filling, so a pixel of 2608 is not overrun by its neighbours, and a
      // hole that took 2608 ends as 0 too.
      if (id == 2608) id = 0;
      if (id > 2610 || id < 0) {
        std::fputs("Illegal ID!\n", stdout);
        id = 0;
      }
    }
  }

  bool InList(int province, int other, int* position) const {
    const int count = facts.NeighbourCount(province);
    for (int i = 0; i < count; ++i)
      if (facts.Neighbour(province, i) == other) {
        if (position) *position = i;
        return true;
      }
    return false;
  }

  // The palette key of a single pixel: its province, or a border entry naming the neighbour
  // across the border.
  int32_t PixelKey(int col, int row) {
    const int I = blockIds[row * 32 + col];
    const int b = borderBlock[row * 32 + col];
    if (b == 0 || I == 0 || facts.Terrain(I) == VXTerrain::kOcean) return I;
    // Block samples become full-resolution pixels, the coordinates ids works in.
    const int px = (bx + col) * s, py = (by + row) * s;
    int R = 0, own = I;
    // For a river pixel the entry is built for the land found next to it; R remembers the river
    // for the tests below.
    if (facts.Terrain(I) == VXTerrain::kRiver) {
      R = I;
      own = ids.GetClosestLand(px, py, I, facts);
    }
    const int O = ids.GetClosestLand(px, py, own, facts);
    if (O == own || (R && own == R) || facts.IsWater(O)) return own;
    int k = 0;
    // The entry names O by its position in own's neighbour list, so a province not on that list
    // cannot be named and the pixel falls back to plain own.
    if (facts.NeighbourCount(own) <= 0 || !InList(own, O, &k)) return own;
    if (R && !InList(own, R, nullptr)) return R;
    // Registers own before its border entry, because the entry refers to it by local index.
    const int r = Convert(own);
    // A border entry can name only the first 60 palette entries and neighbours 0..15.
    if (r > 59 - 1 || k > 15) return own;
    // Bit 14 marks a border entry, the bits from 8 up hold r + 4, bits 1 to 4 the neighbour
    // position and bit 0 the style. With r = 2, k = 3 and b = 2 the key is 0x4607.
    return 0x4000 + ((r + 4) << 8) + 2 * k + ((b - 1) & 1);
  }

  // Encodes the square of 2^level pixels at window position (x, y). It becomes a leaf when its
  // pixels share one id, carry no border and have lights close to a bilinear blend of the four
  // corners; otherwise it splits into four.
  void BuildTree(int x, int y, int level) {
    const int n = 1 << level;
    const int TL = W(x, y), TR = W(x + n, y), BL = W(x, y + n), BR = W(x + n, y + n);
    const int32_t id = blockIds[(y - 1) * 32 + x - 1];
    bool leaf = true;
    // Fixed point with 24 fraction bits: left and right move down the two edges, and step moves
    // across each line between them. TL = 10 and TR = 14 over 4 pixels give 10, 11, 12, 13 on the
    // first line.
    int64_t left = int64_t(TL) << 24, right = int64_t(TR) << 24;
    const int64_t dLeft = ((int64_t(BL - TL)) << 24) / n;
    const int64_t dRight = ((int64_t(BR - TR)) << 24) / n;
    for (int r = 0; r < n && leaf; ++r) {
      const int64_t step = (right - left) / n;
      for (int c = 0; c < n; ++c) {
        const int bi = (y + r - 1) * 32 + x + c - 1;
        if (blockIds[bi] != id || borderBlock[bi] != 0) {
          leaf = false;
          break;
        }
        // Adding half a unit before the shift rounds to the nearest light value.
        const int interpolated = static_cast<int>((left + c * step + 0x800000) >> 24);
        if (std::abs(W(x + c, y + r) - interpolated) >= kThreshold[level]) {
          leaf = false;
          break;
        }
      }
      left += dLeft;
      right += dRight;
    }
    if (leaf) {
      splits.push_back(0);
      // The clamp only keeps the index within a byte; a block with more than 256 keys is rejected
      // before it is appended.
      indices.push_back(static_cast<uint8_t>(std::min(Convert(id), 255)));
      lights.push_back(static_cast<uint8_t>(TL));
      return;
    }
    splits.push_back(1);
    if (level == 1) {
      // A split 2 x 2 square stores its pixels directly, without further split flags. They follow
      // the same order as the larger quadrants: bottom right, bottom left, top right, top left.
      const int wx[4] = {x + 1, x, x + 1, x};
      const int wy[4] = {y + 1, y + 1, y, y};
      for (int i = 0; i < 4; ++i) {
        // Window coordinates are one ahead of block coordinates, hence the - 1. Border entries
        // enter the palette only here, since a square with a border pixel is never a leaf.
        const int index = Convert(PixelKey(wx[i] - 1, wy[i] - 1));
        indices.push_back(static_cast<uint8_t>(std::min(index, 255)));
      }
      for (int i = 0; i < 4; ++i) lights.push_back(static_cast<uint8_t>(W(wx[i], wy[i])));
      return;
    }
    const int h = n / 2;
    BuildTree(x + h, y + h, level - 1);
    BuildTree(x, y + h, level - 1);
    BuildTree(x + h, y, level - 1);
    BuildTree(x, y, level - 1);
  }

  // Packs one block as palette, split bits, indices and lights, each part starting on a byte
  // boundary. Needs at least one key, which both ways of building the tree provide.
  void AppendBlock(std::vector<uint8_t>& data) const {
    for (int32_t key : keys) {
      data.push_back(static_cast<uint8_t>(key & 0xFF));
      data.push_back(static_cast<uint8_t>((key >> 8) & 0x7F));
    }
    // Keys use 15 bits, so the top bit of the second byte is free to mark the last palette entry;
    // no count is stored.
    data.back() |= 0x80;
    const size_t splitStart = data.size();
    data.resize(splitStart + (splits.size() + 7) / 8, 0);
    for (size_t i = 0; i < splits.size(); ++i)
      if (splits[i]) data[splitStart + i / 8] |= static_cast<uint8_t>(1 << (i % 8));
    const int P = static_cast<int>(keys.size());
    // The index width follows from the palette size: 3 keys take 2 bits, 5 keys take 4, and a
    // single key needs no indices at all.
    const int width = P <= 1 ? 0 : P == 2 ? 1 : P <= 4 ? 2 : P <= 16 ? 4 : 8;
    if (width) {
      const size_t start = data.size();
      data.resize(start + (indices.size() * width + 7) / 8, 0);
      for (size_t i = 0; i < indices.size(); ++i) {
        // The widths divide 8, so an index never crosses a byte, and the first one takes the low
        // bits.
        const size_t bit = i * width;
        data[start + bit / 8] |= static_cast<uint8_t>(indices[i] << (bit % 8));
      }
    }
    for (size_t i = 0; i < lights.size(); i += 4) {
      const int A = lights[i];
      const int B = i + 1 < lights.size() ? lights[i + 1] : 0;
      const int C = i + 2 < lights.size() ? lights[i + 2] : 0;
      const int D = i + 3 < lights.size() ? lights[i + 3] : 0;
      // Four 6-bit lights go into three bytes, low bits first: 1, 2, 3, 4 become 0x81, 0x30, 0x10.
      // A light above 63 would spill into its neighbour; a last group that is not full is padded
      // with 0.
      data.push_back(static_cast<uint8_t>((B << 6) | A));
      data.push_back(static_cast<uint8_t>((C << 4) | (B >> 2)));
      data.push_back(static_cast<uint8_t>((D << 2) | (C >> 4)));
    }
  }
};

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

// Encodes the blocks in reading order. out is written only after the last check, so a failure
// leaves it unchanged and fills error instead.
bool CGameMapCodec::CompressLevel(CScanLineIds& ids, const CProvinceFacts& provinces,
                                  LightSource& light, BorderSource* border, int s,
                                  std::vector<uint8_t>& out, std::string& error) {
  int level = 0;
  while (level < kLevels && (1 << level) != s) ++level;
  if (level == kLevels) {
    error = "scale must be 1, 2, 4 or 8";
    return false;
  }
  if (!ids.IsLoaded()) {
    error = "no scan-line province map";
    return false;
  }
  const int W = kWorldWidth / s, H = kWorldHeight / s;
  const size_t entries = size_t(EntryCount(level));
  auto c = std::make_unique<Compressor>(ids, provinces, s < 8 ? border : nullptr, s);
  std::vector<uint32_t> offsets;
  offsets.reserve(entries);
  std::vector<uint8_t> data;
  // Holds the 32 rows of the current block row plus one above and one below.
  std::vector<uint8_t> rows(size_t(34) * W);
  std::vector<uint8_t> values(size_t(34) * W);  // the rows as light values
  uint8_t toLight[256];
  for (int b = 0; b < 256; ++b) {
    const int v = (b + 2) >> 2;
    // Inverts 8-bit samples into 6-bit lights: 0 gives 63, 128 gives 31, 252 gives 0. Samples 254
    // and 255 round to 64 and need the guard, or 63 - 64 would wrap to 255.
    toLight[b] = static_cast<uint8_t>(v <= 63 ? 63 - v : 0);
  }
  for (int by = 0; by < H; by += 32) {
    for (int j = 0; j < 34; ++j) {
      uint8_t* row = &rows[size_t(j) * W];
      // The rows above the first and below the last repeat the edge row, so the source is asked
      // only for rows 0 to H - 1.
      light.Row(std::clamp(by - 1 + j, 0, H - 1), row);
      uint8_t* value = &values[size_t(j) * W];
      for (int i = 0; i < W; ++i) value[i] = toLight[row[i]];
    }
    for (int bx = 0; bx < W; bx += 32) {
      c->bx = bx;
      c->by = by;
      c->FillIds();
      for (int j = 0; j < 34; ++j) {
        const uint8_t* row = &values[size_t(j) * W];
        int* window = &c->window[j * 34];
        // Away from the seam, columns bx - 1 to bx + 32 all lie within the row and can be copied
        // directly.
        if (bx > 0 && bx + 32 < W) {
          std::copy(row + bx - 1, row + bx + 33, window);
          continue;
        }
        // At the seam the samples of columns 0 and 1 take the window's first value.
        const int first = row[bx == 0 ? W - 1 : bx - 1];
        for (int i = 0; i < 34; ++i) {
          // Block 0 gets row[W - 1] in window entries 0 to 2; the last block gets row[W - 33] in
          // entry 33.
          int column = bx - 1 + i;
          if (column < 0) column += W;
          if (column >= W) column -= W;
          window[i] = column <= 1 ? first : row[column];
        }
      }
      // Taken before the block is appended, so it is the block's start, counted from the beginning
      // of the block data and not of the file.
      offsets.push_back(static_cast<uint32_t>(data.size()));
      c->ResetRemap();
      for (int r = 0; r < 32; ++r) {
        if (c->border)
          c->border->Row(bx * s, (by + r) * s, s, 32, c->borderBlock + r * 32);
        else
          std::memset(c->borderBlock + r * 32, 0, 32);
      }
      c->splits.clear();
      c->indices.clear();
      c->lights.clear();
      // One province, no border and flat light: the root is a leaf without testing each pixel.
      const bool flat =
          c->uniform &&
          std::all_of(c->borderBlock, c->borderBlock + 32 * 32, [](uint8_t b) { return b == 0; }) &&
          std::all_of(c->window, c->window + 34 * 34, [&](int v) { return v == c->window[0]; });
      if (flat) {
        c->splits.push_back(0);
        c->indices.push_back(static_cast<uint8_t>(c->Convert(c->blockIds[0])));
        // Window entry 35 is position (1, 1), the top-left light BuildTree would store for a root
        // leaf.
        c->lights.push_back(static_cast<uint8_t>(c->window[35]));
      } else {
        c->BuildTree(1, 1, 5);
      }
      // Indices are at most one byte wide, so a larger palette cannot be addressed.
      if (c->keys.size() > 256) {
        char at[96];
        std::snprintf(at, sizeof at, "the block at sample (%d, %d) needs %zu palette entries", bx,
                      by, c->keys.size());
        error = at;
        return false;
      }
      c->AppendBlock(data);
      if (data.size() > kMaxBlockData) {
        error = "block data beyond 30,000,000 bytes";
        return false;
      }
    }
  }
  if (offsets.size() != entries) {
    error = "block count does not match the level";
    return false;
  }
  // The image is one offset per block, then the total data size, then the data. The extra value
  // gives the last block an end like the others.
  out.assign(4 * entries + 4, 0);
  for (size_t i = 0; i < entries; ++i) PutU32(out, 4 * i, offsets[i]);
  PutU32(out, 4 * entries, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return true;
}

namespace {

// Rows of a raw light file, W bytes each.
class FileLight : public CGameMapCodec::LightSource {
 public:
  // Borrows the file; whoever opened it must keep it open and close it.
  FileLight(std::FILE* file, int width) : _file(file), _width(width) {}
  void Row(int y, uint8_t* out) override {
    if (std::fseek(_file, long(y) * _width, SEEK_SET) != 0 ||
        std::fread(out, 1, size_t(_width), _file) != size_t(_width)) {
      // Row cannot return an error, so a short read yields zeros and sets failed, which
      // CompressMap tests after the level is encoded.
      std::memset(out, 0, size_t(_width));
      failed = true;
    }
  }
  bool failed = false;

 private:
  std::FILE* _file;
  int _width;
};

// The border bitmap: an uncompressed BMP of the whole plane, read a row at a time; the first
// byte of each pixel is its border byte.
class BitmapBorders : public CGameMapCodec::BorderSource {
 public:
  // Accepts only positive heights, which in a BMP means rows stored bottom-up; Border relies on
  // that. On failure the destructor still closes a file that was opened.
  bool Open(const char* name, std::string& error) {
    _file = OpenRegularFile(name, "rb");
    uint8_t header[54] = {};
    if (!_file || std::fread(header, 1, sizeof header, _file) != sizeof header ||
        header[0] != 'B' || header[1] != 'M') {
      error = std::string("\"") + name + "\" is missing or not a bitmap";
      return false;
    }
    auto u32 = [&](int at) {
      return uint32_t(header[at]) | uint32_t(header[at + 1]) << 8 | uint32_t(header[at + 2]) << 16 |
             uint32_t(header[at + 3]) << 24;
    };
    _data = u32(10);
    _width = static_cast<int32_t>(u32(18));
    _height = static_cast<int32_t>(u32(22));
    const int bits = header[28] | header[29] << 8;
    if (u32(30) != 0 || (bits != 8 && bits != 24 && bits != 32) || _width <= 0 || _height <= 0) {
      error = std::string("\"") + name + "\" is not an uncompressed 8, 24 or 32-bit bitmap";
      return false;
    }
    _bytes = bits / 8;
    // BMP rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and a stride of 16.
    _stride = ((size_t(_width) * bits + 31) / 32) * 4;
    _row.resize(_stride);
    return true;
  }
  ~BitmapBorders() override {
    if (_file) std::fclose(_file);
  }
  uint8_t Border(int x, int y) override {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    // One row is kept, so reading along a line touches the file once. A row that cannot be read
    // counts as having no borders.
    if (y != _current) {
      _current = y;
      const long at = long(_data) + long(_height - 1 - y) * long(_stride);
      if (std::fseek(_file, at, SEEK_SET) != 0 ||
          std::fread(_row.data(), 1, _stride, _file) != _stride)
        std::fill(_row.begin(), _row.end(), 0);
    }
    return _row[size_t(x) * _bytes];
  }

 private:
  std::FILE* _file = nullptr;
  uint32_t _data = 0;
  int32_t _width = 0, _height = 0;
  int _bytes = 1;
  size_t _stride = 0;
  std::vector<uint8_t> _row;
  int _current = -1;
};

}  // namespace

int CGameMapCodec::CompressMap(const char* lightName, const char* outName, int s) {
  std::string error;
  auto fail = [&](const std::string& why) {
    gLog.error("CompressMap %s: %s", outName, why.c_str());
    return 0;
  };
  // Tested before CompressLevel does so, because s already divides the width below.
  if (s != 1 && s != 2 && s != 4 && s != 8) return fail("scale must be 1, 2, 4 or 8");
  const CProvinceFacts* facts = ProvinceFacts();
  if (!facts) return fail("no province facts registered");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> lightFile(OpenRegularFile(lightName, "rb"),
                                                            std::fclose);
  if (!lightFile) return fail(std::string("\"") + lightName + "\" is missing");
  BitmapBorders borders;
  if (s < 8 && !borders.Open("../../build files/bordermap.bmp", error)) return fail(error);
  CScanLineIds ids;
  if (!ids.Load("map\\id.tbl")) return fail(ids.Error());
  FileLight light(lightFile.get(), kWorldWidth / s);
  std::vector<uint8_t> out;
  if (!CompressLevel(ids, *facts, light, s < 8 ? &borders : nullptr, s, out, error))
    return fail(error);
  if (light.failed) return fail(std::string("\"") + lightName + "\" is short");
  // Written beside and renamed, so a failed write leaves the previous level in place.
  if (!ReplaceFile(outName, out.data(), out.size())) return fail("cannot be written");
  return 1;
}
