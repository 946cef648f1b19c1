#pragma once
// The "military" and "bomber" blocks of a computer player's preferences: the mix of division types
// and brigades to build with the limits on series, and the bomber block read and checked but not
// kept.
#include <cstdint>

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
