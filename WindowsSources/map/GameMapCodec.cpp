// The lightmap decoder: loading with its checks, block decoding, province lookup and drawing.
#include "map/GameMapCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "core/File.h"
#include "core/Point.h"
#include "map/ProvinceFacts.h"
#include "session/WorldLinks.h"

namespace {
constinit Kestrel::Logging gLog("map", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

// One level's file in memory: an offset for each 32 by 32 block and the bytes those offsets point
// into. Empty offsets mean that the level is not loaded.
struct MapTree {
  std::vector<uint32_t> offsets;
  std::vector<uint8_t> data;
};
MapTree MapTrees[CGameMapCodec::kLevels];

// The bit reader over the block just decoded.
struct {
  const uint8_t* start = nullptr;
  // These pointers lead into the level's data vector, not to a copy, so a decoded block can be
  // walked only while that level stays installed.
  const uint8_t* split = nullptr;
  const uint8_t* indices = nullptr;
  const uint8_t* lights = nullptr;
  size_t limit = 0;  // split-bit bytes that lie inside the data
  size_t index = 0;
  uint8_t mask = 1;
  // Stays set once a read has passed the limit, so ReadBlock can count the whole tree first and
  // test for the fault once.
  bool overrun = false;
} BlockCompressed;

// Palette of the block decoded last. Between ReadBlock and ResolveBorders it may still hold raw
// border entries; after DecompressBlock it holds ids that can be looked up.
int32_t IdPalette[CGameMapCodec::kPaletteRoom];

struct {
  int32_t* palette = IdPalette;
  // Room is ample: a block starts at level 5 and splits by four down to single pixels, so it has
  // at most 4^5 = 1024 leaves, each with one index and one light.
  uint8_t indices[8192];
  uint8_t lights[4096];
  int size = 0;
  int leaves = 0;
  int lightCount = 0;
  int lightRead = 0;
  int indexRead = 0;
} BlockDecompressed;

const CProvinceFacts* gFacts = nullptr;
int (*gMapModeSource)() = nullptr;

// Position and level of the block GetId decoded last; level -1 matches nothing. A direct call of
// DecompressBlock replaces IdPalette but leaves this key alone, so bBlockCacheInvalid has to be
// set before the next GetId.
int32_t gKeyX = -1, gKeyY = -1, gKeyLevel = -1;

// One addition or subtraction settles an x up to one world width outside; the remainder handles
// anything farther. An x of -1 becomes kWorldWidth - 1.
int WrapX(int x) {
  if (x < 0) x += CGameMapCodec::kWorldWidth;
  if (x >= CGameMapCodec::kWorldWidth) x -= CGameMapCodec::kWorldWidth;
  if (x < 0 || x >= CGameMapCodec::kWorldWidth)
    x = ((x % CGameMapCodec::kWorldWidth) + CGameMapCodec::kWorldWidth) %
        CGameMapCodec::kWorldWidth;
  return x;
}

// Built byte by byte, low byte first, so the result depends on neither the host's byte order nor
// the alignment of p.
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Bits are taken lowest first. Past the limit it returns 0, which the tree walks read as a leaf,
// so their recursion ends even on damaged data.
int ReadBit() {
  auto& r = BlockCompressed;
  if (r.index >= r.limit) {
    r.overrun = true;
    return 0;
  }
  const int bit = (r.split[r.index] & r.mask) != 0;
  if (r.mask == 128) {
    r.mask = 1;
    ++r.index;
  } else {
    r.mask = static_cast<uint8_t>(r.mask << 1);
  }
  return bit;
}

// Only ReadBlock calls this. The walks (BlockId, LeftDraw, TopDraw, DrawWalk) use up the split
// bits without rewinding, so each of them needs its own DecompressBlock first.
void ResetReader() {
  BlockCompressed.index = 0;
  BlockCompressed.mask = 1;
  BlockDecompressed.lightRead = 0;
  BlockDecompressed.indexRead = 0;
}

// The widths all divide 8, so an index never straddles two bytes and ReadBlock can fetch it from
// one. Three entries take 2 bits, five take 4, seventeen take 8; a single entry needs no stored
// index.
int IndexWidth(int paletteSize) {
  if (paletteSize <= 1) return 0;
  if (paletteSize == 2) return 1;
  if (paletteSize <= 4) return 2;
  if (paletteSize <= 16) return 4;
  return 8;
}

// Reads the block at offset of a level's data into the working state, checking every read
// against the data. Border entries are left unresolved. False names the fault in why.
bool ReadBlock(const MapTree& tree, uint32_t offset, const char** why) {
  const size_t size = tree.data.size();
  if (offset >= size) {
    *why = "block offset beyond the block data";
    return false;
  }
  const uint8_t* p = tree.data.data() + offset;
  const size_t room = size - offset;
  auto& d = BlockDecompressed;
  int count = 0;
  for (;;) {
    if (count >= CGameMapCodec::kPaletteRoom) {
      *why = "block palette too long";
      return false;
    }
    if (2 * size_t(count) + 2 > room) {
      *why = "block palette runs past the data";
      return false;
    }
    // Entries are two bytes, low byte first. The top bit marks the last entry and the other 15 are
    // the value.
    const int v = p[2 * count] | p[2 * count + 1] << 8;
    const int value = v & 0x7FFF;
    if (value > CGameMapCodec::kMaxProvince) {
      // A value above kMaxProvince is a border entry, whose bits 8 to 13 less 4 name another
      // entry: a field of 7 means entry 3. As count is not yet raised, only earlier entries pass,
      // and ResolveBorders relies on that.
      const int r = ((value >> 8) & 63) - 4;
      if (r < 0 || r >= count) {
        *why = "border entry names no earlier palette entry";
        return false;
      }
    }
    IdPalette[count++] = value;
    if (v & 0x8000) break;
  }
  d.size = count;
  auto& r = BlockCompressed;
  r.start = p;
  r.split = p + 2 * size_t(count);
  r.limit = room - 2 * size_t(count);
  r.overrun = false;
  ResetReader();
  d.leaves = d.lightCount = 0;
  // The lengths of the index and light sections are not stored, so the tree is walked once just to
  // count its leaves.
  CGameMapCodec::TreeInfo(5);
  if (r.overrun) {
    *why = "split bits run past the data";
    return false;
  }
  // A split byte used in part counts whole: 9 bits leave index 1 and mask 2, so 2 bytes, while 8
  // bits leave index 1 and mask 1, so 1 byte.
  const size_t splitBytes = r.index + (r.mask != 1 ? 1 : 0);
  const size_t afterSplit = 2 * size_t(count) + splitBytes;
  const int width = IndexWidth(count);
  // Indexes are rounded up to whole bytes and lights to whole groups of four in 3 bytes. Seven
  // leaves at width 2 need 14 bits, so 2 bytes; five lights need two groups, so 6 bytes. The full
  // last group keeps the three-byte unpacking below inside the checked room.
  const size_t indexBytes = (size_t(d.leaves) * width + 7) / 8;
  const size_t lightBytes = 3 * ((size_t(d.lightCount) + 3) / 4);
  if (afterSplit + indexBytes + lightBytes > room) {
    *why = "leaf indexes or light values run past the data";
    return false;
  }
  r.indices = p + afterSplit;
  r.lights = r.indices + indexBytes;
  for (int i = 0; i < d.leaves; ++i) {
    int index = 0;
    if (width) {
      const size_t bit = size_t(i) * width;
      index = (r.indices[bit / 8] >> (bit % 8)) & ((1 << width) - 1);
    }
    // The width can express more than the palette holds: three entries use 2 bits, so an index of
    // 3 can occur and is refused.
    if (index >= count) {
      *why = "leaf index beyond the block palette";
      return false;
    }
    d.indices[i] = static_cast<uint8_t>(index);
  }
  for (int i = 0; i < d.lightCount; ++i) {
    // Four 6-bit lights are packed in 3 bytes, lowest bits first. The second light, for one, takes
    // the top 2 bits of the first byte and the low 4 of the next.
    const uint8_t* b = r.lights + 3 * (i / 4);
    int value = 0;
    switch (i % 4) {
      case 0: value = b[0] & 63; break;
      case 1: value = (b[0] >> 6 | b[1] << 2) & 63; break;
      case 2: value = (b[1] >> 4 | b[2] << 4) & 63; break;
      case 3: value = b[2] >> 2; break;
    }
    d.lights[i] = static_cast<uint8_t>(value);
  }
  // The count used up the split bits; rewinding lets the next walk start at the root.
  ResetReader();
  return true;
}

// An empty block of province 0, what an unloaded level decodes to.
void EmptyBlock() {
  static const uint8_t kBlock[] = {0x00, 0x80, 0x00, 0x00, 0x00, 0x00};
  MapTree tree;
  tree.data.assign(kBlock, kBlock + sizeof kBlock);
  const char* why = nullptr;
  ReadBlock(tree, 0, &why);
  // The tree above is local and its data goes away on return, so the reader is moved to a static
  // zero byte. A walk then reads one 0 bit and treats the whole block as a single leaf.
  BlockCompressed = {};
  static const uint8_t kZero[1] = {0};
  BlockCompressed.split = kZero;
  BlockCompressed.limit = 1;
}

// Border entries become their province, or a border pseudo-province where the map view shows
// the borders between controllers.
void ResolveBorders() {
  auto& d = BlockDecompressed;
  bool flag = false;
  if (gMapModeSource) {
    flag = (gMapModeSource() & 0x4000) != 0;
  } else {
    static bool told = false;
    if (!told) gLog.warn("the map view's mode is not registered: no controller borders");
    told = true;
  }
  for (int i = 0; i < d.size; ++i) {
    const int v = IdPalette[i];
    if (v <= CGameMapCodec::kMaxProvince) continue;
    const int style = v & 1;
    int k = (v >> 1) & 15;
    const int r = ((v >> 8) & 63) - 4;
    // Entry r comes before i, so it has already been resolved in this loop. If it became a border
    // pseudo-province above kMaxProvince, it counts as province 0 and no border is drawn for this
    // entry.
    int R = IdPalette[r];
    if (R > CGameMapCodec::kMaxProvince) R = 0;
    IdPalette[i] = R;
    if (!flag || R == 0) continue;
    if (!gFacts) {
      static bool told = false;
      if (!told) gLog.warn("no province facts registered: borders resolve to their province");
      told = true;
      continue;
    }
    const int usable = gFacts->UsableNeighbourCount(R);
    // A slot beyond the usable neighbours falls back to the last usable one. With none usable k
    // becomes -1, and the entry keeps the plain province set above.
    if (k >= usable) k = usable - 1;
    if (k < 0) continue;
    const int N = gFacts->Neighbour(R, k);
    if (gFacts->SameController(R, N) || gFacts->IsOffMap(R) || gFacts->IsOffMap(N)) continue;
    IdPalette[i] = gFacts->IsViewable(R) ? 2609 - style : 2611 - style;
  }
}

void LoadTickle() {
  if (gWorldLinks.Tickle) gWorldLinks.Tickle();
}

// Checks a whole level file image and installs it.
bool InstallLevel(int level, std::vector<uint8_t>& file, std::string& why) {
  const size_t entries = size_t(CGameMapCodec::EntryCount(level));
  // The file is the offset table, a 4-byte data size and the data. This test must come first: the
  // subtraction below is unsigned and would wrap on a shorter file.
  if (file.size() < 4 * entries + 4) {
    why = "shorter than its block offset table";
    return false;
  }
  const uint32_t dataSize = ReadU32(file.data() + 4 * entries);
  if (file.size() - 4 * entries - 4 != dataSize) {
    why = "its block data size does not match the file";
    return false;
  }
  MapTree tree;
  tree.offsets.resize(entries);
  for (size_t i = 0; i < entries; ++i) tree.offsets[i] = ReadU32(file.data() + 4 * i);
  tree.data.assign(file.begin() + 4 * entries + 4, file.end());
  // Every block is read once now, so nothing read later can leave the data.
  uint32_t last = UINT32_MAX;
  for (size_t i = 0; i < entries; ++i) {
    if (tree.offsets[i] == last) continue;
    const char* fault = nullptr;
    if (!ReadBlock(tree, tree.offsets[i], &fault)) {
      char at[64];
      std::snprintf(at, sizeof at, " (block %zu)", i);
      why = std::string(fault) + at;
      return false;
    }
    last = tree.offsets[i];
  }
  // Installed only after every check has passed, so a damaged image never gets into MapTrees.
  MapTrees[level] = std::move(tree);
  return true;
}

}  // namespace

uint8_t CGameMapCodec::ShadowBuffer[4096];
uint8_t CGameMapCodec::IdBuffer[4096];
uint8_t CGameMapCodec::ExtraBuffer[4096];
uint8_t CGameMapCodec::Light[4096];
uint8_t CGameMapCodec::RangeCheck[512];
uint16_t CGameMapCodec::ColorShades32[128 * 64];

CGameMapCodec::CGameMapCodec() {
  // Maps a brightness index to a shade row from 4 to 127: indexes up to 132 give 4, 200 gives 72,
  // and 255 or more give 127.
  for (int i = 0; i < 512; ++i) RangeCheck[i] = static_cast<uint8_t>(std::clamp(i - 128, 4, 127));
  BlockDecompressed.palette = IdPalette;
}

CGameMapCodec::~CGameMapCodec() = default;

// The count follows from the map's 936 by 360 blocks at level 0, halved in both directions per
// level. Level 3 has 45 rows of 117 blocks, 5265 entries.
int CGameMapCodec::EntryCount(int level) {
  const int s = 1 << level;
  const int rows = (360 + s - 1) / s;
  return rows * 936 / s;
}

// Only the pointer is kept, so the object must live as long as the codec may use it. A block
// decoded before the change keeps its resolved palette until it is decoded again.
void CGameMapCodec::SetProvinceFacts(const CProvinceFacts* facts) { gFacts = facts; }
const CProvinceFacts* CGameMapCodec::ProvinceFacts() { return gFacts; }
void CGameMapCodec::SetMapModeSource(int (*source)()) { gMapModeSource = source; }

bool CGameMapCodec::SetLevel(int level, std::vector<uint8_t> file, const char* name,
                             std::string& error) {
  if (level < 0 || level >= kLevels) {
    error = "no such lightmap level";
    return false;
  }
  std::string why;
  // Checking the blocks decodes them into the shared working state, so the block GetId remembers
  // is lost even when the new file is refused.
  gKeyLevel = -1;
  if (!InstallLevel(level, file, why)) {
    // A refused file also removes the level installed before; the level then reads as not loaded
    // and decodes to empty blocks.
    MapTrees[level] = {};
    error = std::string("\"") + name + "\" is damaged: " + why;
    return false;
  }
  gKeyLevel = -1;
  return true;
}

bool CGameMapCodec::IsLevelLoaded(int level) {
  return level >= 0 && level < kLevels && !MapTrees[level].offsets.empty();
}

// The level is not checked and must lie in 0..kLevels-1. The reference is to the live table, which
// SetLevel and ShutDownDecode replace.
const std::vector<uint32_t>& CGameMapCodec::LevelOffsets(int level) {
  return MapTrees[level].offsets;
}
const std::vector<uint8_t>& CGameMapCodec::LevelData(int level) { return MapTrees[level].data; }

bool CGameMapCodec::InitDecode() {
  bBlockCacheInvalid = true;
  _loadError.clear();
  for (int level = 0; level < kLevels; ++level) {
    char name[32];
    // File numbers start at 1, so level 0 comes from lightmap1.
    std::snprintf(name, sizeof name, "map\\lightmap%d.tbl", level + 1);
    std::vector<uint8_t> bytes;
    {
      CFile file(name);
      int size = -1;
      if (!file.ErrorFlag() && file.SeekEnd(0)) size = file.GetPosition();
      if (size < 0 || !file.SeekStart(0)) {
        _loadError = std::string("\"") + name + "\" is missing or cannot be read";
      } else {
        bytes.resize(size_t(size));
        LoadTickle();
        // An empty file skips the read and goes on to SetLevel, which refuses it as shorter than
        // its offset table.
        if (size > 0 && !file.Read(bytes.data(), size))
          _loadError = std::string("\"") + name + "\" cannot be read";
        LoadTickle();
      }
    }
    if (_loadError.empty()) SetLevel(level, std::move(bytes), name, _loadError);
    LoadTickle();
    if (!_loadError.empty()) {
      gLog.error("%s", _loadError.c_str());
      // Loading is all or nothing: one bad level drops those already installed, while _loadError
      // keeps the reason.
      ShutDownDecode();
      return false;
    }
  }
  return true;
}

void CGameMapCodec::ShutDownDecode() {
  for (auto& tree : MapTrees) tree = {};
  gKeyLevel = -1;
}

bool CGameMapCodec::LoadIdGrid() {
  const char* name = "map\\idgrid.tbl";
  CFile file(name);
  int size = -1;
  if (!file.ErrorFlag() && file.SeekEnd(0)) size = file.GetPosition();
  if (size != int(sizeof IdGrid) || !file.SeekStart(0) ||
      !file.Read(IdGrid, int(sizeof(uint32_t)), kGridIds)) {
    // A failed read may have filled part of the grid, so it is cleared and each lookup then gives
    // 0.
    std::memset(IdGrid, 0, sizeof IdGrid);
    _loadError = std::string("\"") + name + "\" is missing or not " +
                 std::to_string(sizeof IdGrid) + " bytes long";
    gLog.error("%s", _loadError.c_str());
    return false;
  }
  // Turns each entry, in place, from the file's low-byte-first order into the host's.
  for (uint32_t& id : IdGrid) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&id);
    id = ReadU32(b);
  }
  // Every id names a province slot; a grid with any other is refused whole.
  for (int n = 0; n < kGridIds; ++n) {
    if (IdGrid[n] < 2612) continue;
    _loadError = std::string("\"") + name + "\": entry " + std::to_string(n) + " holds id " +
                 std::to_string(IdGrid[n]) + ", outside 0..2611";
    std::memset(IdGrid, 0, sizeof IdGrid);
    gLog.error("%s", _loadError.c_str());
    return false;
  }
  return true;
}

