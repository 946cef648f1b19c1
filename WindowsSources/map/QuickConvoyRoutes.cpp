// The kept answers of the quick convoy search: an index by both ends over one array of steps.
#include "map/QuickConvoyRoutes.h"

#include <algorithm>

#include "map/MapTypes.h"

static_assert(MAP_PROVINCE_SLOTS <= 0x10000, "a slot is kept in 16 bits");

// Must run before Put, which refuses until a state is set. Prices are compared exactly, so one
// changed step price drops all answers.
void CQuickConvoyRoutes::Keep(uint64_t generation, const float* prices, int count) {
  if (valid_ && generation_ == generation && prices_.size() == static_cast<size_t>(count) &&
      std::equal(prices, prices + count, prices_.begin()))
    return;
  Clear();
  valid_ = true;
  generation_ = generation;
  prices_.assign(prices, prices + count);
}

// The return value says whether an answer is kept; route.found says whether that answer has a
// route. The slots point into steps_, so a later Put or Clear can invalidate them.
bool CQuickConvoyRoutes::Get(int from, int to, Route& route) const {
  const auto it = index_.find(Key(from, to));
  if (it == index_.end()) return false;
  route.found = it->second.found != 0;
  route.slots = steps_.data() + it->second.first;
  route.count = it->second.count;
  return true;
}

bool CQuickConvoyRoutes::Put(int from, int to, bool found, const int32_t* slots, int count) {
  if (!valid_ || Full() || count > 0xffff || steps_.size() + count > kMaxSteps) return false;
  if (!IsProvinceSlot(from) || !IsProvinceSlot(to)) return false;
  // The entry records the size of steps_ before the steps are appended, which is where its route
  // begins. A repeated pair appends nothing.
  const auto [it, added] = index_.try_emplace(
      Key(from, to), Entry{static_cast<uint32_t>(steps_.size()), static_cast<uint16_t>(count),
                           found ? uint8_t{1} : uint8_t{0}});
  if (!added) return true;
  for (int i = 0; i < count; ++i) steps_.push_back(static_cast<uint16_t>(slots[i]));
  return true;
}

void CQuickConvoyRoutes::Clear() {
  valid_ = false;
  index_.clear();
  steps_.clear();
  prices_.clear();
}
