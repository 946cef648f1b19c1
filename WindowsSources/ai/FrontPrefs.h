#pragma once
// The "front" block of a computer player's preferences: the odds the land fronts want before they
// attack and before they break off, how recklessly they strip provinces, how they spread their
// divisions, when they panic, their reserve, attack factors by terrain and weather, passivity
// towards particular countries and province priorities.
#include <cstdint>

#include "core/List.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXParser;

// How a front spreads its divisions over its provinces.
enum VLTFrontDistribution : int32_t {
  DISTRIB_EVEN = 0,
  DISTRIB_REACTIVE = 1,
  DISTRIB_DEFENSIVE = 2,
  DISTRIB_OFFENSIVE = 3,
  DISTRIB_OP_DEFENSIVE = 4,
};

class VLTFrontPrefs : public CLScripter {
 public:
  VLTFrontPrefs() = default;
  VLTFrontPrefs(const VLTFrontPrefs&) = delete;
  VLTFrontPrefs& operator=(const VLTFrontPrefs&) = delete;
  ~VLTFrontPrefs() override;

  // Empties the handicap and passivity lists.
  void Cleanup();
  // The block's statements up to its "}" (taken) or the end of the file; only the keys named
  // change. Always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // The factor of the first province_priorities entry for the province, in the list.
  const CList<VLTProvinceFloat*>& GetProvincePriorities() const { return m_ProvincePriorities; }
  const CList<VLTCountryValue*>& GetEnemyHandicap() const { return m_EnemyHandicap; }
  const CList<VLTCountryValue*>& GetPassivity() const { return m_Passivity; }

  int32_t m_EnemyReinfDays = 6;
  float m_Strength = 1.0f;
  float m_Organisation = 1.0f;
  float m_DigIn = 1.0f;
  float m_SoftAttack = 1.0f;
  float m_HardAttack = 1.0f;
  float m_GroundDefense = 1.0f;
  float m_River = 1.0f;
  float m_FrozenAttack = 1.0f;
  float m_SnowAttack = 1.0f;
  float m_BlizzardAttack = 1.0f;
  float m_StormAttack = 1.0f;
  float m_MuddyAttack = 1.0f;
  float m_LargeFort = 1.0f;
  float m_SmallFort = 1.0f;
  float m_Occupied = 0.8f;
  float m_Owned = 0.5f;
  float m_JungleAttack = 1.0f;
  float m_MountainAttack = 1.0f;
  float m_SwampAttack = 1.0f;
  float m_ForestAttack = 1.0f;
  float m_HillAttack = 1.0f;
  float m_UrbanAttack = 1.0f;
  float m_SupportDefenseProp = 0.33f;
  float m_ReserveProp = 0.2f;
  float m_PanicRatioVsAI = 3.0f;
  float m_PanicRatioVsHuman = 2.0f;
  float m_BaseAttackOdds = 2.5f;
  float m_MinAttackOdds = 1.0f;
  float m_MaxAttackOdds = 3.0f;
  float m_ReinforceOdds = 1.0f;
  float m_WithdrawOdds = 0.5f;
  int32_t m_Recklessness = 1;
  VLTFrontDistribution m_DistribVsAI = DISTRIB_OP_DEFENSIVE;
  VLTFrontDistribution m_DistribVsHuman = DISTRIB_OP_DEFENSIVE;
  CList<VLTProvinceFloat*> m_ProvincePriorities;
  CList<VLTCountryValue*> m_EnemyHandicap;
  CList<VLTCountryValue*> m_Passivity;
};
