#pragma once
// The sea route search of the sea-distance rebuild: the route a sea path without a unit finds,
// searched over a compact copy of what that search reads of the provinces.
#include <cstdint>
#include <vector>

#include "map/Province.h"

class CSeaDistanceSearch {
 public:
  // Takes the provinces, their neighbours and terrain as they stand now.
  CSeaDistanceSearch();

  // As FindSeaPath: the provinces of the route after the start, the target last, at most max of
  // them; 0 when there is none.
  int Find(int from, int to, int* provinces, int max);

 private:
  // One neighbour a sea route may step to from a province, with the step's cost.
  struct Step {
    int32_t next;  // slot
    float cost;
  };
  // A province's search fields, which count only when stamped by the current search.
  struct Node {
    float cost;
    float heuristic;   // the distance estimate to the target
    int32_t previous;  // -1 for none
    uint32_t stamp;
    bool open;
  };

  float Estimate(int slot, int target) const;
  void Touch(int slot, int target);
  void Insert(int slot);
  int RemoveFirst();
  bool HasPriority(int a, int b) const { return estimates_[b] > estimates_[a]; }

  std::vector<int32_t> firstStep_;  // per province, its first step; one more at the end
  std::vector<Step> steps_;
  std::vector<uint8_t> water_;
  std::vector<int32_t> number_;
  std::vector<CMapPoint> points_;
  std::vector<Node> nodes_;
  std::vector<float> estimates_;  // the open set's keys, apart for its walks
  std::vector<int32_t> heap_;     // from 1, as the open set of every route search
  int heapCount_ = 0;
  uint32_t search_ = 0;
};
