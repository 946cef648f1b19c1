// The map view on the generated data folder: a full 1,024 x 768 map frame at each zoom level
// (every block decoded, the surface copied, the minimap drawn) and a frame that scrolls by one
// block, beside a memcpy of the frame's pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "WindowsCompat/Paths.h"
#include "core/File.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/GameMap.h"

namespace {

CGameMap& Map() {
  static CGameMap* map = [] {
    SetDataPath();
    std::filesystem::current_path(std::filesystem::path(Kestrel::bundlePath()) /
                                  "Veltara2 Data Files");
    CVideo::pBackBuffer = new CImage(1024, 768, 16);
    CGameMapProvince::AllocateProvinces();
    CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl");
    CGameMapProvince::InitProvinces();
    gpMap = new CGameMap;
    gpMap->Init();
    CGameMapBase::SetFocus(14976, 5760);
    return gpMap;
  }();
  return *map;
}

void Frame(CGameMap& map) {
  map.Draw(DRAW_NORMAL);
  map.Draw(DRAW_LAYER2);
  map.Draw(DRAW_LAYER3);
}

void BM_FullMapFrame(benchmark::State& state) {
  CGameMap& map = Map();
  CGameMapBase::SetZoomLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CGameMap::InvalidateMap();
    Frame(map);
    benchmark::DoNotOptimize(CVideo::pBackBuffer->Lock());
  }
  CGameMapBase::SetZoomLevel(0);
}
BENCHMARK(BM_FullMapFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ScrollOneBlock(benchmark::State& state) {
  CGameMap& map = Map();
  CGameMapBase::SetZoomLevel(0);
  CGameMap::InvalidateMap();
  Frame(map);
  int direction = 32;
  for (auto _ : state) {
    CGameMapBase::SetFocusRelative(direction, 0);
    direction = -direction;
    Frame(map);
  }
}
BENCHMARK(BM_ScrollOneBlock)->Unit(benchmark::kMillisecond);

// The baseline: one frame's pixels copied.
void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint16_t> from(1024 * 768, 0x1234), to(1024 * 768);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
