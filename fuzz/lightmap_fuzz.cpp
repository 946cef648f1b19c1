// libFuzzer target: a lightmap level built around any bytes. The first two bytes give the offset
// of every odd block (even blocks start at 0), the rest is the block data. A level the loader
// accepts must decode, answer lookups and draw every block without reading outside the data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "map/GameMapCodec.h"
#include "map/ProvinceFacts.h"

namespace {

// Provinces with a few neighbours and controllers, so border entries resolve either way.
class FuzzFacts : public CProvinceFacts {
 public:
  int Terrain(int id) const override { return id % 11; }
  int NeighbourCount(int id) const override { return id % 5; }
  int Neighbour(int id, int index) const override { return (id * 7 + index * 13) % 2612; }
  int UsableNeighbourCount(int id) const override { return id % 4; }
  int Light(int id) const override { return id % 40; }
  int Texture(int id) const override { return id % 70; }
  bool IsViewable(int id) const override { return id % 3 != 0; }
  bool IsOffMap(int id) const override { return id % 17 == 0; }
  bool SameController(int a, int b) const override { return a % 4 == b % 4; }
};

FuzzFacts gFacts;
CGameMapCodec* gCodec = nullptr;
uint16_t gSurface[40 * 40];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gCodec = new CGameMapCodec;
  CGameMapCodec::SetProvinceFacts(&gFacts);
  CGameMapCodec::SetMapModeSource([] { return 0x4000; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int level = 3;
  const size_t entries = size_t(CGameMapCodec::EntryCount(level));
  const uint32_t odd = uint32_t(data[0] | data[1] << 8);
  const uint32_t blockBytes = static_cast<uint32_t>(size - 2);
  std::vector<uint8_t> file(4 * entries + 4, 0);
  for (size_t i = 1; i < entries; i += 2) std::memcpy(&file[4 * i], &odd, 4);
  std::memcpy(&file[4 * entries], &blockBytes, 4);
  file.insert(file.end(), data + 2, data + size);
  std::string error;
  if (!CGameMapCodec::SetLevel(level, std::move(file), "map\\lightmap4.tbl", error)) return 0;
  CGameMapCodec& codec = *gCodec;
  // Blocks 0 and 1 hold both offsets.
  for (int x : {0, 256})
    for (int y : {1, 100, 255}) {
      codec.bBlockCacheInvalid = true;
      const int id = codec.GetId(x + y % 256, y, level);
      if (id < 0 || id > 2611) __builtin_trap();
    }
  std::memset(CGameMapCodec::ShadowBuffer, 6, sizeof CGameMapCodec::ShadowBuffer);
  CGameMapCodec::DecompressBlock(256, 0, level);
  codec.BottomRightDraw(0, 0, 0);
  CGameMapCodec::DecompressBlock(0, 0, level);
  codec.TopDraw(0, 0, 5);
  CGameMapCodec::DecompressBlock(256, 0, level);
  codec.LeftDraw(0, 0, 5);
  CGameMapCodec::DecompressBlock(0, 0, level);
  codec.pDrawTarget = gSurface;
  codec.nDrawPitch = 40 * 2;
  codec.BlockDrawClear(0, 0, 0, 0, 5);
  CGameMapCodec::DecompressBlock(256, 0, level);
  codec.BlockDraw(0, 0, 0, 0, 5);
  return 0;
}
