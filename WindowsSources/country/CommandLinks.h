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

  // --- Convoys and the interface -------------------------------------------------------------
  CVXID (*ConvoyID)(CConvoy* convoy) = nullptr;
  // A message box with the text and its number, for the player at this machine.
  void (*MessageBox)(const char* text, int number) = nullptr;
};

extern CCommandLinks gCommandLinks;
