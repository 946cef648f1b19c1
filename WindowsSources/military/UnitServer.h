#pragma once
// The host's unit server: it finds paths, cuts movement into province steps timed in game hours,
// checks each step again on arrival, and re-issues control and loading requests to every machine.
// It also holds the name tables of the four name files and the naming of new units, divisions
// and brigades, which every machine runs for itself from the same state.
#include <cstddef>

#include "core/Date.h"
#include "core/Identity.h"
#include "military/NameBase.h"
#include "session/Global.h"

class CVXUnit;
class CVXCountry;
class CVXEvent;
class CVXUnitList;
class CVXLandUnit;
class CVXUnitServerMoveUpdateEvent;
class CVXPhantomZoneEvent;
class CVXLeader;

class CVXUnitServer : public CIdentity {
 public:
  static constexpr int NAME_LISTS = 186;
  static constexpr int RENAME_TEXT = 64;  // the rename event's text, terminator included

  CVXUnitServer();
  ~CVXUnitServer() override = default;

  int Update(CVXEvent* event) override;
  // 0, or -1 when a retreating unit refuses a new path.
  int handleUnitAddDestination(CVXUnit* unit, int province, bool replace, CDate start,
                               bool airRetreat);
  void ScheduleMoveUpdate(CVXUnit* unit, int from, int to, CDate start);
  void handleUnitServerMoveUpdate(CVXUnitServerMoveUpdateEvent* event);
  void CancelMovements(CVXUnit* unit);
  bool ScheduleRestartedMove(CVXUnit* unit);
  static void RemoveScheduledUnitMoves(CVXUnit* unit);
  void handlePhantomZone(CVXPhantomZoneEvent* event);
  int GetEstimatedMovementTime(CVXUnit* unit, int from, int to);
  void LoadArmy(CVXUnitList& list, CVXLandUnit& army);
  void LoadArmies(CVXUnitList& fleets, CVXUnitList& armies);
  void ApplyAttrition() {}
  bool LeaderCheck(CVXLeader&);
  // The player of the country may order the unit: it owns it, holds its military control or is
  // its original owner.
  static bool MayOrder(const CVXUnit& unit, int country);
  // A merge decided on the host: every division of the merged unit goes to the unit that stays,
  // through its owner. Nothing when either unit or the owner is missing.
  static void MoveDivisions(const CVXID& merged, const CVXID& stays);

  static CVXNameBase _ArmyNameBase[NAME_LISTS];
  static CVXNameBase _NavyNameBase[NAME_LISTS];
  static CVXNameBase _AirNameBase[NAME_LISTS];
  static CVXNameBase _DivisionNameBase[NAME_LISTS][DIVISION_TYPE_COUNT];

  // Reads the army, navy, air and division name files, in that order.
  static void ParseUnitNames();
  static void ClearUnitNames();
  static void GenerateName(CVXUnit* unit);
  // The name GenerateName gives: the first free one of the kind's list, else a numbered one.
  static const char* ChooseUnitName(CVXUnit* unit);
  static const char* GetDivisionName(CVXCountry* country, int type);
  static const char* GetBrigadeName(CVXCountry* country, int kind);
  static bool DoNameExist(CVXCountry* country, const char* name);
  // A unit's numbered name, "%d%s %s" of the number, its ordinal suffix and the word, written by
  // hand: the free-name search may try several numbers for each new unit.
  static void WriteNumberedName(char* out, size_t size, int n, const char* ordinal,
                                const char* word);
  // The text key of a number's ordinal suffix ("1ST", "2ND", "11" gives "1TH").
  static const char* GetOrdinalKey(int n);
  // A division type code of "db\unitnames.csv" ("Inf", "BB", or a number); -1 for none.
  static int FindTypeCode(const char* code);
  // The shared buffer the numbered names are built in.
  static char temp_str[256];
};
