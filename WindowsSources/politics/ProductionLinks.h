#pragma once
// What the production lines' daily step uses of parts of the game not built here: the country's
// deployment requests, its deployment and policy rules, and the sound service. Their owners fill
// these entries when they start; an empty entry is reported as missing and its step is left out.
class CVXCountry;
class CDevelopment;

struct CProductionLinks {
  // CVXCountry::DeployToPool: asks the host to put a finished division or brigade into the force
  // pool.
  void (*DeployToPool)(CVXCountry* country, CDevelopment* line) = nullptr;
  // CVXCountry::DeployDevelopment with no unit and the id NOID: a finished item to a province (-1
  // for a convoy line).
  void (*DeployDevelopment)(CVXCountry* country, CDevelopment* line, int province) = nullptr;
  // CVXCountry::IsLegalDeployment of a line in a province, with no unit.
  bool (*IsLegalDeployment)(CVXCountry* country, CDevelopment* line, int province) = nullptr;
  // CVXCountry::CanChangePolicy: a slider may move to the value now.
  bool (*CanChangePolicy)(const CVXCountry* country, int slider, int value) = nullptr;
  // CAIResearcher::MaintainProjects: a computer country keeps its research going.
  void (*MaintainProjects)(CVXCountry* country) = nullptr;
  // The player's technology window: marked for a refresh, or rebuilt (SwitchState(15)) when
  // shown.
  void (*RefreshTechnologyWindow)(CVXCountry* country, bool rebuild) = nullptr;
  // CSound::Play.
  void (*PlaySound)(int sound) = nullptr;
};

extern CProductionLinks gProductionLinks;
