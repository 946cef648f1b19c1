#pragma once
// How a country comes into being during play: one record per country id, held by the world state.
// The countries' code reads and fills the record; what the world state guarantees before that is
// an empty record.
#include "core/Date.h"
#include "core/List.h"

class CVXCountryCreationInfo {
 public:
  CDate m_Date1{};
  CDate m_Date2{};
  CList<int> m_Provinces1;
  CList<int> m_Provinces2;
};
