#pragma once
// The "air_marshal" block of a computer player's preferences: what each kind of air mission's
// outcome is worth, what a unit's cost counts for, and the kinds of task force it forms.
#include "ai/AirTaskForce.h"
#include "core/Date.h"
#include "core/List.h"
#include "script/Script.h"

class CVXParser;

class CVXAirMarshalPrefs : public CLScripter {
 public:
  CVXAirMarshalPrefs();
  ~CVXAirMarshalPrefs() override;
  CVXAirMarshalPrefs(const CVXAirMarshalPrefs&) = delete;
  CVXAirMarshalPrefs& operator=(const CVXAirMarshalPrefs&) = delete;

  // Statements up to the block's "}" (its "{" read); the first task-force kind of a reading
  // replaces the kinds held. A key the block has not stops the reading. Always 0.
  int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  void Cleanup();

  float m_ICxDaysCostFactor = 10.0f;
  float m_ManpowerCostFactor = 100.0f;
  float m_DestructionRiskThreshold = 0.2f;
  float m_AirSuperiorityDesirability = 3.0f;
  float m_AirSuperiorityLossTolerance = 0.8f;
  float m_GroundAttackLossTolerance = 1.0f;
  float m_GroundAttackDesirability = 2.0f;
  float m_InterdictionLossTolerance = 1.5f;
  float m_InterdictionDesirability = 1.0f;
  float m_LogisticalStrikeLossTolerance = 1.5f;
  float m_LogisticalStrikeEfficiency = 0.01f;
  float m_LogisticalStrikeDesirability = 4.0f;
  float m_RunwayCrateringLossTolerance = 1.0f;
  float m_RunwayCrateringEfficiency = 0.01f;
  float m_RunwayCrateringDesirability = 1.0f;
  float m_StrategicStrikeTolerance = 1.0f;
  float m_StrategicStrikeEfficiency = 0.01f;
  float m_StrategicStrikeDesirability = 5.0f;
  float m_InstallationStrikeTolerance = 1.0f;
  float m_InstallationStrikeEfficiency = 0.01f;
  float m_InstallationStrikeDesirability = 1.0f;
  float m_NavalStrikeTolerance = 1.0f;
  float m_NavalStrikeDesirability = 10.0f;
  float m_PortStrikeTolerance = 1.0f;
  float m_PortStrikeDesirability = 9.0f;
  CList<CAirTaskForceType*> m_TaskForceTypes;
  // The game date at which a task-force kind was last read; zero until then.
  CDate m_TaskForceDate{};
};
