// The uniform-cost search over land owner areas and its cost objects.
#include "map/AreaPath.h"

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
