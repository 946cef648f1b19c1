#pragma once
// What the country's leader handlers use of the leaders and units, which their own subsystem
// owns: it fills these entries when it starts; an empty entry is reported as not built and the
// handler changes nothing.
#include "core/VXID.h"

class CVXLeader;
class CVXLeaderTable;
class CVXObj;
class CVXUnit;

struct CLeaderLinks {
  // The leader registered under an id; null for none.
  CVXLeader* (*Find)(const CVXID& id) = nullptr;
  // The leader as an entry of a country's leader list.
  CVXObj* (*AsObject)(CVXLeader* leader) = nullptr;
  int (*Loyalty)(const CVXLeader* leader) = nullptr;
  void (*SetLoyalty)(CVXLeader* leader, int loyalty) = nullptr;
  // CVXLeader::SetSkill (0-10, experience raised to the skill's threshold).
  void (*SetSkill)(CVXLeader* leader, int skill) = nullptr;
  // CVXLeader::Promote: one rank up; unless the skill is kept, one skill level lost.
  void (*Promote)(CVXLeader* leader, bool keepSkill) = nullptr;
  // The unit the leader commands; null for none.
  CVXUnit* (*Unit)(const CVXLeader* leader) = nullptr;
  void (*SetLastActiveYear)(CVXLeader* leader, int year) = nullptr;
  // The unit's commander becomes none.
  void (*ClearCommander)(CVXUnit* unit) = nullptr;
  // Every battle of the unit drops the leader.
  void (*DropFromCombats)(CVXUnit* unit, CVXLeader* leader) = nullptr;
  void (*RemoveFromTable)(CVXLeaderTable* table, CVXLeader* leader) = nullptr;
};

extern CLeaderLinks gLeaderLinks;
