#pragma once
// Province facts read from the data folder: terrain from "db\province.csv" (names matched
// against "map\terrain types.csv") and neighbour lists from "map\adjacent.tbl".
#include <string>
#include <vector>

#include "map/ProvinceFacts.h"

class CDataFolderFacts : public CProvinceFacts {
 public:
  // False with error filled when a file is missing or malformed.
  bool Load(std::string& error);

  int Terrain(int id) const override;
  int NeighbourCount(int id) const override;
  int Neighbour(int id, int index) const override;
  int UsableNeighbourCount(int id) const override;
  int Light(int) const override { return 15; }
  int Texture(int) const override { return 0; }
  bool IsViewable(int) const override { return true; }
  bool IsOffMap(int) const override { return false; }
  bool SameController(int, int) const override { return true; }

 private:
  static constexpr int kSlots = 2612;
  std::vector<int> _terrain = std::vector<int>(kSlots, VXTerrain::kOcean);
  std::vector<std::vector<int>> _neighbours = std::vector<std::vector<int>>(kSlots);
};
