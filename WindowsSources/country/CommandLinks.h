#pragma once
// What the country's commands, reinforcement and supply draws use of parts built beside them or
// not built yet: the country's own unit predicates and offensive costs, the unit kinds' carrier
// checks, the convoys and the message box. Each owner fills its entries when it starts; an empty
// entry is reported once as missing and the command sends nothing.
#include "core/VXID.h"

class CVXCountry;
class CVXUnit;
class CDivision;
class CConvoy;
template <class T>
class CList;

struct CCommandLinks {
  // --- The country's unit predicates and offensive costs ---------------------------------
  bool (*CanRedeploy)(CVXCountry* country, CVXUnit* unit) = nullptr;
  bool (*CanReinforce)(CVXCountry* country, CDivision* division) = nullptr;
  bool (*CanUpgrade)(CVXCountry* country, CDivision* division) = nullptr;
  float (*OffensiveSupplyCost)(CVXCountry* country, CList<CVXUnit*>* units) = nullptr;
  float (*OffensiveFuelCost)(CVXCountry* country, CList<CVXUnit*>* units) = nullptr;

  // --- The unit kinds -----------------------------------------------------------------------
  // CVXNavalUnit::CanLoad and CVXAirUnit::CanAddParatrooper of an army.
  bool (*CanLoad)(CVXUnit* fleet, CVXUnit* army) = nullptr;
  bool (*CanAddParatrooper)(CVXUnit* air, CVXUnit* army) = nullptr;
  // The armies an air unit carries, in order.
  CList<CVXUnit*>* (*Paratroopers)(CVXUnit* air) = nullptr;
  // A new empty unit of the kind (0 army, 1 fleet, 2 air unit) for the country, and its first
  // placing: an army in the province, a fleet there with the province as its base, an air unit
  // there with an air base assigned.
  CVXUnit* (*NewUnit)(int kind, CVXCountry* country) = nullptr;
  void (*PlaceUnit)(CVXUnit* unit, int province) = nullptr;
  // The units a fleet (its armies and air units) or an air unit carries, appended to the list.
  void (*CarriedUnits)(CVXUnit* carrier, CList<CVXUnit*>* out) = nullptr;
  // The fleet that transports an army, null for none; the army leaves that fleet's cargo.
  CVXUnit* (*Transport)(CVXUnit* army) = nullptr;
  void (*LeaveTransport)(CVXUnit* army) = nullptr;
  // The unit was disbanded by the peace clean-up, and the mark it sets.
  bool (*Disbanded)(const CVXUnit* unit) = nullptr;
  void (*MarkDisbanded)(CVXUnit* unit) = nullptr;

  // --- Convoys and the interface -------------------------------------------------------------
  CVXID (*ConvoyID)(CConvoy* convoy) = nullptr;
  // A message box with the text and its number, for the player at this machine.
  void (*MessageBox)(const char* text, int number) = nullptr;
};

extern CCommandLinks gCommandLinks;
