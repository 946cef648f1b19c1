#pragma once
// What the messages and their boxes ask of parts of the game built elsewhere: the human player
// (its victory points, its window state, its selections), the map view's focus, the end-of-year
// report and the alliances' scores. Each owner fills its entries when it starts; until then the
// call is reported once as missing and does nothing.
#include <string>

#include "core/VXID.h"

class CBlitzWindow;
class CTimeMenu;
class CVXUnit;
class CPopupDialog;
class CTradeDeal;
class CVXDynamicObject;

struct CMessagesLinks {
  // --- The human player (gpPlayer) ---
  // The victory points of the local player's country.
  float (*LocalVictoryPoints)() = nullptr;
  // CVXPlayer::SwitchState.
  void (*SwitchState)(int state) = nullptr;
  // The object steps of showing what a message names, by the object's kind: a production line
  // (current development), a battle (selected battle), a unit (selected unit) or a division
  // (current division). Each centres the map where the object is and switches the state as the
  // player does it.
  void (*ShowProductionLine)(CVXDynamicObject* line, int state) = nullptr;
  void (*ShowBattle)(CVXDynamicObject* battle, int state) = nullptr;
  void (*ShowUnit)(CVXDynamicObject* unit, int state) = nullptr;
  void (*ShowDivision)(CVXDynamicObject* division, int state) = nullptr;
  // The player's popup list: a popup is in it from construction to destruction.
  void (*AddPopup)(CPopupDialog* popup) = nullptr;
  void (*RemovePopup)(CPopupDialog* popup) = nullptr;
  // CVXPlayer::PerformRCMD: a command chosen in the right-click menu, with its argument.
  void (*PerformRCMD)(int command, int argument) = nullptr;
  // The player's selected units (CVXSelectedUnitList): their ids in order, at most max; the count.
  int (*SelectedUnits)(CVXID* ids, int max) = nullptr;
  // The player forgets its blitz window, or its timed-attack window, as it closes.
  void (*BlitzWindowClosed)(CBlitzWindow* window) = nullptr;
  void (*TimeMenuClosed)(CTimeMenu* window) = nullptr;
  // CVXCountry::CanRedeployTo and RedeployUnit of the player's country.
  bool (*CanRedeployTo)(int country, CVXUnit* unit, int province) = nullptr;
  void (*RedeployUnit)(int country, CVXUnit* unit, int province) = nullptr;
  // CVXUnitServer::GetEstimatedMovementTime in hours; 0 while no game runs.
  int (*EstimatedMovementTime)(CVXUnit* unit, int from, int to) = nullptr;
  // The local player's end-of-year report: a line for its history page.
  void (*AddReportHistory)(const char* text) = nullptr;

  // --- The map view (gpMap) ---
  // CGameMap::GetCenterPoint of the province, CGameMapBase::SetFocus, CGameMap::InvalidateMap.
  void (*CentreMapOn)(int province) = nullptr;

  // --- The answers of the local player's country to another country's proposal (the
  // CVXCountry accept and decline operations, which pass them to the host) ---
  void (*AnswerNonAggressionPact)(int country, bool accept) = nullptr;
  void (*AnswerAnnexation)(int country, bool accept) = nullptr;
  void (*AnswerMilitaryAccess)(int country, bool accept) = nullptr;
  void (*AnswerClaims)(int country, bool accept) = nullptr;
  // AllowToJoinAlliance / DeclineToJoinAlliance of the asking country, and JoinAlliance /
  // DeclineAlliance of an invitation from the alliance's leader.
  void (*AnswerJoinAlliance)(const DynamicID& alliance, int country, bool accept) = nullptr;
  void (*AnswerInvitation)(const DynamicID& alliance, int leader, bool accept) = nullptr;
  // AcceptPeace / DeclinePeace of an offer from the proposer; AcceptTrade / DeclineTrade of a
  // deal from the proposer.
  void (*AnswerPeace)(int proposer, const DynamicID& offer, bool accept) = nullptr;
  void (*AnswerTrade)(int proposer, const CTradeDeal& deal, bool accept) = nullptr;
  // CVXCountry::GetNameOfClaim of the demanding country towards the local player.
  const char* (*NameOfClaim)(int country, int towards) = nullptr;

  // --- Alliances: the score of alliance 0 (Axis), 1 (Allies) or 2 (Comintern) ---
  int (*AllianceScore)(int alliance) = nullptr;
  // True when both countries exist and share a non-null alliance.
  bool (*SameAlliance)(int a, int b) = nullptr;
};

extern CMessagesLinks gMessagesLinks;

// Calls an entry point or reports it once as missing: MESSAGES_LINK(SwitchState, 0, state).
bool MessagesLinkMissing(const char* entry);
#define MESSAGES_LINK(entry, fallback, ...)                 \
  (gMessagesLinks.entry ? gMessagesLinks.entry(__VA_ARGS__) \
                        : (MessagesLinkMissing(#entry), fallback))
#define MESSAGES_LINK_VOID(entry, ...)   \
  do {                                   \
    if (gMessagesLinks.entry)            \
      gMessagesLinks.entry(__VA_ARGS__); \
    else                                 \
      MessagesLinkMissing(#entry);       \
  } while (0)
