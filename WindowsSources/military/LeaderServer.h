#pragma once
// The host's authority over leaders who appear during play: random leaders for units that need
// one, the removal of killed leaders, and arriving leaders given a unit; and the random leader
// names of "db\randomleaders.csv".
#include "core/Identity.h"
#include "core/VXID.h"
#include "military/NameBase.h"

class CVXLeader;
class CVXEvent;
class CVXCreateLeaderEvent;

class CVXLeaderServer : public CIdentity {
 public:
  static constexpr int NAME_LISTS = 186;
  static constexpr int NAME_FIELD = 76;  // the create-leader event's name, terminator included

  CVXLeaderServer();
  ~CVXLeaderServer() override = default;

  static CVXNameBase _NameBase[NAME_LISTS];
  static void ParseRandomLeaderNames();
  static void DeleteRandomLeaderNames() {}
  // Empties the lists (the tests read the file more than once).
  static void ClearRandomLeaderNames();
  static const char* GetRandomLeaderName(int country, int index);

  CVXLeader* CreateRandomLeader(int country, const DynamicID& unit, int type);
  void ActivateLeader(CVXLeader* leader, const DynamicID& unit);
  void handleRequestNew(int country, const DynamicID& unit, int type);
  void handleRequestReplacement(int country, const DynamicID& unit, const CVXID& leader);
  void handleArrive(const CVXID& leader);
  DynamicID GetUnit(CVXLeader* leader);
  int GetFinalLocation(CVXLeader* leader, int province);
  int Update(CVXEvent* event) override;
};

// The leader a create-leader event announces, built on a machine that did not make it; null
// when the event's id is taken or its country has no object.
CVXLeader* BuildAnnouncedLeader(const CVXCreateLeaderEvent& event);
