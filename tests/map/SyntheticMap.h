#pragma once
// A small synthetic world for the province-id map tests: an ocean, a grid of eight land
// provinces with wavy borders, a lake inside them and an island across the seam at x = 0.
#include <algorithm>
#include <map>
#include <vector>

#include "map/GameMapCodec.h"
#include "map/GameMapCreate.h"
#include "map/ProvinceFacts.h"
#include "map/ScanLineIds.h"

namespace synthetic {

constexpr int kWidth = 29952, kHeight = 11520;
constexpr int kOcean = 1, kLake = 50, kIsland = 60;

inline bool InGrid(int x, int y) { return x >= 1000 && x < 5000 && y >= 1000 && y < 3000; }

// The province of a world pixel.
inline int IdAt(int x, int y) {
  if (x >= 2300 && x < 2500 && y >= 1800 && y < 1950) return kLake;
  if (InGrid(x, y)) {
    const int xx = std::clamp(x - 1000 + (y / 7) % 13, 0, 3999);
    const int yy = std::clamp(y - 1000 + (x / 5) % 9, 0, 1999);
    return 10 + xx / 1000 + 4 * (yy / 1000);
  }
  if (y >= 5000 && y < 5600 && (x >= 29800 || x < 200)) return kIsland;
  return kOcean;
}

inline bool IsLand(int id) { return id != kOcean && id != kLake && id != 0; }

// Style-0 border where the right or lower neighbour is another land province.
inline uint8_t BorderAt(int x, int y) {
  const int id = IdAt(x, y);
  if (!IsLand(id)) return 0;
  const int right = IdAt((x + 1) % kWidth, y);
  const int below = y + 1 < kHeight ? IdAt(x, y + 1) : id;
  return (IsLand(right) && right != id) || (IsLand(below) && below != id) ? 1 : 0;
}

// Raw light byte (0 bright .. 255 dark): flat sea, a slope over the land.
inline uint8_t RawLightAt(int x, int y) {
  if (!IsLand(IdAt(x, y))) return 128;
  return static_cast<uint8_t>(40 + ((x * 3 + y * 2) / 16) % 160);
}

class Facts : public CProvinceFacts {
 public:
  Facts() {
    for (int id = 10; id < 18; ++id) {
      const int col = (id - 10) % 4, row = (id - 10) / 4;
      std::vector<int>& n = neighbours[id];
      if (col > 0) n.push_back(id - 1);
      if (col < 3) n.push_back(id + 1);
      n.push_back(row == 0 ? id + 4 : id - 4);
      n.push_back(kOcean);
      if (id == 11 || id == 15) n.push_back(kLake);
    }
    neighbours[kLake] = {11, 15};
    controller = {{10, 1}, {11, 1}, {12, 2}, {13, 2}, {14, 1}, {15, 3}, {16, 2}, {17, 2}, {60, 4}};
  }
  int Terrain(int id) const override {
    return id == kOcean ? VXTerrain::kOcean : id == kLake ? VXTerrain::kRiver : 0;
  }
  int NeighbourCount(int id) const override {
    auto it = neighbours.find(id);
    return it == neighbours.end() ? 0 : static_cast<int>(it->second.size());
  }
  int Neighbour(int id, int index) const override { return neighbours.at(id).at(index); }
  int UsableNeighbourCount(int id) const override {
    auto it = neighbours.find(id);
    if (it == neighbours.end()) return 0;
    int usable = 0;
    while (usable < int(it->second.size()) && Terrain(it->second[usable]) != VXTerrain::kRiver)
      ++usable;
    return usable;
  }
  int Light(int id) const override { return id % 32; }
  int Texture(int id) const override { return id % 64; }
  bool IsViewable(int id) const override { return id != 13; }
  bool IsOffMap(int) const override { return false; }
  bool SameController(int a, int b) const override {
    auto ia = controller.find(a), ib = controller.find(b);
    return ia != controller.end() && ib != controller.end() && ia->second == ib->second;
  }

  std::map<int, std::vector<int>> neighbours;
  std::map<int, int> controller;
};

// The scan-line map of the world, through the tool's own writer.
inline std::vector<uint8_t> IdTable() {
  std::vector<CGameMapCreate::Span> spans;
  for (int y = 0; y < kHeight; ++y) {
    int previous = -1;
    const bool plain = y < 1000 || (y >= 3000 && y < 5000) || y >= 5600;
    for (int x = 0; x < kWidth; ++x) {
      // Nothing but ocean lies between x = 5000 and the island, nor on the plain lines.
      if (plain || (x >= 5000 && x < 29800)) {
        if (previous != kOcean) {
          CGameMapCreate::Span s;
          s.x = static_cast<uint16_t>(x);
          s.y = static_cast<uint16_t>(y);
          s.id = kOcean;
          spans.push_back(s);
          previous = kOcean;
        }
        x = plain ? kWidth : 29799;
        continue;
      }
      const int id = IdAt(x, y);
      if (id != previous) {
        CGameMapCreate::Span s;
        s.x = static_cast<uint16_t>(x);
        s.y = static_cast<uint16_t>(y);
        s.id = static_cast<uint16_t>(id);
        spans.push_back(s);
        previous = id;
      }
    }
  }
  std::vector<uint8_t> bytes;
  std::string error;
  CGameMapCreate::WriteIdTable(spans, bytes, error);
  return bytes;
}

// Level samples: the raw light at each sample's top-left world pixel.
class Light : public CGameMapCodec::LightSource {
 public:
  explicit Light(int s) : _s(s) {}
  void Row(int y, uint8_t* out) override {
    const int wy = y * _s;
    if (wy < 1000 || (wy >= 3000 && wy < 5000) || wy >= 5600) {
      std::fill(out, out + kWidth / _s, uint8_t(128));
      return;
    }
    for (int x = 0; x < kWidth / _s; ++x) out[x] = RawLightAt(x * _s, y * _s);
  }

 private:
  int _s;
};

class Borders : public CGameMapCodec::BorderSource {
 public:
  uint8_t Border(int x, int y) override { return BorderAt(x, y); }
  void Row(int x, int y, int step, int count, uint8_t* out) override {
    if (y < 1000 || (y >= 3000 && y < 5000) || y >= 5600 || (x >= 5000 && x < 29800))
      std::fill(out, out + count, uint8_t(0));
    else
      CGameMapCodec::BorderSource::Row(x, y, step, count, out);
  }
};

}  // namespace synthetic
