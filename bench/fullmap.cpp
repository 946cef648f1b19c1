// The map view on the full-size world's data folder ("datagen --world full"): a whole 1,024 x 768
// map frame at each zoom level (every block decoded, the surface copied, the minimap drawn),
// beside copying a full screen of pixels; and the rebuild of the full world's sea distance table
// beside copying the table's bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/File.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/GameMap.h"

// Where the build generates the full-size world (set by the build).
#ifndef VELTARA_FULL_WORLD_DATA
#define VELTARA_FULL_WORLD_DATA "full-world/Veltara2 Data Files"
#endif

namespace {

CGameMap& Map() {
  static CGameMap* map = [] {
    SetDataPath(VELTARA_FULL_WORLD_DATA);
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

void FullMapFrame_Zoom(benchmark::State& state) {
  CGameMap& map = Map();
  CGameMapBase::SetZoomLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CGameMap::InvalidateMap();
    map.Draw(DRAW_NORMAL);
    map.Draw(DRAW_LAYER2);
    map.Draw(DRAW_LAYER3);
    benchmark::DoNotOptimize(CVideo::pBackBuffer->Lock());
  }
  CGameMapBase::SetZoomLevel(0);
}
BENCHMARK(FullMapFrame_Zoom)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The baseline: a full screen's pixels copied.
void FullMapFrame_BaselineScreenCopy(benchmark::State& state) {
  std::vector<uint16_t> from(1024 * 768, 0x1234), to(1024 * 768);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(FullMapFrame_BaselineScreenCopy)->Unit(benchmark::kMillisecond);

// The rebuild, in a scratch folder without the table, whose cache goes there too (the data
// folder and the user's cache stay as they are).
void FullSeaDistances_Rebuild(benchmark::State& state) {
  Map();
  namespace fs = std::filesystem;
  const fs::path data = fs::current_path();
  const fs::path scratch = fs::temp_directory_path() / ("fullnaval-" + std::to_string(::getpid()));
  fs::create_directories(scratch / "map");
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const std::string savedCache = cache ? cache : "";
  ::setenv("XDG_CACHE_HOME", (scratch / "cache").c_str(), 1);
  fs::current_path(scratch);
  for (auto _ : state) {
    std::error_code ignored;
    fs::remove_all(scratch / "cache", ignored);
    fs::remove(scratch / "map" / "navaldist.tbl", ignored);
    benchmark::DoNotOptimize(CProvince::CalcNavalDistances());
  }
  fs::current_path(data);
  if (cache)
    ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
  fs::remove_all(scratch);
  state.counters["naval_indexes"] = CProvince::_nNavalCount;
}
BENCHMARK(FullSeaDistances_Rebuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// The baseline of the rebuild: the table's bytes copied once.
void FullSeaDistances_BaselineMemcpy(benchmark::State& state) {
  std::vector<float> from(static_cast<size_t>(NAVAL_INDEXES) * NAVAL_INDEXES, 1.0f),
      to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(float));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FullSeaDistances_BaselineMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace
