// The uniform-cost search over land owner areas, its cost objects, and its answers for many goals
// from one flood.
#include "map/AreaPath.h"

#include <vector>

#include "core/List.h"
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"

namespace {

CProvince* FirstProvince(CVXOwnerArea& area) {
  return area.GetProvinces().IsEmpty() ? nullptr : *area.GetProvinces().Head();
}

}  // namespace

float CAreaCostCallback::Cost(CVXOwnerArea&) { return 1.0f; }

float CAccessAreaCostCallback::Cost(CVXOwnerArea& area) {
  CProvince* first = FirstProvince(area);
  if (first == nullptr || m_pCountry == nullptr) return -1.0f;
  return m_pCountry->HaveAccess(*first, false) ? 1.0f : -1.0f;
}

float CMilAccessAreaCostCallback::Cost(CVXOwnerArea& area) {
  CProvince* first = FirstProvince(area);
  if (first == nullptr || first->GetOwner() == nullptr || m_pCountry == nullptr) return -1.0f;
  if (m_pCountry->HaveAccess(*first, false)) return 1.0f;
  if (first->GetOwner() == m_pCountry) return 0.0f;
  return -1.0f;
}

void CNode::BuildPath(CList<CVXOwnerArea*>& path) {
  for (CNode* node = this; node != nullptr; node = node->m_pParent) path.AddHead(node->m_pArea);
}

bool CVXOwnerArea::FindBestPath(CVXOwnerArea& start, CVXOwnerArea& goal, CAreaCostCallback& cost,
                                CList<CVXOwnerArea*>& path) {
  CList<CNode*> nodes;
  CList<CVXOwnerArea*> closed;
  CDynamicHeap<CNode> open;
  auto release = [&] {
    for (auto it = nodes.Head(); !it.IsNone(); it = it.Next()) delete *it;
  };
  closed.AddTail(&start);
  if (&start == &goal) return true;
  for (auto it = start.GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
    CVXOwnerArea* a = (*it)->area;
    if (a == nullptr || a->GetKind() != LAND) continue;
    const float c = cost.Cost(*a);
    if (c < 0.0f) continue;
    auto* node = new CNode(a, c, nullptr);
    nodes.AddTail(node);
    open.Insert(node);
  }
  CNode* found = nullptr;
  while (found == nullptr) {
    CNode* node = open.Pop();
    if (node == nullptr) {
      release();
      return false;
    }
    closed.AddTail(node->m_pArea);
    if (node->m_pArea == &goal) {
      found = node;
      break;
    }
    for (auto it = node->m_pArea->GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
      CVXOwnerArea* b = (*it)->area;
      if (b == nullptr || b->GetKind() != LAND || !closed.Find(b).IsNone()) continue;
      const float c = b == &goal ? 0.0f : cost.Cost(*b);
      if (c < 0.0f) continue;
      auto* next = new CNode(b, c + node->m_Cost, node);
      nodes.AddTail(next);
      open.Insert(next);
    }
  }
  if (found->m_pParent != nullptr) {
    path.AddHead(&goal);
    found->m_pParent->BuildPath(path);
  } else {
    path.AddHead(&goal);
  }
  release();
  return true;
}

// ---- One start, many goals ----
//
// FindBestPath(start, goal) is true exactly when goal is start, or goal is a LAND area that is
// one of these:
//  - a neighbour of start that the cost object lets in (start's neighbours are priced, the goal
//    among them);
//  - a neighbour, other than start, of an area the search pops. A popped area's neighbours that
//    are not closed are pushed, and the goal among them at cost 0 whatever its price, so once
//    pushed the goal is popped sooner or later and the search ends true.
// The popped areas, as long as the goal is not popped, are the LAND areas reached from start's
// admitted neighbours through admitted LAND areas, never through start (closed from the outset;
// start is among them only as a neighbour of itself). Which of them the search pops does not
// depend on the goal until it pushes the goal, and then the answer is already true; the order
// of pops and the costs' sums do not matter to the answer. So one flood of those areas, marking
// their neighbours and start's admitted neighbours, answers every goal.

namespace {

uint64_t gReachStamp = 0;
// One queue serves every flood, without allocating: the day's reckoning floods once a country.
std::vector<CVXOwnerArea*> gFloodQueue;

enum : uint8_t {
  kPriced = 1,    // the cost object has been asked
  kAdmitted = 2,  // and let it in
  kFlooded = 4,   // one of the areas a search pops
  kGoal = 8,      // a goal the search reaches
};

uint8_t& StateOf(CVXOwnerArea& area, uint64_t stamp) {
  if (area._ReachStamp != stamp) {
    area._ReachStamp = stamp;
    area._ReachState = 0;
  }
  return area._ReachState;
}

bool Admitted(CVXOwnerArea& area, uint8_t& state, CAreaCostCallback& cost) {
  if (!(state & kPriced)) {
    state |= kPriced;
    if (cost.Cost(area) >= 0.0f) state |= kAdmitted;
  }
  return (state & kAdmitted) != 0;
}

}  // namespace

void CAreaReach::Flood() {
  m_Stamp = ++gReachStamp;
  std::vector<CVXOwnerArea*>& queue = gFloodQueue;
  queue.clear();
  auto enter = [&](CVXOwnerArea& area, uint8_t& state) {
    if (state & kFlooded) return;
    state |= kFlooded;
    queue.push_back(&area);
  };
  for (auto it = m_Start.GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
    CVXOwnerArea* a = (*it)->area;
    if (a == nullptr || a->GetKind() != CVXOwnerArea::LAND) continue;
    uint8_t& state = StateOf(*a, m_Stamp);
    if (!Admitted(*a, state, m_Cost)) continue;
    state |= kGoal;
    enter(*a, state);
  }
  for (size_t i = 0; i < queue.size(); ++i) {
    for (auto it = queue[i]->GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
      CVXOwnerArea* b = (*it)->area;
      if (b == nullptr || b->GetKind() != CVXOwnerArea::LAND || b == &m_Start) continue;
      uint8_t& state = StateOf(*b, m_Stamp);
      state |= kGoal;
      if (Admitted(*b, state, m_Cost)) enter(*b, state);
    }
  }
}

bool CAreaReach::Reaches(CVXOwnerArea& goal) {
  if (&goal == &m_Start) return true;
  if (m_Stamp == 0 || m_Stamp != gReachStamp) Flood();
  return goal._ReachStamp == m_Stamp && (goal._ReachState & kGoal) != 0;
}
