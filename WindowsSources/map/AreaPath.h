#pragma once
// The search over land owner areas: the cheapest chain of land areas from one area to another,
// priced (or refused) area by area by a cost object.
#include <cstdint>

#include "core/DynamicHeap.h"

class CVXOwnerArea;
class CVXCountry;
template <class T>
class CList;

// The price of entering an area: below 0 it may not be entered. The base prices every area 1.
class CAreaCostCallback {
 public:
  virtual ~CAreaCostCallback() = default;
  virtual float Cost(CVXOwnerArea& area);
};

// Areas whose first province the country has access to.
class CAccessAreaCostCallback : public CAreaCostCallback {
 public:
  explicit CAccessAreaCostCallback(CVXCountry* country) : m_pCountry(country) {}
  float Cost(CVXOwnerArea& area) override;
  CVXCountry* m_pCountry;
};

// As above, and the country's own areas it has no access to (free of charge); areas without
// owner are refused.
class CMilAccessAreaCostCallback : public CAreaCostCallback {
 public:
  explicit CMilAccessAreaCostCallback(CVXCountry* country) : m_pCountry(country) {}
  float Cost(CVXOwnerArea& area) override;
  CVXCountry* m_pCountry;
};

// The answers of CVXOwnerArea::FindBestPath from one start under one cost object, for any number
// of goals, from one flood over the areas. The cost object must answer the same for an area
// while the reach is used, and the areas and their neighbours must not change. A later reach
// takes over the areas' marks: this one then floods again when asked.
class CAreaReach {
 public:
  CAreaReach(CVXOwnerArea& start, CAreaCostCallback& cost) : m_Start(start), m_Cost(cost) {}
  // What FindBestPath(start, goal, cost, path) returns.
  bool Reaches(CVXOwnerArea& goal);

 private:
  void Flood();

  CVXOwnerArea& m_Start;
  CAreaCostCallback& m_Cost;
  uint64_t m_Stamp = 0;  // 0 until flooded
};

// One node of the area search.
class CNode {
 public:
  CNode(CVXOwnerArea* area, float cost, CNode* parent)
      : m_pArea(area), m_Cost(cost), m_pParent(parent) {}
  // Puts this node's area and those of its ancestors at the front of the list, oldest first.
  void BuildPath(CList<CVXOwnerArea*>& path);

  CVXOwnerArea* m_pArea;
  float m_Cost;
  CNode* m_pParent;
};

template <>
struct CHeapOrder<CNode> {
  static bool IsBefore(const CNode& a, const CNode& b) { return a.m_Cost < b.m_Cost; }
};