// The inverse of GetIdGrid: finds which of a cell's 512 slots holds the id. Cells are 2048 pixels
// square, six to a column, so x 5000, y 3000 is cell 2 * 6 + 1 = 13. A result of 0 means slot 0 or
// not found; ids from 2608 up are looked up as 0.
int CGameMapCodec::GetGridId(int x, int y, int id) const {
  const int cell = (x / 2048) * 6 + (y / 2048);
  if (cell < 0 || cell >= kGridIds / 512) return 0;
  if (id >= 2608) id = 0;
  for (int n = 0; n < 512; ++n)
    if (IdGrid[cell * 512 + n] == uint32_t(id)) return n;
  return 0;
}

int CGameMapCodec::GetIdGrid(int x, int y, int n) const {
  x = WrapX(x);
  const int cell = (x / 2048) * 6 + (y / 2048);
  if (cell < 0 || cell >= kGridIds / 512 || n < 0 || n >= 512) return 0;
  return static_cast<int>(IdGrid[cell * 512 + n]);
}

int32_t* CGameMapCodec::GetIdPalette() { return IdPalette; }

void CGameMapCodec::DecompressBlock(int x, int y, int level) {
  level = std::clamp(level, 0, kLevels - 1);
  x = WrapX(x);
  y = std::clamp(y, 0, kWorldHeight - 1);
  const MapTree& tree = MapTrees[level];
  // A block covers 32 pixels of the scaled map. At level 1, x 1000 and y 500 scale to 500 and 250,
  // so column 15, row 7, and entry 15 + 7 * 468 = 3291.
  const size_t entry = size_t((x >> level) >> 5) + size_t((y >> level) >> 5) * (936 >> level);
  const char* why = nullptr;
  if (entry >= tree.offsets.size() || !ReadBlock(tree, tree.offsets[entry], &why)) {
    EmptyBlock();
    return;
  }
  ResolveBorders();
}

