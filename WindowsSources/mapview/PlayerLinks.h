#pragma once
// What the human player uses of parts of the game built later: the information windows, the
// end-of-year report, a few boxes of the map screen, the chat, the unit commands of the unit
// server and the country commands that are not there yet. Each owner fills its entries when it
// starts; until then the player reports the call once as missing and does without it.
#include "core/NotBuilt.h"
#include "core/Point.h"
#include "core/VXID.h"

class CInformationWindow;
class CVXPlayer;
class CVXUnit;
class CVXUnitList;
class CVXCountry;
class CDivision;
class CDate;

struct CPlayerLinks {
  // --- Information windows: the window of a player state 1 to 21 for the player ---
  CInformationWindow* (*NewInformationWindow)(int state, CVXPlayer* player) = nullptr;
  // The unit window's order plate, and its order panel towards a province.
  bool (*IsOverOrderPlate)(CPoint point) = nullptr;
  void (*InitOrderTowards)(int province) = nullptr;

  // --- The end-of-year report held by the summary window ---
  void (*SetReportCountry)(CVXCountry* country) = nullptr;
  bool (*ReportShown)() = nullptr;
  bool (*ReportInitialised)() = nullptr;
  void (*InitReport)() = nullptr;
  void (*ReportAddYear)() = nullptr;
  void (*ShowReport)() = nullptr;
  void (*SetReportPage)(int page) = nullptr;
  void (*ReportDoubleClick)(CPoint point) = nullptr;
  bool (*ReportBuildRCDM)(CPoint point) = nullptr;

  // --- Boxes of the map screen: the in-game menu, the info box, the arrival-time window ---
  void (*OpenOptionsMenu)() = nullptr;
  bool (*OptionsMenuOpen)() = nullptr;
  bool (*OptionsMenuIsOver)(CPoint point) = nullptr;
  // A new info box for the country with the text of the key, unless the last one is still open.
  void (*OpenInfoBox)(int country, const char* key) = nullptr;
  bool (*TimeMenuOpen)() = nullptr;
  void (*OpenTimeMenu)(int province) = nullptr;
  void (*CloseTimeMenu)() = nullptr;
  // The answer popups of trade, alliance invitations and requests, and peace offers.
  void (*OpenTradeAnswer)(CVXPlayer* player, const void* diplomaticData) = nullptr;
  void (*OpenInvitationAnswer)(CVXPlayer* player, const DynamicID& alliance) = nullptr;
  void (*OpenJoinAnswer)(CVXPlayer* player, const DynamicID& alliance, int country) = nullptr;
  void (*OpenPeaceAnswer)(CVXPlayer* player, const DynamicID& offer, int country) = nullptr;

  // --- The chat of a session: the chat line open, given the typing focus, or opened at a point ---
  bool (*ChatOpen)() = nullptr;
  void (*FocusChat)() = nullptr;
  void (*OpenChat)(int x, int y) = nullptr;

  // --- Unit movement and the unit server ---
  // The unit the units' picking found under the point last (codes 1 to 4, 9 and 13).
  CVXUnit* (*PickedUnit)() = nullptr;
  bool (*CanMoveToForSure)(CVXUnit* unit, int province) = nullptr;
  bool (*CanLoadArmies)(CVXUnitList& fleets, CVXUnitList& armies) = nullptr;
  bool (*HasEmptyTransportPlane)(CVXUnit* paratroopers, int province) = nullptr;
  CDate (*AllowedToAttackDate)(CVXUnit* unit) = nullptr;
  bool (*CanUnload)(CVXUnit* fleet) = nullptr;
  // The land units a fleet carries: written up to capacity, the count returned.
  int (*CarriedUnits)(CVXUnit* fleet, CVXUnit** units, int capacity) = nullptr;

  // --- Country commands (requests to the host) not built yet ---
  bool (*HasAnythingInForcePool)(CVXCountry* country) = nullptr;
  bool (*CanMerge)(CVXCountry* country, CVXUnitList& units) = nullptr;
  void (*Merge)(CVXCountry* country, CVXUnitList& units) = nullptr;
  // The division's brigade taken off, the division removed (no replacement), the unit sent home.
  void (*RemoveBrigade)(CVXCountry* country, CDivision* division) = nullptr;
  void (*KillDivision)(CVXCountry* country, CDivision* division) = nullptr;
  void (*DemobilizeUnit)(CVXCountry* country, CVXUnit* unit) = nullptr;
  CVXUnit* (*LoadParatrooperOnBest)(CVXCountry* country, CVXUnit* paratroopers) = nullptr;
  bool (*CanStartProvinceDevelopment)(CVXCountry* country, int kind, int province) = nullptr;
  void (*CancelConstruction)(CVXCountry* country, void* construction) = nullptr;
  void (*StartProvinceDevelopment)(CVXCountry* country, const DynamicID& id, int kind, int province,
                                   int count, int time, float cost, float manpower) = nullptr;
  void (*CancelTradeAgreement)(CVXCountry* country, const DynamicID& agreement) = nullptr;
  void (*AcceptPeace)(CVXCountry* country, int offering, const DynamicID& offer) = nullptr;
};

extern CPlayerLinks gPlayerLinks;

// Reports the entry once as missing; true when the entry is filled.
template <class F>
bool PlayerLinkReady(F* entry, const char* name) {
  if (entry != nullptr) return true;
  ReportNotBuilt(name);
  return false;
}
