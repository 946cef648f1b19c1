#pragma once
// The military blocks of a computer player's preferences: the "military" block (the mix of division
// types and brigades to build with the limits on series), the bomber block (read and checked but
// not kept) and the leader-ratio block (how many leaders of the three highest ranks each service,
// land, sea and air, keeps for the size of the country's forces).
#include <cstdint>

#include "military/Leader.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXParser;

class CVXMilitaryPrefs : public CLScripter {
 public:
  CVXMilitaryPrefs();
  // Statements up to the block's "}" (its "{" read); keys it has not are passed over. The type
  // weights are then brought to a total of exactly 100. Always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  bool m_RelativeBuildScheme = true;
  int32_t m_MaxBatchPeace = 800;
  int32_t m_MaxBatchWar = 500;
  int32_t m_MaxBatchHomeFront = 190;
  float m_BrigadeWeights[BRIGADE_TYPE_COUNT] = {};
  float m_DivisionWeights[DIVISION_TYPE_COUNT] = {};

 private:
  void Normalize();
};

// Read into a fresh object and dropped: its keys are checked, nothing reads its values.
class CVXBomberPrefs : public CLScripter {
 public:
  static constexpr int VALUES = 18;
  CVXBomberPrefs();
  int ParseFields(CVXParser& parser);
  // No bomber block is written.
  CLScript* GetScript() const override { return nullptr; }
  void SetScript(CLScript*) override {}

  float m_Values[VALUES];
};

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
