#pragma once
// The leader-ratio block of a country's computer-player preferences: how many leaders of the
// three highest ranks each service (land, sea, air: the leader types) keeps for the size of the
// country's forces.
#include "military/Leader.h"
#include "script/Script.h"

class CVXParser;

class CVXLeaderRatio : public CLScripter {
 public:
  static constexpr int SERVICES = 3;
  static constexpr int RANKS = 3;

  CVXLeaderRatio();
  // The block up to its "}" (taken) or the end of the file; its "{" read. Unknown keys are
  // passed over. Always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // Land, sea and air; ranks 0, 1 and 2.
  float m_Ratio[SERVICES][RANKS];
};
