// The sprites' picture cache: finding N shared picture names in CSprite::_ImageDB (511 buckets,
// case-less names) beside std::unordered_map keyed by the lower-cased name, and a sprite taking
// and releasing a shared picture through the cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/ImageNode.h"
#include "graphics/Sprite.h"

namespace {

// N picture names as the counters and symbols use them, entered in the cache with 1 x 1
// pictures (no files are read), and the names in a shuffled lookup order.
struct Workload {
  std::vector<std::string> names;
  std::vector<std::unique_ptr<CSprite>> holders;  // keep every picture shared and alive
  std::vector<int> order;

  explicit Workload(int count) {
    CSprite::ClearCache();
    for (int i = 0; i < count; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "gfx\\map\\units\\bmp\\Unit_%03d.bmp", i);
      names.emplace_back(name);
      auto* node = new CImageNode(1, 1, 8);
      node->SetDescriptor(name);
      CSprite::_ImageDB.Add(node);
      // The holder takes the cached picture (count 2); the table's own count is dropped again.
      holders.push_back(std::make_unique<CSprite>(name));
      node->RemoveReference();
    }
    std::mt19937 random(4711);
    for (int round = 0; round < 4; ++round)
      for (int i = 0; i < count; ++i) order.push_back(i);
    std::shuffle(order.begin(), order.end(), random);
  }
  ~Workload() {
    holders.clear();
    CSprite::ClearCache();
  }
};

std::string Lower(const std::string& name) {
  std::string key = name;
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

void CacheFind_ImageDB(benchmark::State& state) {
  Workload work(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int i : work.order) {
      CImageNode* found = CSprite::_ImageDB.Find(CImageDescriptor(work.names[i].c_str()));
      benchmark::DoNotOptimize(found);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(work.order.size()));
}

void CacheFind_BaselineUnorderedMap(benchmark::State& state) {
  Workload work(static_cast<int>(state.range(0)));
  std::unordered_map<std::string, CImageNode*> map;
  for (size_t i = 0; i < work.names.size(); ++i)
    map.emplace(Lower(work.names[i]), work.holders[i]->GetImage());
  for (auto _ : state) {
    for (int i : work.order) {
      auto it = map.find(Lower(work.names[i]));
      benchmark::DoNotOptimize(it);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(work.order.size()));
}

// A sprite made and deleted for a picture another sprite holds: lookup, count up, count down.
void CacheFind_SpriteTakeAndRelease(benchmark::State& state) {
  Workload work(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int i : work.order) {
      CSprite sprite(work.names[i].c_str());
      benchmark::DoNotOptimize(sprite.GetImage());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(work.order.size()));
}

}  // namespace

BENCHMARK(CacheFind_ImageDB)->Arg(16)->Arg(128)->Arg(1024);
BENCHMARK(CacheFind_BaselineUnorderedMap)->Arg(16)->Arg(128)->Arg(1024);
BENCHMARK(CacheFind_SpriteTakeAndRelease)->Arg(16)->Arg(128)->Arg(1024);
