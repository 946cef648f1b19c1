#pragma once
// The construction block of a computer player's preferences: how much industry the armament
// minister may put into province buildings, and when, how high and where it builds each kind.
#include <cstdint>

#include "core/List.h"
#include "script/Script.h"
#include "script/lexer.h"

class CVXParser;

// How a construction setting applies: always, never, at war, at peace.
enum VLTConstructionMode : int {
  CM_YES = 0,
  CM_NO = 1,
  CM_ATWAR = 2,
  CM_NOT_ATWAR = 3,
};

class VLTConstructionPrefs : public CLScripter {
 public:
  VLTConstructionPrefs() = default;
  VLTConstructionPrefs(const VLTConstructionPrefs&) = delete;
  VLTConstructionPrefs& operator=(const VLTConstructionPrefs&) = delete;
  ~VLTConstructionPrefs() override = default;

  // Empties the fort border countries.
  void Cleanup() { m_FortBorders.RemoveAll(); }
  // The block's statements up to its "}" (taken) or the end of the file; always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  float m_MaxFactor = 0.2f;
  int32_t m_Transports = -1;
  int32_t m_Escorts = -1;
  VLTConstructionMode m_AAMode = CM_NO;
  int32_t m_MaxAALevel = 10;
  CList<int> m_AAProvs;
  VLTConstructionMode m_CoastalFortMode = CM_NO;
  int32_t m_MaxCoastalLevel = 5;
  CList<int> m_CoastalFortProvs;
  VLTConstructionMode m_RadarMode = CM_NO;
  int32_t m_MaxRadar = 5;
  CList<int> m_RadarProvs;
  VLTConstructionMode m_AirBaseMode = CM_NO;
  int32_t m_MaxAirBase = 5;
  CList<int> m_AirBaseProvs;
  VLTConstructionMode m_NavalBaseMode = CM_NO;
  int32_t m_MaxNavalBase = 5;
  CList<int> m_NavalBaseProvs;
  VLTConstructionMode m_NuclearMode = CM_NO;
  int32_t m_MaxNuclear = 10;
  int32_t m_NuclearProv = 0;
  VLTConstructionMode m_RocketMode = CM_NO;
  int32_t m_MaxRocket = 10;
  int32_t m_RocketProv = 0;
  VLTConstructionMode m_LandFortMode = CM_NO;
  CList<int> m_FortBorders;
  int32_t m_MaxLandLevel = 5;
  CList<int> m_FortProvs;
  bool m_ICAtWar = true;
  int32_t m_ForceICUntil = 1900;
  int32_t m_ICEndYear = 1946;
  CList<int> m_ICProvs;
};
