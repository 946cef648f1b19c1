// Routes and weather on the generated world: province route queries per second (land and sea,
// short and long) beside a textbook A* over std::priority_queue on the same graph and costs; the
// rebuild of the sea distance table; weather steps per second beside a copy of every province's
// weather.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <queue>
#include <vector>

#include "core/File.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/Path.h"
#include "map/Province.h"
#include "map/Terrain.h"
#include "map/Weather.h"

namespace {

struct Pair {
  int from;
  int to;
};

// The four lists stay empty when loading fails, so the benchmarks test loaded before they use a
// pair.
struct World {
  bool loaded = false;
  std::vector<Pair> landShort, landLong, seaShort, seaLong;
};

// Dereferences the result unchecked: the id must be one that has a province.
CProvince& P(int id) { return *CProvince::GetProvince(id); }

// Loads the map and draws the route pairs on the first call; later calls return the same world. A
// failed load is not tried again, because done is set before the work.
World& Load() {
  static World world;
  static bool done = false;
  if (done) return world;
  done = true;
  SetDataPath();
  CTerrain::Init();
  CGameMapProvince::AllocateProvinces();
  // The && keeps InitProvinces from running when the bounding boxes could not be read.
  world.loaded = CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl") &&
                 CGameMapProvince::InitProvinces() == 1;
  if (!world.loaded) return world;
  std::vector<int> land, sea;
  for (int id = 1; id < PROVINCE_ROWS; ++id) {
    // Provinces with area 0 are left out of both lists, and so are lakes and any other non-ocean
    // province that is not land.
    if (P(id).GetArea() == 0) continue;
    if (P(id).GetTerrain() == TERRAIN_OCEAN)
      sea.push_back(id);
    else if (P(id).IsLand() && P(id).GetArea() != AREA_LAKE)
      land.push_back(id);
  }
  // The seed is fixed so that the same pairs are drawn on each run over the same map.
  CRandom random(99);
  auto fill = [&](const std::vector<int>& ids, std::vector<Pair>& shorter,
                  std::vector<Pair>& longer) {
    // Draws random pairs until both lists hold 64, so ids must offer pairs at both distances. A
    // distance of 12 goes to shorter and 75 to longer; 35 falls in the gap from 20 to 60 and is
    // dropped, as is a pair whose list is already full.
    while (shorter.size() < 64 || longer.size() < 64) {
      const int a = ids[random.Next() % ids.size()], b = ids[random.Next() % ids.size()];
      if (a == b) continue;
      const float d = CVXCountry::GetDistance(a, b);
      if (d < 20.0f && shorter.size() < 64)
        shorter.push_back({a, b});
      else if (d >= 60.0f && longer.size() < 64)
        longer.push_back({a, b});
    }
  };
  // fill takes a remainder by ids.size(), so neither list may be empty.
  if (!land.empty() && !sea.empty()) {
    fill(land, world.landShort, world.landLong);
    fill(sea, world.seaShort, world.seaLong);
  }
  return world;
}

// The same graph, steps and costs as a base search without unit, searched the textbook way: a
// closed set, a priority queue with duplicate entries, no stale keys.
int TextbookAStar(int from, int to) {
  // The arrays are static so that a query pays for resetting them but not for allocating them.
  // previous needs no reset: the walk back reads it only for provinces this search has reached.
  static std::vector<float> g(MAP_PROVINCE_SLOTS);
  static std::vector<int> previous(MAP_PROVINCE_SLOTS);
  static std::vector<char> closed(MAP_PROVINCE_SLOTS);
  std::fill(g.begin(), g.end(), INFINITY);
  std::fill(closed.begin(), closed.end(), 0);
  using Item = std::pair<float, int>;
  // std::greater turns the queue into a min-heap: the lowest estimated total comes out first, and
  // equal totals come out by lower id.
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  // The estimate is the distance to the goal times a weight chosen by the province being
  // estimated, water or land, not by the goal.
  auto h = [&](int id) {
    return CVXCountry::GetDistance(id, to) *
           (P(id).IsWater() ? NAVALPATH_PROV_WEIGHT : LANDPATH_PROV_WEIGHT);
  };
  g[from] = 0.0f;
  previous[from] = 0;
  open.push({h(from), from});
  while (!open.empty()) {
    const int id = open.top().second;
    open.pop();
    // An improved province is pushed again while its older entry stays queued. The cheaper entry
    // comes out first and closes it; the older one is dropped here.
    if (closed[id]) continue;
    closed[id] = 1;
    if (id == to) break;
    const CProvince& c = P(id);
    for (int i = 0; i < c.GetUsableNeighborCount(); ++i) {
      const Adjacent& link = c.GetNeighborRecord(i);
      const int n = link.neighbor;
      // The range tests come first, so a neighbor number outside the table is never used as an
      // index into closed or passed to P.
      if (n <= 0 || n >= PROVINCE_ROWS || closed[n] || P(n).IsOffMap()) continue;
      float cost = static_cast<float>(CTerrain::TerrainMoveCost[P(n).GetTerrain()]);
      // The step is priced by the terrain being entered. A terrain cost of practically zero counts
      // as 1, and the crossing is added after that: such terrain across a river costs 1.5, across
      // a sea or canal link 1.75.
      if (cost <= 0.00001f) cost = 1.0f;
      if (link.crossing == CROSSING_RIVER)
        cost += 0.5f;
      else if (link.crossing == CROSSING_SEA || link.crossing == CROSSING_CANAL)
        cost += 0.75f;
      // Only a strictly cheaper route replaces the known one, so among equal routes the first
      // found stays.
      if (g[id] + cost < g[n]) {
        g[n] = g[id] + cost;
        previous[n] = id;
        open.push({g[n] + h(n), n});
      }
    }
  }
  int length = 0;
  // Counts the steps by walking back from the goal: a route 5, 8, 9 goes 9 to 8 to 5 and gives 2.
  // If the goal was never closed, or is the start, the result is 0.
  for (int id = to; closed[to] && id != from; id = previous[id]) ++length;
  return length;
}

const std::vector<Pair>& Pairs(World& w, int which) {
  switch (which) {
    case 0: return w.landShort;
    case 1: return w.landLong;
    case 2: return w.seaShort;
    default: return w.seaLong;
  }
}

// Same order as the cases in Pairs, since the benchmark argument indexes both.
const char* const kLabels[] = {"land short", "land long", "sea short", "sea long"};

void ProvincePath_Search(benchmark::State& state) {
  World& w = Load();
  if (!w.loaded) return state.SkipWithError(CGameMapProvince::LoadError());
  const std::vector<Pair>& pairs = Pairs(w, static_cast<int>(state.range(0)));
  size_t i = 0;
  CVXPath path;
  for (auto _ : state) {
    // Goes round the list of pairs, one query per iteration, so the time is an average over the
    // mix and not that of a single route.
    const Pair& p = pairs[i++ % pairs.size()];
    benchmark::DoNotOptimize(path.Find(nullptr, P(p.from), P(p.to)));
  }
  state.SetLabel(kLabels[state.range(0)]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ProvincePath_Search)->DenseRange(0, 3);

void ProvincePath_BaselineTextbookAStar(benchmark::State& state) {
  World& w = Load();
  if (!w.loaded) return state.SkipWithError(CGameMapProvince::LoadError());
  const std::vector<Pair>& pairs = Pairs(w, static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    const Pair& p = pairs[i++ % pairs.size()];
    benchmark::DoNotOptimize(TextbookAStar(p.from, p.to));
  }
  state.SetLabel(kLabels[state.range(0)]);
  state.SetItemsProcessed(state.iterations());
}
// Takes the same arguments as ProvincePath_Search, so each row has a counterpart over the same
// pairs.
BENCHMARK(ProvincePath_BaselineTextbookAStar)->DenseRange(0, 3);

// The rebuild, in a scratch folder holding copies of the tables (the data folder stays as it is).
void NavalDistances_Rebuild(benchmark::State& state) {
  World& w = Load();
  if (!w.loaded) return state.SkipWithError(CGameMapProvince::LoadError());
  namespace fs = std::filesystem;
  const fs::path data = fs::current_path();
  const fs::path scratch = fs::temp_directory_path() / ("navalbench-" + std::to_string(::getpid()));
  fs::create_directories(scratch / "map");
  // From here relative paths resolve inside the scratch folder. The old folder must be restored
  // after the loop, before the scratch folder is removed and before later benchmarks run.
  fs::current_path(scratch);
  for (auto _ : state) {
    std::error_code ignored;
    // Each pass starts without the table file. The error_code overload keeps a failed removal from
    // throwing.
    fs::remove(scratch / "map" / "navaldist.tbl", ignored);
    benchmark::DoNotOptimize(CProvince::CalcNavalDistances());
  }
  fs::current_path(data);
  fs::remove_all(scratch);
  state.counters["naval_indexes"] = CProvince::_nNavalCount;
}
// The count is fixed at three passes instead of being left to the library to choose.
BENCHMARK(NavalDistances_Rebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline of the rebuild: the table's bytes copied once.
void NavalDistances_BaselineMemcpy(benchmark::State& state) {
  // The cast comes before the multiplication, so the product is worked out in size_t and not in
  // int.
  std::vector<float> from(static_cast<size_t>(NAVAL_INDEXES) * NAVAL_INDEXES, 1.0f),
      to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(float));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(NavalDistances_BaselineMemcpy)->Unit(benchmark::kMillisecond);

void Weather_Step(benchmark::State& state) {
  World& w = Load();
  if (!w.loaded) return state.SkipWithError(CGameMapProvince::LoadError());
  // The identity tables are set up only if nothing has done so yet.
  if (CVXDynamicObject::_pHashTable == nullptr) CIdentity::TotalInit(NOID, 0);
  CRandom seeds(5);
  for (auto _ : state) CWeather::Update(seeds.Next());
  // Read before Cleanup, so the counter shows the fronts present after the last step.
  state.counters["fronts"] = CWeather::patterns.GetSize();
  state.SetItemsProcessed(state.iterations());
  CWeather::Cleanup();
}
BENCHMARK(Weather_Step);

// Baseline: every province's weather read into a std::vector.
void Weather_BaselineCopy(benchmark::State& state) {
  World& w = Load();
  if (!w.loaded) return state.SkipWithError(CGameMapProvince::LoadError());
  std::vector<int> weather(PROVINCE_ROWS);
  for (auto _ : state) {
    // One iteration reads the whole table, row 0 included, and counts as one item, just as one
    // weather step does.
    for (int id = 0; id < PROVINCE_ROWS; ++id) weather[id] = P(id).GetWeather();
    benchmark::DoNotOptimize(weather.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Weather_BaselineCopy);

}  // namespace
