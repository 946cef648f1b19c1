#pragma once
// A research team: people with a skill, research specialities and the years they can work, who
// hold one of a country's five research slots and run one research project.
#include <cstdint>

#include "core/Identity.h"
#include "core/VXObj.h"
#include "politics/ResearchTypes.h"
#include "script/Script.h"

class CTechnologyProject;
class CVXParser;

constexpr int TECH_TEAM_TYPE_ID = 10;

// One row of a research-team file, as the world's databases read it.
struct STechTeamRow {
  int32_t id = 0;
  int32_t country = 0;
  float skill = 0;
  int32_t startYear = 0;
  int32_t endYear = 0;
  const char* name = "";
  const char* picture = "";
  const char* specialities[5] = {};
  int32_t specialityCount = 0;
};

class CTechnologyTeam : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  CTechnologyTeam() = default;
  ~CTechnologyTeam() override;
  int Update(CVXEvent* event) override { return CVXObj::Update(event); }
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // The team of a row of the research-team tables; null when a team with its id exists.
  static CTechnologyTeam* MakeFromRow(const STechTeamRow& row);
  // Hands an unassigned team to its country's list; true when it was handed out now.
  bool GiveOut();

  static int FindResearchTypeType(const char* token) { return ::FindResearchTypeType(token); }
  static const char* GetResearchTypeToken(int type) { return ::GetResearchTypeToken(type); }
  static const char* GetResearchTypeName(int type) { return ::GetResearchTypeName(type); }

  void SetPicName(const char* text);
  const char* GetPicName() const { return m_Picture; }
  void SetSkill(float skill);
  float GetSkill() const { return m_Skill; }
  float GetSalary() const;
  bool IsActive() const;
  bool IsAvailable() const;
  CLScript* GetResearchTypesScript(int unused) const;
  bool HasSpeciality(int type) const {
    return type >= 0 && type < RESEARCH_TYPE_COUNT && m_Specialities[type];
  }
  void SetSpeciality(int type) {
    if (type >= 0 && type < RESEARCH_TYPE_COUNT) m_Specialities[type] = true;
  }

  float m_Skill = 0.0f;
  bool m_Specialities[RESEARCH_TYPE_COUNT] = {};
  char m_Picture[64] = {};
  int32_t m_Country = 0;
  int32_t m_EndYear = 1999;
  int32_t m_StartYear = 1900;
  CTechnologyProject* m_pProject = nullptr;
};