// Counts without drawing. A 0 bit is a leaf, a 1 bit a split into four; a split at level 1 gives
// single pixels, which carry no bits of their own.
void CGameMapCodec::TreeInfo(int level) {
  auto& d = BlockDecompressed;
  if (!ReadBit()) {
    ++d.leaves;
    ++d.lightCount;
  } else if (level <= 1) {
    d.leaves += 4;
    d.lightCount += 4;
  } else {
    for (int i = 0; i < 4; ++i) TreeInfo(level - 1);
  }
}

// Steps over a quarter that is not wanted. It must consume exactly what a drawing walk would, or
// the bits, lights and indexes after it would no longer match.
void CGameMapCodec::KillBranch(int level) {
  auto& d = BlockDecompressed;
  if (!ReadBit()) {
    ++d.lightRead;
    ++d.indexRead;
  } else if (level <= 1) {
    d.lightRead += 4;
    d.indexRead += 4;
  } else {
    for (int i = 0; i < 4; ++i) KillBranch(level - 1);
  }
}

// Paints palette indexes, not province ids, into IdBuffer. Quarters come bottom right, bottom
// left, top right, top left; this is the order of the stored data, and the other walks follow it
// too.
void CGameMapCodec::BlockId(int x, int y, int level) {
  auto& d = BlockDecompressed;
  const int n = 1 << level;
  if (!ReadBit()) {
    const uint8_t index = d.indices[d.indexRead++];
    for (int r = 0; r < n; ++r) std::memset(IdBuffer + (y + r) * 64 + x, index, size_t(n));
  } else if (level <= 1) {
    IdBuffer[(y + 1) * 64 + x + 1] = d.indices[d.indexRead++];
    IdBuffer[(y + 1) * 64 + x] = d.indices[d.indexRead++];
    IdBuffer[y * 64 + x + 1] = d.indices[d.indexRead++];
    IdBuffer[y * 64 + x] = d.indices[d.indexRead++];
  } else {
    const int h = n / 2;
    BlockId(x + h, y + h, level - 1);
    BlockId(x, y + h, level - 1);
    BlockId(x + h, y, level - 1);
    BlockId(x, y, level - 1);
  }
}

