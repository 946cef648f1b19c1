#pragma once
// A computer-run country's air order of battle: its copies of the task-force kinds, every wing of
// its air units, and the desired task forces into which it has divided them.
#include "ai/AirTaskForce.h"
#include "core/Date.h"
#include "core/List.h"

class CVXCountry;
class CVXAirUnit;

class CAirOob {
 public:
  explicit CAirOob(CVXCountry* country);
  ~CAirOob();
  CAirOob(const CAirOob&) = delete;
  CAirOob& operator=(const CAirOob&) = delete;

  // The wing lists afresh and the desired task forces built from them.
  void Init(CVXCountry* country);
  // Rebuilds when the preferences' kinds were read again or the number of wings changed.
  void Refresh(CVXCountry* country);
  // The same with the wings of the country's air units counted by the caller.
  void Refresh(CVXCountry* country, int wings);
  // The kind that values all the unit's wings highest; null when none values them above -999999.
  CAirTaskForceType* DetermineType(CVXAirUnit* unit);
  // The share of the desired task forces of the kind; 0 when there are none.
  float GetRatio(CAirTaskForceType* type);
  void NormalizeDesiredRatios();
  void Cleanup();

  CList<DynamicID>& GetDivisions() { return m_Wings; }
  int GetNoOfDivisions() const { return m_Wings.GetSize(); }
  CList<DynamicID>& GetUnallocatedDivisions() { return m_Unallocated; }
  int GetNoOfUnallocatedDivs() const { return m_Unallocated.GetSize(); }
  CList<CAirTaskForceType*>& GetTypes() { return m_Types; }
  CList<CDesiredAirTaskForce*>& GetDesired() { return m_Desired; }
  const CDate& GetTypesDate() const { return m_TypesDate; }

 private:
  void BuildPossibleTaskforceTypes(CVXCountry* country);
  void DeleteTypes();
  void BuildUnassigned(CVXCountry* country);
  void BuildDesired();

  CDate m_TypesDate{};
  CList<CAirTaskForceType*> m_Types;
  CList<DynamicID> m_Wings;
  CList<DynamicID> m_Unallocated;
  CList<CDesiredAirTaskForce*> m_Desired;
};
