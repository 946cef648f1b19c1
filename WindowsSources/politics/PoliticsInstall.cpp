// Politics' entry points for the countries, the economy and the world state.
#include "politics/PoliticsInstall.h"

#include <algorithm>
#include <memory>

#include "country/Country.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyLinks.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "script/Parser.h"
#include "session/Difficulty.h"
#include "session/Global.h"
#include "session/SessionLinks.h"

namespace {

CMinister* FindMinister(const CVXID& id) {
  return dynamic_cast<CMinister*>(CVXDynamicObject::GetObjectFromID(id));
}

// A minister of the minister tables: the one already known under the row's id is updated.
CMinister* MakeMinister(const SMinisterRow& row, bool* isNew) {
  const DynamicID id(MINISTER_TYPE_ID, static_cast<uint32_t>(row.id));
  CMinister* minister = FindMinister(id);
  *isNew = minister == nullptr;
  if (minister == nullptr) {
    minister = new CMinister;
    minister->CVXDynamicObject::Create(id);
  }
  minister->SetName(row.name);
  minister->SetCountry(row.country);
  minister->SetPosition(row.position);
  minister->SetStartYear(row.startYear);
  const int category = CMinister::FindCategory(row.category);
  if (!minister->AcceptsCategory(category)) minister->AddAcceptedCategory(category);
  minister->SetPersonality(CMinister::FindPersonality(row.personality));
  minister->SetLoyalty(CMinister::FindLoyalty(row.loyalty));
  minister->SetPicName(row.picture);
  minister->AddCabinet(row.section == 0 ? CABINET_RULING : CABINET_REPLACEMENT);
  return minister;
}

CTechnologyTeam* MakeTechTeam(const STechTeamRow& row) {
  const DynamicID id(TECH_TEAM_TYPE_ID, static_cast<uint32_t>(row.id));
  if (CVXDynamicObject::GetObjectFromID(id) != nullptr) return nullptr;
  auto* team = new CTechnologyTeam;
  team->CVXDynamicObject::Create(id);
  team->m_Country = row.country;
  team->SetName(row.name);
  team->SetPicName(row.picture);
  team->SetSkill(row.skill);
  team->m_StartYear = row.startYear < 100 ? row.startYear + 1900 : row.startYear;
  team->m_EndYear = row.endYear < 100 ? row.endYear + 1900 : row.endYear;
  for (int i = 0; i < row.specialityCount && i < 5; ++i)
    team->SetSpeciality(FindResearchTypeType(row.specialities[i]));
  return team;
}

// The policy tables other parts read at the same moment are chained behind the matrix.
void (*gOtherPolicyTables)() = nullptr;
void ReadPolicyTables() {
  CVXDomesticPolicy::Read();
  CConvoyDevelopment::ReadCostsAndTimes();
  CBuilding::ReadCostsAndTimes();
  if (gOtherPolicyTables) gOtherPolicyTables();
}

}  // namespace

void InstallPoliticsLinks() {
  InstallProductionLinks();
  InstallConstructionLinks();

  CSessionLinks& s = gSessionLinks;
  s.MakeMinister = &MakeMinister;
  s.MakeTechTeam = &MakeTechTeam;
  s.ReadMinisterBlock = [](CVXParser& parser) {
    auto minister = std::make_unique<CMinister>();
    minister->ParseFields(parser);
    return minister.release();
  };
  s.MinisterCountry = [](CMinister* minister) { return minister->GetCountry(); };
  s.DeleteMinister = [](CMinister* minister) { delete minister; };
  s.DeleteTechTeam = [](CTechnologyTeam* team) { delete team; };
  s.GiveOutTechTeam = [](CTechnologyTeam* team) {
    CVXCountry* country = CVXCountry::Get(team->m_Country);
    if (country == nullptr || country->m_Teams.Contains(team)) return false;
    country->m_Teams.AddTail(team);
    return true;
  };
  s.TechTeamCountry = [](CTechnologyTeam* team) { return static_cast<int>(team->m_Country); };
  s.InitTechnology = &CTechnology::Init;
  s.ShutDownTechnology = &CTechnology::Shutdown;
  if (s.ReadPolicyTables != &ReadPolicyTables) {
    gOtherPolicyTables = s.ReadPolicyTables;
    s.ReadPolicyTables = &ReadPolicyTables;
  }
}