int32_t CGameMapCodec::GetId(const CPoint& point, int level) {
  return GetId(point.x, point.y, level);
}

int32_t CGameMapCodec::GetId(int x, int y, int level) {
  if (level < 0 || level >= kLevels) return 0;
  const int s = 32 << level;
  // Clears the bits inside a block, so two points with equal masked coordinates share one. At
  // level 2 a block spans 128 pixels: x 300 lies in the block starting at 256, at column 44 >> 2 =
  // 11.
  const int mask = -32 * (1 << level);
  auto lookup = [&] {
    return IdPalette[IdBuffer[((y & (s - 1)) >> level) * 64 + ((x & (s - 1)) >> level)]];
  };
  if ((x & mask) == (gKeyX & mask) && (y & mask) == (gKeyY & mask) && level == gKeyLevel &&
      !bBlockCacheInvalid)
    return lookup();
  const int wrapped = WrapX(x);
  if (y < 1 || y > kWorldHeight - 1) return 0;
  gKeyX = x;
  gKeyY = y;
  gKeyLevel = level;
  bBlockCacheInvalid = false;
  DecompressBlock(wrapped, y, level);
  BlockId(0, 0, 5);
  return lookup();
}

// The last light belongs to the top left leaf. It is stored at (32, 32), just outside the block
// being prepared, so the block decoded now should be its diagonal neighbour. LeftDraw and TopDraw
// interpolate towards this corner and therefore come after it.
void CGameMapCodec::BottomRightDraw(int, int, int) {
  const auto& d = BlockDecompressed;
  ShadowBuffer[32 * 64 + 32] = d.lightCount > 0 ? d.lights[d.lightCount - 1] : 0;
}

