#pragma once
// A country's national provinces read once as a set, for a walk that asks many provinces whether
// they are national: the list is read once instead of once for each province asked.
#include <bitset>
#include <cstddef>

#include "core/List.h"
#include "map/MapTypes.h"
#include "map/Province.h"

class CNationalProvinces {
 public:
  // The provinces of the list; ids outside the map's slots are left out.
  explicit CNationalProvinces(const CList<int>& national) {
    for (auto it = national.Head(); !it.IsNone(); it = it.Next())
      if (IsProvinceSlot(it.Get())) m_Slots.set(static_cast<size_t>(it.Get()));
  }
  // province.IsNational(country) for the country whose list was read: a number outside the
  // slots, which the set cannot hold, asks the list.
  bool IsNational(const CProvince& province, CVXCountry& country) const {
    const int number = province.GetNumber();
    if (!IsProvinceSlot(number)) return province.IsNational(country);
    return m_Slots.test(static_cast<size_t>(number));
  }
  // The same for the province of a slot, by the slot alone: the slot of a number holds the
  // province of that number (the map is made and read so), whose line need not be read.
  bool IsNationalSlot(int slot) const { return m_Slots.test(static_cast<size_t>(slot)); }

 private:
  std::bitset<MAP_PROVINCE_SLOTS> m_Slots;
};
