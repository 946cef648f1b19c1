#pragma once
// Owner areas: connected groups of land provinces of one controller, of ocean provinces of one
// sea region, or of lake provinces, with their neighbouring areas and their best port.
#include <cstdint>

#include "core/Date.h"
#include "core/List.h"

class CProvince;
class CVXCountry;
class CConvoy;
class CVXOwnerArea;
class CVXLandArea;
class CVXSeaArea;
class CVXLakeArea;

// One neighbour of an area: the number of (province, usable neighbour record) pairs by which the
// two touch. It exists while the count is above 0.
struct CVXNeighborArea {
  CVXOwnerArea* area;
  int32_t count;
};

class CVXNeighborAreaList : public CList<CVXNeighborArea*> {
 public:
  ~CVXNeighborAreaList() override;
  Iterator Find(CVXOwnerArea& area) const;
  using CList<CVXNeighborArea*>::Find;
  // Deletes every entry and frees the nodes.
  void DeleteAll();
};

class CVXOwnerArea {
 public:
  enum Kind : uint32_t { LAND = 0, LAKE = 1, SEA = 2 };

  explicit CVXOwnerArea(Kind kind) : _Kind(kind) { ++_LiveCount; }
  // Virtual here (the areas of every kind are deleted through this class).
  virtual ~CVXOwnerArea();
  // Areas of every kind in existence: with none, no province names one.
  static int LiveCount() { return _LiveCount; }
  CVXOwnerArea(const CVXOwnerArea&) = delete;
  CVXOwnerArea& operator=(const CVXOwnerArea&) = delete;

  virtual CVXLandArea* GetLandArea() { return nullptr; }
  virtual CVXSeaArea* GetSeaArea() { return nullptr; }
  virtual CVXLakeArea* GetLakeArea() { return nullptr; }
  virtual void AddProvince(CProvince& province);
  virtual bool RemoveProvince(CProvince& province);

  static void InitAllOwnerAreas();
  static void CleanupAllOwnerAreas();

  void BuildArea(CProvince& province);
  void BuildNeighborList();
  void ModifyNeighborCount(CVXOwnerArea& other, int delta);
  void Cleanup();
  void CalculateBestPort();
  CVXCountry* GetOwner() const;
  bool IsAdjacent(CVXCountry* country) const;
  // A neighbour area's owner is at war with the owner. Kept (see _WarZone).
  bool IsWarZone() const;
  // The same, read afresh.
  bool FindWarZone() const;
  static CVXOwnerArea* GetAdjacentArea(CProvince& province, CVXCountry& country);
  // The cheapest chain of land areas after start up to goal (map/AreaPath.cpp).
  static bool FindBestPath(CVXOwnerArea& start, CVXOwnerArea& goal, class CAreaCostCallback& cost,
                           CList<CVXOwnerArea*>& path);
  int GetClosestPort(CVXCountry* country, int provinceId) const;
  void ClearAllVisited();

  Kind GetKind() const { return _Kind; }
  int GetPortProvince() const { return _PortProvince; }
  CList<CProvince*>& GetProvinces() { return _Provinces; }
  const CList<CProvince*>& GetProvinces() const { return _Provinces; }
  CVXNeighborAreaList& GetNeighbors() { return _Neighbors; }
  const CVXNeighborAreaList& GetNeighbors() const { return _Neighbors; }
  // The count of the neighbour entry for the area, 0 without one.
  int GetNeighborCount(const CVXOwnerArea& other) const;
  CList<CConvoy*>& GetConvoys() { return _Convoys[0]; }
  // The convoys that end in the area.
  CList<CConvoy*>& GetEndingConvoys() { return _Convoys[1]; }

  uint8_t _Visited = 0;
  // The marks of the latest CAreaReach that met the area (map/AreaPath.cpp): valid while the
  // stamp is that reach's.
  uint64_t _ReachStamp = 0;
  uint8_t _ReachState = 0;

  static CList<CVXSeaArea*> _SeaList;
  static CList<CVXLakeArea*> _LakeList;

 protected:
  CList<CConvoy*> _Convoys[2];
  CList<CProvince*> _Provinces;
  CVXNeighborAreaList _Neighbors;
  Kind _Kind;
  int32_t _PortProvince = 0;

 private:
  static int _LiveCount;
  // IsWarZone's last answer and the stamps it was found at (controllers, at-war flags, areas
  // deleted, areas' provinces and neighbours changed): asked of the same areas many times a
  // day, while nothing it reads moves.
  mutable uint64_t _WarZoneStamps[4] = {};
  mutable bool _WarZone = false;
};

class CVXLandArea : public CVXOwnerArea {
 public:
  CVXLandArea() : CVXOwnerArea(LAND) {}
  CVXLandArea* GetLandArea() override { return this; }

  bool HasCapital() const;
  bool IsLandlocked() const;
  CProvince* GetBiggestPort() const;
  bool CanBuildArmy() const;
  bool CanBuildFleet() const;
  void CalcSeaZones(CList<CProvince*>* list) const;
  float GetFriendlySupplyNeed();
  static CVXLandArea* GetClosestArea(CVXCountry& country, CProvince& province);

  // What the computer player's garrison keeps: the divisions the area should hold, that need
  // less the divisions present (below 0 a surplus), and the divisions it counted.
  int32_t _GarrisonNeed = 0;
  int32_t _GarrisonLack = 0;
  int32_t _GarrisonDivisions = 0;

  // Upkeep after a change of controller (map/OwnerAreaUpkeep.cpp).
  static void NotifyOwnerChanged(CProvince& province, CVXCountry* newController,
                                 CVXCountry* oldController);
  void TrySplit(CProvince& lost, CVXCountry& country);
  void Spread(CVXLandArea& target, CProvince& province, CVXCountry& country);
  void Join(CVXLandArea& other);

 private:
  float _SupplyNeed = 0.0f;
  CDate _SupplyDate{};
};

class CVXSeaArea : public CVXOwnerArea {
 public:
  CVXSeaArea() : CVXOwnerArea(SEA) {}
  CVXSeaArea* GetSeaArea() override { return this; }
};

class CVXLakeArea : public CVXOwnerArea {
 public:
  CVXLakeArea() : CVXOwnerArea(LAKE) {}
  CVXLakeArea* GetLakeArea() override { return this; }
};
