#pragma once
// An open-addressed index from ids to objects, kept beside a registry whose ids are unique: one
// probe in a flat array finds what the registry's chains find by walking a node per entry.
#include <cstdint>
#include <vector>

#include "core/VXID.h"

template <class Item>
class CIdIndex {
 public:
  // The object entered under the id, or null.
  Item* Find(const CVXID& id) const {
    if (count_ == 0) return nullptr;
    const uint64_t key = KeyOf(id);
    for (uint32_t i = Home(key);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.item == nullptr) return nullptr;
      if (slot.key == key) return slot.item;
    }
  }

  // Enters the object under the id; the id must not be entered already.
  void Insert(const CVXID& id, Item* item) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Place(KeyOf(id), item);
    ++count_;
  }

  // Removes the id's entry when it holds this very object; false when it holds none or another.
  bool Erase(const CVXID& id, const Item* item) {
    if (count_ == 0) return false;
    const uint64_t key = KeyOf(id);
    uint32_t i = Home(key);
    for (;; i = (i + 1) & mask_) {
      if (slots_[i].item == nullptr) return false;
      if (slots_[i].key == key) break;
    }
    if (slots_[i].item != item) return false;
    // Backward shift: each later entry of the run moves into the hole unless the hole lies
    // before its home, so no search meets an empty slot before its entry.
    for (uint32_t next = (i + 1) & mask_;; next = (next + 1) & mask_) {
      Slot& moving = slots_[next];
      if (moving.item == nullptr) break;
      const uint32_t home = Home(moving.key);
      if (((next - home) & mask_) >= ((next - i) & mask_)) {
        slots_[i] = moving;
        i = next;
      }
    }
    slots_[i] = Slot{};
    --count_;
    return true;
  }

  void Clear() {
    slots_.clear();
    mask_ = 0;
    count_ = 0;
  }

  uint32_t GetCount() const { return count_; }

 private:
  struct Slot {
    uint64_t key = 0;
    Item* item = nullptr;  // null: empty
  };

  static uint64_t KeyOf(const CVXID& id) { return (uint64_t{id.type} << 32) | id.number; }
  // Fibonacci hashing: the top bits of the product, so consecutive numbers spread.
  uint32_t Home(uint64_t key) const {
    return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
  }

  void Place(uint64_t key, Item* item) {
    uint32_t i = Home(key);
    while (slots_[i].item != nullptr) i = (i + 1) & mask_;
    slots_[i] = Slot{key, item};
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    const uint32_t size = old.empty() ? 1024u : static_cast<uint32_t>(old.size()) * 2u;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    shift_ = 64;
    for (uint32_t s = size; s > 1; s >>= 1) --shift_;
    for (const Slot& slot : old)
      if (slot.item != nullptr) Place(slot.key, slot.item);
  }

  std::vector<Slot> slots_;
  uint32_t mask_ = 0;
  uint32_t shift_ = 64;
  uint32_t count_ = 0;
};
