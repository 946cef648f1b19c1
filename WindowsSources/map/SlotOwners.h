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
}  // namespace SlotOwners

// The owner of the slot's province: null for none, or for a number that is no slot.
inline CVXCountry* SlotOwner(long long slot) {
  return IsProvinceSlot(slot) ? SlotOwners::gTable[slot] : nullptr;
}
