#pragma once
// The world builders' shared parts: the cell grid, the random streams, value noise, and the
// small world's builder, whose steps (boxes, neighbours, points, names) every world reuses.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Random.h"
#include "tools/datagen/World.h"

namespace datagen {
namespace worldgen {

constexpr int W = World::kCellsX, H = World::kCellsY, S = World::kCellSize;
inline int CellIndex(int x, int y) { return y * W + x; }

// Draws from the project's generator; each purpose has its own stream.
class Stream {
 public:
  explicit Stream(uint32_t seed) : _random(seed) {}
  int Below(int n) {
    if (n <= 1) return 0;
    const uint32_t v =
        (static_cast<uint32_t>(_random.Next()) << 15) | static_cast<uint32_t>(_random.Next());
    return static_cast<int>(v % static_cast<uint32_t>(n));
  }
  int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }  // both ends included
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  CRandom _random;
};

// Lattice value noise from an integer hash: smooth, the same everywhere, no stream used.
inline uint32_t Hash(int x, int y, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               salt * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

inline int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

inline double Corner(int gx, int gy, uint32_t salt) {
  return (Hash(gx, gy, salt) & 0xFFFF) / 32767.5 - 1.0;
}

// In -1..1, interpolated between lattice points `period` cells apart.
inline double ValueNoise(int x, int y, int period, uint32_t salt) {
  const int gx = FloorDiv(x, period), gy = FloorDiv(y, period);
  double fx = static_cast<double>(x - gx * period) / period,
         fy = static_cast<double>(y - gy * period) / period;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const double top = Corner(gx, gy, salt) * (1 - fx) + Corner(gx + 1, gy, salt) * fx;
  const double bottom = Corner(gx, gy + 1, salt) * (1 - fx) + Corner(gx + 1, gy + 1, salt) * fx;
  return top * (1 - fy) + bottom * fy;
}

}  // namespace worldgen

// The text, colour and side of a country of the small world; false for the others.
bool SmallWorldCountry(int id, WorldCountry& into);

// Builds the small world step by step; every step reads its description and one stream.
class WorldBuilder {
 public:
  explicit WorldBuilder(World& world) : _w(world) {}
  void Build();

 protected:
  struct Seed {
    int id, x, y, territory, country;
  };

  // Land cells hold their territory + 1 (255: none), water 0.
  bool Land(int x, int y) const { return _land[worldgen::CellIndex(x, y)] != 0; }
  int TerritoryOf(int x, int y) const;
  bool Protected(int x, int y) const;
  void DrawLand();
  void PlaceLandSeeds();
  void AssignLand();
  void AssignWater();
  // Steps every world shares: boxes and cell counts, neighbours, points.
  void Measure();
  void Adjacency();
  void LandData();
  void SeaData();
  void Points();
  void Crossings();
  void Records();
  void Check();
  std::string NewName(worldgen::Stream& names);
  void Fail(const std::string& fault) {
    if (_w._fault.empty()) _w._fault = fault;
  }
  WorldProvince& P(int id) { return _w._provinces[id]; }
  // Shared edge length between two provinces (cells), from the adjacency step.
  int Shared(int a, int b) const {
    auto it = _shared.find({std::min(a, b), std::max(a, b)});
    return it == _shared.end() ? 0 : it->second;
  }

  World& _w;
  std::vector<uint8_t> _land;
  std::vector<Seed> _seeds;
  std::map<std::pair<int, int>, int> _shared;
  std::set<std::string> _names;
  std::set<int> _oceans;  // the open-ocean zones
};

}  // namespace datagen
