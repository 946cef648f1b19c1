// The province-id maps: GetId lookups on the generated world's level 0, in random and in
// scan-line order, beside a lookup in a plain array of the world's cells; and the encode time of
// each level beside a memcpy of the level's light samples.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Random.h"
#include "map/GameMapCodec.h"
#include "map/ProvinceFacts.h"
#include "map/ScanLineIds.h"
#include "tools/datagen/MapPictures.h"
#include "tools/datagen/World.h"

namespace {

// Adapts the generated world's light rows to the encoder's row-by-row interface. It keeps only a
// reference to the world, so the world must outlive it; Encode passes the static one.
class Light : public CGameMapCodec::LightSource {
 public:
  Light(const datagen::World& w, int s) : _w(w), _s(s) {}
  void Row(int y, uint8_t* out) override { datagen::LightRow(_w, _s, y, out); }

 private:
  const datagen::World& _w;
  int _s;
};

// The table is generated and parsed on the first call and shared afterwards, so a benchmark that
// calls this before its loop keeps that cost out of its timing.
CScanLineIds& Ids() {
  static CScanLineIds ids;
  if (!ids.IsLoaded()) {
    const std::vector<uint8_t> table = datagen::IdTable(datagen::GeneratedWorld());
    ids.Parse(table.data(), table.size(), "map\\id.tbl");
  }
  return ids;
}

std::vector<uint8_t> Encode(int level) {
  const datagen::World& world = datagen::GeneratedWorld();
  const auto facts = datagen::WorldProvinceFacts(world);
  // The scale is a power of two: level 0 samples at 1, level 3 at 8. CompressLevel below must be
  // given the same scale.
  Light light(world, 1 << level);
  std::vector<uint8_t> file;
  std::string error;
  CGameMapCodec::CompressLevel(Ids(), *facts, light, nullptr, 1 << level, file, error);
  return file;
}

CGameMapCodec& LevelZero() {
  static CGameMapCodec codec;
  // The loaded levels belong to the codec class, not to this object, so the check and SetLevel are
  // static calls and level 0 is encoded just once for both GetId benchmarks.
  if (!CGameMapCodec::IsLevelLoaded(0)) {
    std::string error;
    CGameMapCodec::SetLevel(0, Encode(0), "map\\lightmap1.tbl", error);
  }
  return codec;
}

std::vector<std::pair<int, int>> RandomPoints() {
  // The fixed seed gives each lookup benchmark the same points, so their times compare like with
  // like.
  CRandom random(7);
  std::vector<std::pair<int, int>> points(65536);
  for (auto& [x, y] : points) {
    x = (random.Next() * 32768 + random.Next()) % 29952;
    y = 1 + (random.Next() * 32768 + random.Next()) % 11519;
  }
  return points;
}

void GetId_CodecRandom(benchmark::State& state) {
  CGameMapCodec& codec = LevelZero();
  const auto points = RandomPoints();
  size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index because the point count is a power of two: lookup 65536 reads point
    // 0 again.
    const auto& [x, y] = points[i++ & 65535];
    benchmark::DoNotOptimize(codec.GetId(x, y, 0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetId_CodecRandom);

void GetId_CodecScanLine(benchmark::State& state) {
  CGameMapCodec& codec = LevelZero();
  int x = 0, y = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.GetId(x, y, 0));
    if (++x == 29952) {
      x = 0;
      // Rows run from 1 to 11519 and then start over: 11518 gives 11519, and 11519 gives 1.
      y = y % 11519 + 1;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetId_CodecScanLine);

// Baseline: the same random points looked up in a flat array of the world's cells.
void GetId_BaselineCellArray(benchmark::State& state) {
  const datagen::World& world = datagen::GeneratedWorld();
  std::vector<uint16_t> cells(size_t(datagen::World::kCellsX) * datagen::World::kCellsY);
  for (int cy = 0; cy < datagen::World::kCellsY; ++cy)
    for (int cx = 0; cx < datagen::World::kCellsX; ++cx)
      cells[size_t(cy) * datagen::World::kCellsX + cx] = world.CellId(cx, cy);
  const auto points = RandomPoints();
  size_t i = 0;
  for (auto _ : state) {
    const auto& [x, y] = points[i++ & 65535];
    // A cell is 8 x 8 map pixels, so point (100, 50) reads column 12 of row 6.
    benchmark::DoNotOptimize(cells[size_t(y >> 3) * datagen::World::kCellsX + (x >> 3)]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetId_BaselineCellArray);

// The scan-line map's own lookup at the same random points, beside the cell array too.
void GetId_ScanLineMapRandom(benchmark::State& state) {
  CScanLineIds& ids = Ids();
  const auto points = RandomPoints();
  size_t i = 0;
  for (auto _ : state) {
    const auto& [x, y] = points[i++ & 65535];
    benchmark::DoNotOptimize(ids.GetId(x, y));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetId_ScanLineMapRandom);

void EncodeLevel_Codec(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  // Both are built before the loop, since with a single iteration their one-off cost would
  // otherwise count as encoding time.
  Ids();
  datagen::GeneratedWorld();
  for (auto _ : state) benchmark::DoNotOptimize(Encode(level).size());
}
BENCHMARK(EncodeLevel_Codec)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// Baseline: copying the level's light samples once.
void EncodeLevel_BaselineMemcpy(benchmark::State& state) {
  // Both sides halve with each level: 29952 x 11520 bytes at level 0, 3744 x 1440 at level 3.
  const size_t bytes = size_t(29952 >> state.range(0)) * (11520 >> state.range(0));
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(EncodeLevel_BaselineMemcpy)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
