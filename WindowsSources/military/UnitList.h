#pragma once
// A list of units that owns none of them: a province's units, a country's armies, fleets and air
// units, a battle side, the local selection. Totals, questions of the whole group, loading
// checks, the selection rules and the orders a group receives together.
#include "core/Date.h"
#include "core/List.h"
#include "military/Mission.h"

class CVXUnit;
class CVXCountry;
class CVXLeader;
class CProvince;
class CVXEvent;
class CVXLandUnit;
class CVXAirUnit;

class CVXUnitList : public CList<CVXUnit*> {
 public:
  float GetTotalStrength() const;
  float GetAverageOrganisation() const;
  float GetAverageSpeed() const;
  float GetMorale() const;
  void SetMorale(float value);
  int GetUnitSize() const;
  int GetTotalSize() const;
  // The total size of the land units, summed as floats and cut at the end; with the flag only
  // units still with their original owner count.
  int GetTotalLandSize(bool onlyOriginalOwner) const;
  float GetInternalSize() const;
  float GetInternalTotalSize() const;
  int GetMyUnitSize(const CVXCountry& country) const;
  int GetEnemyUnitSize(const CVXCountry& country) const;
  int GetMyPower(const CVXCountry& country) const;
  int GetEnemyPower(const CVXCountry& country) const;
  float GetPower() const;
  float GetMaintenanceCost() const;
  float GetFleetCompositionFactor() const;
  CVXLeader* GetHighestRankingLeader() const;
  CVXLeader* GetHighestRankingEnemy(const CVXCountry& country) const;
  CVXCountry* GetLargestCountry() const;
  CProvince* GetProvince() const;

  // Transport (UnitListLoading.cpp).
  int GetAvailableTPC(const CVXCountry& country) const;
  int GetWeight() const;
  int GetLoadingWeight(const CVXCountry& country, CProvince& sea) const;
  bool CanLoadArmy(CVXLandUnit& army) const;
  bool CanLoadArmies(CVXUnitList& armies) const;
  bool CanLoadAir(CVXAirUnit& air) const;
  // An air unit of the list, at its base, with room for all of the unit's divisions.
  bool HasEmptyTransportPlane(CVXUnit& unit) const;
  // A fleet of the list can take the army aboard.
  bool HasEmptyTransportShips(CVXUnit& unit) const;

  bool IsGarrison() const;
  bool IsRocket() const;
  bool IsLockedForMovement() const;
  bool HasFuelProblems() const;
  bool IsSelected() const;
  bool IsRetreating() const;
  bool InCombat() const;
  bool InBombartment() const;
  bool IsAnyMoving() const;
  bool IsLand() const;
  bool IsAir() const;
  bool IsNaval() const;
  bool IsParticipating(const CVXCountry* country) const;
  bool HasHQ(const CVXCountry* country) const;
  bool IsPureSubmarine() const;
  bool IsEnemy(const CVXCountry* country) const;

  void AddMovementTo(int province, CDate start, bool replace);
  void MoveUnitsTo(int province, CDate start) { AddMovementTo(province, start, true); }
  void AssignMission(VLTMissionType type, int target, int share, bool day, bool night, CDate start,
                     CDate end, bool replace);
  void MoveTo(CVXUnitList& other);
  void Delete(CVXUnit* unit);
  void UpdateExiled();
  void SetHighlighted(CVXUnit*) {}

 private:
  template <class Test>
  bool Any(Test test) const;
};

// GetTotalLandSize over any list of units (a country's own list).
int TotalLandSize(const CList<CVXUnit*>& units, bool onlyOriginalOwner);
// GetEnemyPower and UpdateExiled over any list of units (a province's own list).
int EnemyPower(const CList<CVXUnit*>& units, const CVXCountry& country);
void UpdateExiled(const CList<CVXUnit*>& units);

// The local player's selection.
class CVXSelectedUnitList : public CVXUnitList {
 public:
  ~CVXSelectedUnitList() override { DeSelectAll(); }
  void SelectUnit(CVXUnit* unit);
  void DeSelectUnit(CVXUnit* unit);
  void DeSelectAll();
  // The local player's country and whether a multiple selection is being made (shift or a drag
  // box) are the player controller's; they are passed in.
  bool CanSelect(CVXUnit* unit, const CVXCountry* player, bool adding) const;
  bool InSameProvince() const;
  bool CanReorganise() const;
  CVXUnit* IsLeaderHere(int id) const;
};
