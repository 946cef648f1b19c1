#pragma once
// What the province-id maps need to know of provinces: terrain, neighbour lists, and the few
// drawing facts of the decoder. The game answers from its provinces, the tools from their world.
namespace VXTerrain {
constexpr int kOcean = 8;  // sea zones
constexpr int kRiver = 9;  // rivers and lakes
}  // namespace VXTerrain

class CProvinceFacts {
 public:
  virtual ~CProvinceFacts() = default;

  // Terrain code of a province slot 0..2611.
  virtual int Terrain(int id) const = 0;
  // The neighbour list in file order, and how many of its leading entries are usable (those
  // before the first river or lake neighbour).
  virtual int NeighbourCount(int id) const = 0;
  virtual int Neighbour(int id, int index) const = 0;
  virtual int UsableNeighbourCount(int id) const = 0;

  // Drawing facts: province light 0..31, texture 0..63, viewable, off the map, and whether two
  // provinces have the same controller.
  virtual int Light(int id) const = 0;
  virtual int Texture(int id) const = 0;
  virtual bool IsViewable(int id) const = 0;
  virtual bool IsOffMap(int id) const = 0;
  virtual bool SameController(int a, int b) const = 0;

  bool IsWater(int id) const {
    const int terrain = Terrain(id);
    return terrain == VXTerrain::kOcean || terrain == VXTerrain::kRiver;
  }
};
