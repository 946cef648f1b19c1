// The map view's use of the province-id maps: loading, block drawing and the colour scales.
#include "mapview/MapDecode.h"

#include <cstring>

#include "map/GameMapCodec.h"
#include "map/GameMapCreate.h"

namespace {
constexpr int W = CGameMapCodec::kWorldWidth;
constexpr int H = CGameMapCodec::kWorldHeight;
CGameMapCodec* gCodec = nullptr;
ColorSet gScales[CGameMapCreate::kColorSets];

// The codec is created on first use, so any entry that needs it may be called first. ShutDown sets
// the pointer back to null, which means a later call builds a new codec.
CGameMapCodec& Codec() {
  if (gCodec == nullptr) gCodec = new CGameMapCodec;
  return *gCodec;
}
}  // namespace

namespace MapDecode {

bool Load(std::string& error) {
  CGameMapCodec& codec = Codec();
  // The decoder is set up only once the id grid has loaded, so the error text belongs to the first
  // step that failed.
  if (!codec.LoadIdGrid() || !codec.InitDecode()) {
    error = codec.LoadError();
    return false;
  }
  return true;
}

void ShutDown() {
  CGameMapCodec::ShutDownDecode();
  delete gCodec;
  gCodec = nullptr;
}

void InstallFacts(const CProvinceFacts* facts, int (*modeFlags)()) {
  CGameMapCodec::SetProvinceFacts(facts);
  CGameMapCodec::SetMapModeSource(modeFlags);
}

bool LoadScales() { return CGameMapCreate().BuildShades("map\\colorscales.csv", gScales) != 0; }

ScalePoint GetScalePoint(int set, int point) {
  // An index outside the table gives a default point, black at row 0, so callers need no check of
  // their own. Each set has points 0 to 3.
  if (set < 0 || set >= kColorSets || point < 0 || point > 3) return {};
  const ColorEntry& e = gScales[set].entries[point];
  return ScalePoint{e.red, e.green, e.blue, e.level};
}

int GetId(int x, int y, int level) { return Codec().GetId(x, y, level); }

void MarkCacheStale() { Codec().bBlockCacheInvalid = true; }

void DrawBlock(int x, int y, int level, uint16_t* target, int pitch) {
  CGameMapCodec& codec = Codec();
  // The block covers 32 world pixels a side at level 0 and 32 << 2 = 128 at level 2.
  const int step = 32 << level;
  // At the bottom of the map there is no lower row to decode, so the shared buffers get constant
  // values in place of the neighbours' edges.
  if (y + step > H - 1) {
    std::memset(CGameMapCodec::ShadowBuffer, 6, sizeof CGameMapCodec::ShadowBuffer);
    std::memset(CGameMapCodec::IdBuffer, 0, sizeof CGameMapCodec::IdBuffer);
  } else {
    // The map wraps from east to west, hence the remainder on x but not on y. The decoded blocks
    // share static buffers, so each edge must be drawn before the next block is decoded. The block
    // itself comes last, which leaves its own light for BlockLight.
    CGameMapCodec::DecompressBlock((x + step) % W, y + step, level);
    codec.BottomRightDraw(0, 0, 0);
    CGameMapCodec::DecompressBlock(x, y + step, level);
    codec.TopDraw(0, 0, 5);
  }
  CGameMapCodec::DecompressBlock((x + step) % W, y, level);
  codec.LeftDraw(0, 0, 5);
  CGameMapCodec::DecompressBlock(x, y, level);
  // The target is set only for the final draw and cleared after it, so the codec keeps no pointer
  // to the caller's memory.
  codec.pDrawTarget = target;
  codec.nDrawPitch = pitch;
  codec.BlockDrawClear(0, 0, 0, 0, 5);
  codec.pDrawTarget = nullptr;
}

uint16_t* ShadeTable() { return CGameMapCodec::ColorShades32; }

const uint8_t* BlockLight() { return CGameMapCodec::Light; }

}  // namespace MapDecode
