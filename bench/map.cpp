// The map tables of the generated data folder: a full load (time and peak memory) beside reading
// the same files' bytes, and province queries per second beside a hash set of the same pairs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "core/File.h"
#include "map/Province.h"

namespace {

bool LoadTables() {
  SetDataPath();
  CGameMapProvince::AllocateProvinces();
  return CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl") &&
         CGameMapProvince::InitProvinces() == 1;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void MapLoad_Tables(benchmark::State& state) {
  for (auto _ : state) {
    if (!LoadTables()) {
      state.SkipWithError(CGameMapProvince::LoadError());
      return;
    }
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(MapLoad_Tables)->Unit(benchmark::kMillisecond);

// Baseline: the bytes of the same files, read whole.
void MapLoad_BaselineReadBytes(benchmark::State& state) {
  SetDataPath();
  const char* files[] = {"db/province.csv", "map/adjacent.tbl", "map/adj-defs.csv",
                         "map/boundbox.tbl", "map/navaldist.tbl"};
  for (auto _ : state) {
    size_t total = 0;
    for (const char* name : files) {
      std::ifstream in(DataFilePath(name), std::ios::binary);
      std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
      total += bytes.size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(MapLoad_BaselineReadBytes)->Unit(benchmark::kMillisecond);

// Every province asked about every province id near it: neighbours, closeness and borders.
void ProvinceQueries_Map(benchmark::State& state) {
  if (!LoadTables()) {
    state.SkipWithError(CGameMapProvince::LoadError());
    return;
  }
  int64_t queries = 0;
  for (auto _ : state) {
    int hits = 0;
    for (int p = 1; p < PROVINCE_ROWS; ++p) {
      const CProvince& province = *CProvince::GetProvince(p);
      for (int q = p - 8; q <= p + 8; ++q) {
        hits += province.IsAdjacent(q) + province.IsMoveAdjacent(q) + province.IsClose(q);
        queries += 3;
      }
      hits += province.IsIsland() + province.IsBorder();
      queries += 2;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(queries);
}
BENCHMARK(ProvinceQueries_Map);

// Baseline: the same adjacency questions answered by a hash set of (province, neighbour) pairs.
void ProvinceQueries_BaselineHashSet(benchmark::State& state) {
  if (!LoadTables()) {
    state.SkipWithError(CGameMapProvince::LoadError());
    return;
  }
  std::unordered_set<int64_t> pairs;
  for (int p = 1; p < PROVINCE_ROWS; ++p) {
    const CProvince& province = *CProvince::GetProvince(p);
    for (int i = 0; i < province.GetUsableNeighborCount(); ++i)
      pairs.insert(static_cast<int64_t>(p) << 32 |
                   static_cast<uint32_t>(province.GetNeighborRecord(i).neighbor));
  }
  int64_t queries = 0;
  for (auto _ : state) {
    int hits = 0;
    for (int p = 1; p < PROVINCE_ROWS; ++p)
      for (int q = p - 8; q <= p + 8; ++q) {
        hits += pairs.count(static_cast<int64_t>(p) << 32 | static_cast<uint32_t>(q)) != 0;
        ++queries;
      }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(queries);
}
BENCHMARK(ProvinceQueries_BaselineHashSet);

}  // namespace