namespace {
// Light interpolated along an edge in 8.24 fixed point, from V towards B over 2^level pixels.
int EdgeValue(int V, int B, int level, int i) {
  // The far end B is not reached, as it belongs to the next leaf: from 10 to 20 over 4 pixels
  // gives 10, 12, 15, 17.
  const int64_t step = ((int64_t(B) << 24) - (int64_t(V) << 24)) >> level;
  return static_cast<int>(((int64_t(V) << 24) + i * step) >> 24);
}
}  // namespace

// Takes the left edge of the decoded block into column 32, where DrawWalk looks for the lights to
// the right of its own block. It works upwards because each leaf needs the value below it, the
// first one being the corner from BottomRightDraw.
void CGameMapCodec::LeftDraw(int x, int y, int level) {
  auto& d = BlockDecompressed;
  const int n = 1 << level;
  if (!ReadBit()) {
    const int V = d.lights[d.lightRead++];
    ++d.indexRead;
    const int B = ShadowBuffer[(y + n) * 64 + x + 32];
    for (int i = 0; i < n; ++i)
      ShadowBuffer[(y + i) * 64 + x + 32] = static_cast<uint8_t>(EdgeValue(V, B, level, i));
  } else if (level <= 1) {
    // Of the four single pixels only the second and fourth, bottom left and top left, lie on the
    // edge.
    ShadowBuffer[(y + 1) * 64 + x + 32] = d.lights[d.lightRead + 1];
    ShadowBuffer[y * 64 + x + 32] = d.lights[d.lightRead + 3];
    d.lightRead += 4;
    d.indexRead += 4;
  } else {
    KillBranch(level - 1);
    LeftDraw(x, y + n / 2, level - 1);
    KillBranch(level - 1);
    LeftDraw(x, y, level - 1);
  }
}

