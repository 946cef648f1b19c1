#pragma once
// A country's relations: one record per country id with its value and flags, the country's master
// while it is a puppet, and whether it is at war with anybody.
#include <cstdint>

#include "core/Date.h"
#include "session/Global.h"

class CVXCountry;
class CVXEvent;

class CVXDipRelation {
 public:
  // Ties the record to the country it describes.
  void Init(int country) { m_Country = country; }
  float GetValue() const { return m_Value; }
  // Kept within -200..200.
  void SetValue(float value);
  void SetAccess(bool access) { m_bAccess = access; }

  int32_t m_Country = 0;
  float m_Value = 0.0f;
  float m_Frustration = 0.0f;
  CDate m_GuaranteeDate{};
  bool m_bAtWar = false;
  bool m_bAllied = false;
  bool m_bSameSide = false;
  bool m_bTrade = false;
  bool m_bRefuseTrade = false;
  bool m_bNonAggression = false;
  bool m_bAccess = false;
};

class CVXDiplomacy {
 public:
  explicit CVXDiplomacy(CVXCountry* owner) : m_pOwner(owner) {}
  CVXDiplomacy(const CVXDiplomacy&) = delete;
  CVXDiplomacy& operator=(const CVXDiplomacy&) = delete;

  // No master; every record tied to its country id.
  void Init();
  // The relation to a country; null for an id outside 0-185.
  CVXDipRelation* GetRelation(int country);
  const CVXDipRelation* GetRelation(int country) const;
  bool AreWeAllied(int country) const;
  bool HaveNonAggressionPact(int country) const;
  bool HasAccessWith(int country) const;
  // The events that reach the diplomacy: 0, nothing here handles one yet.
  int Update(CVXEvent* event);

  CVXCountry* m_pOwner;
  int32_t m_Master = 0;
  bool m_bAtWar = false;
  CVXDipRelation m_Relations[COUNTRY_COUNT];
};
