#pragma once
// What the route search, the movement times and the area upkeep ask of the units and of the
// computer players. Their owners fill the entries when they start; an empty entry is reported once
// (a log line) and the search then takes the neutral answer named beside it.
class CVXUnit;
class CVXCountry;
class CProvince;
class CVXOwnerArea;

struct CPathLinks {
  // CVXUnit::GetMovementSpeed into the province. Empty: the step cannot be timed (speed 1).
  float (*MovementSpeed)(CVXUnit*, CProvince&) = nullptr;
  // CVXUnit::HasFuelProblems. Empty: no fuel problems.
  bool (*HasFuelProblems)(CVXUnit*) = nullptr;
  // CVXNavalUnit::GetTransportUnitSize: the transport divisions of a fleet. Empty: 0.
  int (*TransportUnitSize)(CVXUnit*) = nullptr;
  // CVXLandUnit::HasAttackableEnemiesIn. Empty: none.
  bool (*HasAttackableEnemiesIn)(CVXUnit*, CProvince&) = nullptr;
  // The unit's exiled mark. Empty: not exiled.
  bool (*IsExiled)(CVXUnit*) = nullptr;
  // CVXUnit::GetAttritionValue in the province. Empty: 0.
  float (*AttritionValue)(CVXUnit*, CProvince&) = nullptr;
  // The sea area is in the "ignore" list of the admiral part of the country's computer-player
  // preferences. Empty: not ignored.
  bool (*AdmiralIgnoresArea)(CVXCountry&, int area) = nullptr;
  // CAIRouter::NotifyAreaRemoved: an owner area is about to be destroyed. Empty: nobody told.
  void (*NotifyAreaRemoved)(CVXOwnerArea&) = nullptr;
};

extern CPathLinks gPathLinks;