// The counterpart of LeftDraw for row 32: takes the top edge of the decoded block, from right to
// left, skipping the two lower quarters at each split.
void CGameMapCodec::TopDraw(int x, int y, int level) {
  auto& d = BlockDecompressed;
  const int n = 1 << level;
  uint8_t* row = ShadowBuffer + (y + 32) * 64;
  if (!ReadBit()) {
    const int V = d.lights[d.lightRead++];
    ++d.indexRead;
    const int B = row[x + n];
    for (int i = 0; i < n; ++i) row[x + i] = static_cast<uint8_t>(EdgeValue(V, B, level, i));
  } else if (level <= 1) {
    row[x + 1] = d.lights[d.lightRead + 2];
    row[x] = d.lights[d.lightRead + 3];
    d.lightRead += 4;
    d.indexRead += 4;
  } else {
    KillBranch(level - 1);
    KillBranch(level - 1);
    TopDraw(x + n / 2, y, level - 1);
    TopDraw(x, y, level - 1);
  }
}

// The clear form ignores ExtraBuffer, also records each leaf's light byte in Light, and rounds the
// stored shadow values where BlockDraw truncates them.
void CGameMapCodec::BlockDrawClear(int x, int y, int, int, int level) {
  DrawWalk(x, y, level, true);
}

