// The sea route search of the sea-distance rebuild. It answers exactly as CVXSeaPath::Find does
// for no unit (same steps in the same order, same costs, the same open set with its keys that
// fall in place), but reads flat arrays instead of the provinces: a rebuild searches hundreds of
// thousands of routes.
#include "map/SeaDistanceSearch.h"

#include "core/Debug.h"
#include "map/MapTypes.h"
#include "map/Path.h"
#include "map/PointDistance.h"
#include "map/Province.h"

namespace {

// Whether a sea route without a unit may step from current to next (CVXPath's and CVXSeaPath's
// checks that do not depend on the search).
bool SeaStep(const CProvince& current, const CProvince& next) {
  if (next.GetNumber() <= 0 || next.GetNumber() >= PROVINCE_ROWS || next.IsOffMap()) return false;
  if (next.GetArea() == AREA_LAKE) return false;
  if (current.IsLand()) return next.IsWater();
  return next.IsWater() || next.GetPortSeaZone() > 0;
}

}  // namespace

CSeaDistanceSearch::CSeaDistanceSearch()
    : firstStep_(MAP_PROVINCE_SLOTS + 1, 0),
      water_(MAP_PROVINCE_SLOTS, 0),
      number_(MAP_PROVINCE_SLOTS, 0),
      points_(MAP_PROVINCE_SLOTS, CMapPoint{0, 0}),
      nodes_(MAP_PROVINCE_SLOTS, Node{}),
      estimates_(MAP_PROVINCE_SLOTS, 0.0f),
      heap_(PROVINCE_ROWS + 1, 0) {
  for (int id = 0; id < MAP_PROVINCE_SLOTS; ++id) {
    firstStep_[id] = static_cast<int32_t>(steps_.size());
    CProvince* current = CProvince::GetProvince(id);
    if (current == nullptr) continue;
    water_[id] = current->IsWater() ? 1 : 0;
    number_[id] = current->GetNumber();
    points_[id] = current->GetUnitPoint();
    for (int i = 0; i < current->GetUsableNeighborCount(); ++i) {
      const Adjacent& link = current->GetNeighborRecord(i);
      CProvince* next = CProvince::GetProvince(link.neighbor);
      if (next == nullptr || !SeaStep(*current, *next)) continue;
      steps_.push_back({link.neighbor, CVXPath::TerrainStepCost(*next, link, 0.5f)});
    }
  }
  firstStep_[MAP_PROVINCE_SLOTS] = static_cast<int32_t>(steps_.size());
}

// As CVXPath::EstimateDistCost: CVXCountry::GetDistance between the numbers, by weight.
float CSeaDistanceSearch::Estimate(int slot, int target) const {
  const float weight = water_[slot] ? NAVALPATH_PROV_WEIGHT : LANDPATH_PROV_WEIGHT;
  const int number = number_[slot];
  float distance = 0.0f;
  if (number != target && IsProvinceSlot(number) && IsProvinceSlot(target))
    distance = PointDistance(points_[number], points_[target]);
  return distance * weight;
}

void CSeaDistanceSearch::Touch(int slot, int target) {
  Node& node = nodes_[slot];
  if (node.stamp == search_) return;
  // The distance estimate to the target is asked once per search and province.
  node = Node{0.0f, Estimate(slot, target), -1, search_, false};
  estimates_[slot] = 0.0f;
}

// The open set's two operations as CHeap has them, keyed by the estimate.
void CSeaDistanceSearch::Insert(int province) {
  if (heapCount_ >= PROVINCE_ROWS) _AssertRelease("Heap full (capacity %d)", PROVINCE_ROWS);
  int i = ++heapCount_;
  while (i > 1 && HasPriority(province, heap_[i / 2])) {
    heap_[i] = heap_[i / 2];
    i /= 2;
  }
  heap_[i] = province;
}

int CSeaDistanceSearch::RemoveFirst() {
  const int first = heap_[1];
  const int last = heap_[heapCount_];
  --heapCount_;
  int i = 1;
  if (heapCount_ >= 2) {
    for (;;) {
      int child = 2 * i;
      if (child < heapCount_ && HasPriority(heap_[child + 1], heap_[child])) ++child;
      if (HasPriority(last, heap_[child])) break;
      heap_[i] = heap_[child];
      i = child;
      if (i > heapCount_ / 2) break;
    }
  }
  heap_[i] = last;
  return first;
}

int CSeaDistanceSearch::Find(int from, int to, int* provinces, int max) {
  CProvince* a = CProvince::GetProvince(from);
  CProvince* b = CProvince::GetProvince(to);
  if (a == nullptr || b == nullptr) return 0;
  if (b->IsOffMap() || a->GetNumber() == b->GetNumber() || a->GetNumber() == 0 ||
      b->GetNumber() == 0 || !(b->IsWater() || b->GetPortSeaZone() > 0))
    return 0;
  // Nodes go by slot, as the provinces do; the target is known by its number.
  const int target = b->GetNumber();
  if (++search_ == 0) {
    for (Node& node : nodes_) node.stamp = 0;
    search_ = 1;
  }
  heapCount_ = 0;
  Touch(from, target);
  estimates_[from] = nodes_[from].heuristic;
  Insert(from);
  nodes_[from].open = true;
  int reached = -1;
  while (heapCount_ > 0) {
    const int c = RemoveFirst();
    nodes_[c].open = false;
    if (number_[c] == target) {
      reached = c;
      break;
    }
    const float base = nodes_[c].cost;
    const int32_t back = nodes_[c].previous;
    for (int32_t s = firstStep_[c]; s < firstStep_[c + 1]; ++s) {
      const int n = steps_[s].next;
      if (n == back) continue;
      const float g = base + steps_[s].cost;
      Node& node = nodes_[n];
      if (node.stamp == search_ && !(g < node.cost)) continue;
      Touch(n, target);
      node.previous = c;
      node.cost = g;
      estimates_[n] = g + node.heuristic;
      // A province already open keeps its place although its key fell.
      if (node.open) continue;
      Insert(n);
      node.open = true;
    }
  }
  if (reached < 0) return 0;
  int length = 0;
  for (int p = reached; nodes_[p].previous >= 0; p = nodes_[p].previous) ++length;
  const int count = length < max ? length : max;
  // The route is walked from its end: the first count provinces after the start are kept.
  int k = length;
  for (int p = reached; nodes_[p].previous >= 0; p = nodes_[p].previous)
    if (--k < count) provinces[k] = number_[p];
  return count;
}
