#pragma once
// The owner of every province slot in one compact table beside the slots, kept by the
// provinces' SetOwner: a walk over many neighbours reads their owners without touching each
// neighbour's province.
#include <cstdint>

#include "map/MapTypes.h"

class CProvince;
class CVXCountry;

namespace SlotOwners {
// Null for every slot while the slots are not allocated.
extern CVXCountry* gTable[MAP_PROVINCE_SLOTS];
// Every change of a province's owner goes here too (a province outside the slots has no entry).
void Set(const CProvince& province, CVXCountry* owner);
// Counts the changes of what a country's survey of its provinces reads (owners, bases, owner
// areas, ports, terrain, geography, neighbours, national provinces): a survey made at one count
// still holds while the count stays.
extern uint64_t gSurveyStamp;
inline void MarkChanged() { ++gSurveyStamp; }
// The slots whose owner has the country id, one bit a slot (bit s % 64 of word s / 64): made
// again from the table when the count above has moved since, so a search for a country's or
// its allies' provinces visits those slots alone, in order. Null for an id outside 0..185.
constexpr int kOwnedWords = (MAP_PROVINCE_SLOTS + 63) / 64;
const uint64_t* OwnedBy(int country);
}  // namespace SlotOwners

// The owner of the slot's province: null for none, or for a number that is no slot.
inline CVXCountry* SlotOwner(long long slot) {
  return IsProvinceSlot(slot) ? SlotOwners::gTable[slot] : nullptr;
}
