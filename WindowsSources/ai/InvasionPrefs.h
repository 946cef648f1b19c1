#pragma once
// The "invasion" block of a computer player's preferences: whether it invades overseas at all,
// the weights of candidate target provinces, the greatest distance, preferred embarkation
// provinces and target provinces with values.
#include <cstdint>

#include "core/List.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXParser;

class CVXInvasionPrefs : public CLScripter {
 public:
  enum Redirect : int32_t { REDIRECT_PRIORITY = 0, REDIRECT_NEAREST = 1, REDIRECT_HOME = 2 };

  CVXInvasionPrefs() = default;
  CVXInvasionPrefs(const CVXInvasionPrefs&) = delete;
  CVXInvasionPrefs& operator=(const CVXInvasionPrefs&) = delete;
  ~CVXInvasionPrefs() override;

  // The block's statements up to its "}" (taken) or the end of the file. Always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  // The value of the first "target" record for the province; 0 when it is not listed.
  int GetTargetVal(int province) const;
  bool IsStagingProvince(int province) const { return m_StagingProvinces.Contains(province); }

  bool m_Invasion = true;
  float m_Base = 1.0f;
  float m_Random = 1.0f;
  float m_Coastal = 1.0f;
  float m_Beach = 1.0f;
  float m_Distance = 1.0f;
  float m_MaxDistance = 99999.0f;
  float m_Pocket = 1.0f;
  float m_Island = 1.0f;
  float m_Enemy = 1.0f;
  float m_AdjacentEnemy = 1.0f;
  float m_AirBase = 0.1f;
  float m_NavalBase = 0.1f;
  float m_AirSupport = 0.1f;
  bool m_Ignore = false;
  bool m_HelpAllies = true;
  Redirect m_Redirect = REDIRECT_NEAREST;
  CList<VLTProvinceValue*> m_Targets;
  CList<int> m_StagingProvinces;
};
