#pragma once
// Routes over the province graph: one A* search shared by every kind of route, the kinds that
// differ in where they may start, step, stop, what a step costs and how far the rest is, and
// the movement time of a unit along a route.
#include <cstddef>
#include <cstdint>

#include "core/Heap.h"
#include "core/List.h"
#include "map/MapTypes.h"

class CProvince;
class CVXUnit;
class CVXCountry;

// Weights of the distance estimate of land and of water provinces.
extern float LANDPATH_PROV_WEIGHT;
extern float NAVALPATH_PROV_WEIGHT;

// The open set: provinces by their estimated total cost, smallest first.
class CVXPathHeap : public CHeap<CProvince*> {
 public:
  explicit CVXPathHeap(int capacity) : CHeap<CProvince*>(capacity) {}
  bool HasPriority(CProvince* a, CProvince* b) override;
};

class CVXPath : public CList<CProvince&> {
 public:
  CVXPath() = default;
  ~CVXPath() override = default;

  virtual bool IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current, CProvince& next,
                             Adjacent& link);
  virtual bool IsValidArgument(CVXUnit* unit, CProvince& from, CProvince& to);
  // The base's answer, which asks nothing of a unit: two provinces of the map, apart.
  static bool AreValidEnds(const CProvince& from, const CProvince& to);
  virtual bool IsTargetReached(CVXUnit* unit, CProvince& target, CProvince& current);
  virtual float CalcCost(CVXUnit* unit, CProvince& current, CProvince& next, Adjacent& link);
  virtual float EstimateDistCost(CVXUnit* unit, CProvince& province, CProvince& target);
  virtual void NewHead(CProvince& province);

  bool Find(CVXUnit* unit, CProvince& from, CProvince& to);
  void Cleanup(CProvince& start);
  void CleanupProv(CProvince& province);
  void ConstructPath(CProvince& reached);

  int CalcAttrition(CVXUnit& unit);
  int CalcMovementTime(CVXUnit& unit, CProvince& from, CProvince& to, Adjacent& link);
  int CalcMovementTime(CVXUnit& unit, CProvince& from, CProvince& to);

  // The open set of every search (one search runs at a time).
  static CVXPathHeap _Heap;

 protected:
  // The sea-distance rebuild's search takes its step costs from here.
  friend class CSeaDistanceSearch;
  // The base step cost without the enemy surcharges, and the surcharges of a land unit.
  static float TerrainStepCost(CProvince& next, const Adjacent& link, float river);
  static float EnemySurcharge(CVXUnit* unit, CProvince& next);
};

class CVXLandPath : public CVXPath {
 public:
  bool IsValidTarget(CVXUnit*, CProvince&, CProvince&, CProvince&, Adjacent&) override;
  bool IsValidArgument(CVXUnit*, CProvince&, CProvince&) override;
  float CalcCost(CVXUnit*, CProvince&, CProvince&, Adjacent&) override;
  virtual bool HasAttritionProvinces(CVXCountry* country);
};

class CVXSafeLandPath : public CVXLandPath {
 public:
  bool IsValidTarget(CVXUnit*, CProvince&, CProvince&, CProvince&, Adjacent&) override;
};

class CVXReDepPath : public CVXPath {
 public:
  bool IsValidTarget(CVXUnit*, CProvince&, CProvince&, CProvince&, Adjacent&) override;
  bool IsValidArgument(CVXUnit*, CProvince&, CProvince&) override;
  float CalcCost(CVXUnit*, CProvince&, CProvince&, Adjacent&) override;
};

class CVXAirPath : public CVXPath {
 public:
  bool IsValidTarget(CVXUnit*, CProvince&, CProvince&, CProvince&, Adjacent&) override;
  bool IsValidArgument(CVXUnit*, CProvince&, CProvince&) override;
  float CalcCost(CVXUnit*, CProvince&, CProvince&, Adjacent&) override;
  float EstimateDistCost(CVXUnit*, CProvince&, CProvince&) override;
};

