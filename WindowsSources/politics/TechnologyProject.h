#pragma once
// A research project: one technology researched by one team of a country, component by
// component, one tick a day.
#include <cstdint>

#include "core/Identity.h"
#include "core/VXObj.h"
#include "politics/Technology.h"
#include "script/Script.h"

class CTechnologyTeam;
class CVXCountry;
class CVXParser;

constexpr int PROJECT_TYPE_ID = 17;

class CTechnologyProject : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  explicit CTechnologyProject(CVXCountry* country) : m_pCountry(country) {}
  ~CTechnologyProject() override;
  int Update(CVXEvent* event) override { return CVXObj::Update(event); }
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  int GetProgress(int n) const;
  void SetProgress(int n, float value);
  float GetRawProgress(int n) const;
  void TickProgress(int number);
  bool IsFinished() const;
  float GetProgressPercent() const;

  // Links the project and the team to each other (either may be null).
  void SetTeam(CTechnologyTeam* team);
  CTechnologyTeam* GetTeam() const { return m_pTeam; }
  void SetTechnology(CTechnologyApp* technology) { m_pTechnology = technology; }
  CTechnologyApp* GetTechnology() const { return m_pTechnology; }
  CVXCountry* GetCountry() const { return m_pCountry; }
  // Drops the team without touching it (the team is going away).
  void ForgetTeam() { m_pTeam = nullptr; }

  bool m_bPaid = true;
  bool m_bOngoing = false;

 private:
  CTechnologyApp* m_pTechnology = nullptr;
  CTechnologyTeam* m_pTeam = nullptr;
  CVXCountry* m_pCountry;
  float m_Progress[TECH_COMPONENT_COUNT] = {};
};

// What the country's daily research handler does when a project is finished: the technology is
// known, no longer a blueprint, and its effects run for the country when this machine is the host.
void CompleteTechnology(CVXCountry& country, CTechnologyApp& technology, bool host);
