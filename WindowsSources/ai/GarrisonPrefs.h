#pragma once
// The garrison block of a computer player's preferences: the weights of the garrison minister's
// province priorities, the threat of its neighbours, its overrides and garrison multipliers.
#include <cstdint>

#include "core/List.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXParser;

class CVXGarrisonPrefs : public CLScripter {
 public:
  CVXGarrisonPrefs() = default;
  CVXGarrisonPrefs(const CVXGarrisonPrefs&) = delete;
  CVXGarrisonPrefs& operator=(const CVXGarrisonPrefs&) = delete;
  ~CVXGarrisonPrefs() override {
    Cleanup();
    m_Ignore.RemoveAll();
  }

  // Deletes the records of the three record lists; the ignored provinces stay.
  void Cleanup();
  // The block's statements up to its "}" (taken) or the end of the file; always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  bool m_bDefendOverseasBeaches = false;
  float m_fKeyPointPrioMult = 0.0f;
  float m_fRevoltRiskMult = 0.0f;
  int32_t m_nReserves = 20;
  int32_t m_nBeach = 50;
  int32_t m_nCapital = 100;
  int32_t m_nHumanBorder = 200;
  int32_t m_nWarTarget = 100;
  int32_t m_nOpposingAlliance = 100;
  int32_t m_nClaimThreat = 100;
  int32_t m_nUnstableBorder = 50;
  CList<int> m_Ignore;
  CList<VLTCountryValue*> m_CountryPriorities;
  CList<VLTProvinceValue*> m_ProvincePriorities;
  float m_fWarZoneOdds = 2.0f;
  float m_fHomeMultiplier = 0.5f;
  // The float nearest 0.3333, not a third.
  float m_fOverseasMultiplier = 0.3333f;
  int32_t m_nHomePeaceCap = 10000;
  CList<VLTProvinceFloat*> m_AreaMultipliers;
};
