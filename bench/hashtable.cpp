// The id registry's hash table beside std::unordered_map on one workload: objects of a running
// game keyed by id (units and the like under two creator numbers, a few leaders), added, looked
// up in a shuffled order with as many misses as hits, and removed.
#include "core/HashTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "core/VXID.h"

namespace {

constexpr uint32_t kBuckets = 8191;

struct Item {
  CVXID id;
  const CVXID& GetID() const { return id; }
};

// The registry's own bucket formula, so both containers spread the ids alike.
struct IdHash {
  size_t operator()(const CVXID& id) const {
    return (static_cast<uint32_t>(id.type) << 16) + id.number;
  }
};

using Table = CHashTable<CVXID, Item>;
using Map = std::unordered_map<CVXID, Item*, IdHash>;

struct Workload {
  std::vector<Item> items;
  std::vector<CVXID> probes;  // every id once and as many ids that are not there, shuffled

  explicit Workload(int count) {
    std::mt19937 random(4711);
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
      const int type = i % 50 == 0 ? int{ID_LEADER} : ID_CREATOR_BASE + i % 2;
      items.push_back(Item{CVXID(static_cast<uint16_t>(type), static_cast<uint32_t>(i + 1))});
    }
    for (const Item& item : items) {
      probes.push_back(item.id);
      probes.push_back(CVXID(static_cast<uint16_t>(ID_CREATOR_BASE + 2), item.id.number));
    }
    std::shuffle(probes.begin(), probes.end(), random);
  }
};

Workload& GetWorkload(int count) {
  static std::unordered_map<int, Workload> workloads;
  return workloads.try_emplace(count, count).first->second;
}

void FillTable(Table& table, Workload& work) {
  for (Item& item : work.items) table.Add(&item);
}

void FillMap(Map& map, Workload& work) {
  for (Item& item : work.items) map.emplace(item.id, &item);
}

void Add_CHashTable(benchmark::State& state) {
  Workload& work = GetWorkload(static_cast<int>(state.range(0)));
  Table table(kBuckets);
  for (auto _ : state) {
    FillTable(table, work);
    table.Clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Add_BaselineUnorderedMap(benchmark::State& state) {
  Workload& work = GetWorkload(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Map map;
    FillMap(map, work);
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Find_CHashTable(benchmark::State& state) {
  Workload& work = GetWorkload(static_cast<int>(state.range(0)));
  Table table(kBuckets);
  FillTable(table, work);
  for (auto _ : state) {
    for (const CVXID& id : work.probes) benchmark::DoNotOptimize(table.Find(id));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(work.probes.size()));
}

void Find_BaselineUnorderedMap(benchmark::State& state) {
  Workload& work = GetWorkload(static_cast<int>(state.range(0)));
  Map map;
  FillMap(map, work);
  for (auto _ : state) {
    for (const CVXID& id : work.probes) {
      auto found = map.find(id);
      benchmark::DoNotOptimize(found == map.end() ? nullptr : found->second);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(work.probes.size()));
}

void AddRemove_CHashTable(benchmark::State& state) {
  Workload& work = GetWorkload(static_cast<int>(state.range(0)));
  Table table(kBuckets);
  for (auto _ : state) {
    FillTable(table, work);
    for (const Item& item : work.items) table.Remove(item.id);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void AddRemove_BaselineUnorderedMap(benchmark::State& state) {
  Workload& work = GetWorkload(static_cast<int>(state.range(0)));
  Map map;
  for (auto _ : state) {
    FillMap(map, work);
    for (const Item& item : work.items) map.erase(item.id);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// From a small game to the tens of thousands of objects of a long one.
#define SIZES ->Arg(1000)->Arg(10000)->Arg(50000)

BENCHMARK(Add_CHashTable) SIZES;
BENCHMARK(Add_BaselineUnorderedMap) SIZES;
BENCHMARK(Find_CHashTable) SIZES;
BENCHMARK(Find_BaselineUnorderedMap) SIZES;
BENCHMARK(AddRemove_CHashTable) SIZES;
BENCHMARK(AddRemove_BaselineUnorderedMap) SIZES;

}  // namespace
