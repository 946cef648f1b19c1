#pragma once
// How a country comes into being during play: one record per country id, held by the world state.
// The countries' code reads and fills the record; what the world state guarantees before that is
// an empty record: null dates, empty lists and every other field 0.
#include <cstdint>

#include "core/Date.h"
#include "core/List.h"

class CVXCountryCreationInfo {
 public:
  CDate m_Date1{};                 // date: the earliest creation from revolts
  CDate m_Date2{};                 // expirydate: creations from revolts only before it
  CList<int> m_Provinces1;         // minimum: the provinces the new country needs
  CList<int> m_Provinces2;         // extra: taken too when the rebels hold them
  int32_t m_Capital = 0;           // capital
  bool m_bRevolt = false;          // revolt: may arise from revolts
  bool m_bLiberate = false;        // liberate: may be liberated
  int32_t m_No = 0;                // no: no creation from revolts while this country exists
  int32_t m_RegularID = 0;         // regular_id: copied to the new country
  int32_t m_IntrinsicGovType = 0;  // intrinsic_gov_type
};