class CVXSeaPath : public CVXPath {
 public:
  bool IsValidTarget(CVXUnit*, CProvince&, CProvince&, CProvince&, Adjacent&) override;
  bool IsValidArgument(CVXUnit*, CProvince&, CProvince&) override;
  float CalcCost(CVXUnit*, CProvince&, CProvince&, Adjacent&) override;
};

class CVXNavalPath : public CVXPath {
 public:
  bool IsValidTarget(CVXUnit*, CProvince&, CProvince&, CProvince&, Adjacent&) override;
  bool IsValidArgument(CVXUnit*, CProvince&, CProvince&) override;
  float CalcCost(CVXUnit*, CProvince&, CProvince&, Adjacent&) override;
};

class CVXSafeNavalPath : public CVXNavalPath {
 public:
  bool IsValidTarget(CVXUnit*, CProvince&, CProvince&, CProvince&, Adjacent&) override;
};

class CVXNavalAttackPath : public CVXPath {
 public:
  bool IsValidTarget(CVXUnit*, CProvince&, CProvince&, CProvince&, Adjacent&) override;
  bool IsValidArgument(CVXUnit*, CProvince&, CProvince&) override;
  float CalcCost(CVXUnit*, CProvince&, CProvince&, Adjacent&) override;
};

class CVXTransportPath : public CVXPath {
 public:
  bool IsValidTarget(CVXUnit*, CProvince&, CProvince&, CProvince&, Adjacent&) override;
  bool IsValidArgument(CVXUnit*, CProvince&, CProvince&) override;
  float CalcCost(CVXUnit*, CProvince&, CProvince&, Adjacent&) override;
  float EstimateDistCost(CVXUnit*, CProvince&, CProvince&) override;
  void NewHead(CProvince& province) override;
};

class CVXConvoyPath : public CVXPath {
 public:
  bool IsValidTarget(CVXUnit*, CProvince&, CProvince&, CProvince&, Adjacent&) override;
  float CalcCost(CVXUnit*, CProvince&, CProvince&, Adjacent&) override;
  int m_Country = 0;  // the country whose convoy is routed
};

class CVXQuickConvoyPath : public CVXPath {
 public:
  bool IsValidTarget(CVXUnit*, CProvince&, CProvince&, CProvince&, Adjacent&) override;
  // Find(nullptr, from, to) of provinces of the slots, with this kind's answers written into
  // the loop over steps read once from the map: the same route, the provinces' search fields
  // left as they were.
  bool FindWithoutUnit(CProvince& from, CProvince& to);
  // Finds and keeps the answer from → to ahead of the day that asks for it, which then reads it
  // instead of searching while the route data and the step prices stay: true when it searched
  // (not when the answer was kept already, the ends are refused or no room is left).
  static bool Prepare(CProvince& from, CProvince& to);
  static size_t PreparedCount();
  static void ForgetPrepared();

 private:
  // The last of those searches that found no route: whether a route exists depends on the
  // route data only, not on the costs, so the same ends give the same answer until it changes.
  const CProvince* m_NoRouteFrom = nullptr;
  const CProvince* m_NoRouteTo = nullptr;
  uint64_t m_NoRouteGeneration = 0;
};

// A uniform-cost search for the nearest province that passes a subclass's goal test.
class CVXClosestProvincePath : public CVXPath {
 public:
  explicit CVXClosestProvincePath(int country) : m_Country(country) {}
  bool IsValidArgument(CVXUnit*, CProvince&, CProvince&) override { return true; }
  bool IsTargetReached(CVXUnit*, CProvince&, CProvince&) override = 0;
  float EstimateDistCost(CVXUnit*, CProvince&, CProvince&) override { return 0.0f; }
  int m_Country;
};

// The nearest ocean province that holds no unit hostile to the country.
class CVXFriendlySeaPath : public CVXClosestProvincePath {
 public:
  explicit CVXFriendlySeaPath(int country) : CVXClosestProvincePath(country) {}
  bool IsTargetReached(CVXUnit*, CProvince&, CProvince& current) override;
};

// The provinces of the sea path from a to b without unit (at most max), their count; 0 when
// there is none. The naval distance table is built from it.
int FindSeaPath(int from, int to, int* provinces, int max);
