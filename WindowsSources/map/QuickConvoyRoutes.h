#pragma once
// The answers of the quick convoy search kept by their two ends' slots, for one state of the
// route data and of the step prices: found ahead of the day that asks for them, they give that
// day the very route its own search would find.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CQuickConvoyRoutes {
 public:
  // Most answers kept, and most route steps kept over all of them.
  static constexpr size_t kMaxRoutes = size_t{1} << 17;
  static constexpr size_t kMaxSteps = size_t{1} << 22;

  struct Route {
    bool found = false;
    const uint16_t* slots = nullptr;  // the route's slots after the start, the target last
    int count = 0;
  };

  // Forgets every answer unless they were found under this route data and these prices.
  void Keep(uint64_t generation, const float* prices, int count);
  // The answer kept for from → to, or false.
  bool Get(int from, int to, Route& route) const;
  bool Has(int from, int to) const { return index_.count(Key(from, to)) != 0; }
  // Keeps an answer unless one is kept already; false when the bounds leave no room.
  bool Put(int from, int to, bool found, const int32_t* slots, int count);
  bool Full() const { return index_.size() >= kMaxRoutes || steps_.size() >= kMaxSteps; }
  size_t Count() const { return index_.size(); }
  void Clear();

 private:
  struct Entry {
    uint32_t first;
    uint16_t count;
    uint8_t found;
  };
  static uint32_t Key(int from, int to) {
    return static_cast<uint32_t>(from) << 16 | static_cast<uint32_t>(to);
  }

  bool valid_ = false;
  uint64_t generation_ = 0;
  std::vector<float> prices_;
  std::unordered_map<uint32_t, Entry> index_;
  std::vector<uint16_t> steps_;
};