void CGameMapCodec::BlockDraw(int x, int y, int, int, int level) { DrawWalk(x, y, level, false); }

// Without a target nothing is drawn, though DrawWalk still fills its buffers. The pitch is in
// bytes. A value of 40 with light 10 and extra 0 gives index 205, so shade row 77 of
// ColorShades32.
void CGameMapCodec::DrawPixel(int x, int y, int value, int light, int texture, int extra) {
  if (pDrawTarget == nullptr) return;
  const int index = std::clamp(175 + value - light - extra, 0, 511);
  auto* row = reinterpret_cast<uint8_t*>(pDrawTarget) + ptrdiff_t(y) * nDrawPitch;
  reinterpret_cast<uint16_t*>(row)[x] = ColorShades32[RangeCheck[index] * 64 + texture];
}

// Draws each leaf as a blend of four corner lights: its own at the top left and three read from
// ShadowBuffer. Those three must already be there, hence the bottom right first order, and column
// 32 and row 32 must have been filled from the neighbouring blocks before this block is decoded.
void CGameMapCodec::DrawWalk(int x, int y, int level, bool clear) {
  auto& d = BlockDecompressed;
  auto facts = [&](int& lambda, int& texture, int& lightByte) {
    // Advances the index cursor, so it must run exactly once per leaf.
    const int id = IdPalette[d.indices[d.indexRead++]];
    lambda = gFacts ? gFacts->Light(id) : 0;
    texture = gFacts ? (gFacts->Texture(id) & 63) : 0;
    lightByte = (texture & 32) + lambda;
  };
  // ExtraBuffer has rows of 32, unlike the 64 of the other buffers.
  auto extraAt = [&](int px, int py) { return clear ? 0 : int(ExtraBuffer[py * 32 + px]); };
  const int n = 1 << level;
  if (!ReadBit()) {
    const int V = d.lights[d.lightRead++];
    int lambda, t, lb;
    facts(lambda, t, lb);
    const int32_t TL = V << 16;
    const int32_t TR = ShadowBuffer[y * 64 + x + n] << 16;
    const int32_t BL = ShadowBuffer[(y + n) * 64 + x] << 16;
    const int32_t BR = ShadowBuffer[(y + n) * 64 + x + n] << 16;
    const int32_t dTop = (TR - TL) >> level;
    const int32_t dLeft = (BL - TL) >> level;
    const int32_t dRight = (BR - TR) >> level;
    const int32_t round = clear ? 0x8000 : 0;
    // Only the leaf's top row and left column go back into ShadowBuffer: leaves drawn later lie
    // above or to the left and read nothing else of it.
    for (int i = 0; i < n; ++i) {
      ShadowBuffer[y * 64 + x + i] = static_cast<uint8_t>((TL + i * dTop + round) >> 16);
      if (clear) Light[y * 64 + x + i] = static_cast<uint8_t>(lb);
    }
    for (int r = 0; r < n; ++r) {
      const int32_t left = TL + r * dLeft;
      const int32_t right = TR + r * dRight;
      const int32_t step = (left - right) >> level;
      ShadowBuffer[(y + r) * 64 + x] = static_cast<uint8_t>((left + round) >> 16);
      for (int j = n - 1; j >= 0; --j) {
        const int value = (right + (n - 1 - j) * step + 0x8000) >> 16;
        DrawPixel(x + j, y + r, value, lambda, t, extraAt(x + j, y + r));
        if (clear) Light[(y + r) * 64 + x + j] = static_cast<uint8_t>(lb);
      }
    }
  } else if (level <= 1) {
    const int px[4] = {x + 1, x, x + 1, x};
    const int py[4] = {y + 1, y + 1, y, y};
    for (int i = 0; i < 4; ++i) {
      int lambda, t, lb;
      facts(lambda, t, lb);
      const int V = d.lights[d.lightRead++];
      ShadowBuffer[py[i] * 64 + px[i]] = static_cast<uint8_t>(V);
      if (clear) Light[py[i] * 64 + px[i]] = static_cast<uint8_t>(lb);
      DrawPixel(px[i], py[i], V, lambda, t, extraAt(px[i], py[i]));
    }
  } else {
    const int h = n / 2;
    DrawWalk(x + h, y + h, level - 1, clear);
    DrawWalk(x, y + h, level - 1, clear);
    DrawWalk(x + h, y, level - 1, clear);
    DrawWalk(x, y, level - 1, clear);
  }
}

// Searches all neighbours, not just the usable ones ResolveBorders counts. The result is a slot in
// province's own list; -1 stands for no neighbour and for no registered facts alike.
int CGameMapCodec::FindAdjacent(int province, int other) const {
  if (!gFacts) return -1;
  const int count = gFacts->NeighbourCount(province);
  for (int i = 0; i < count; ++i)
    if (gFacts->Neighbour(province, i) == other) return i;
  return -1;
}
