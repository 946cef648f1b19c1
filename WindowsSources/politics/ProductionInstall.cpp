// The production lines' entry points for the countries and the economy.
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "map/Province.h"
#include "military/MilitaryLinks.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "politics/DiplomacyServer.h"
#include "politics/GovernmentScript.h"
#include "politics/InvestmentServer.h"
#include "politics/PoliticsInstall.h"
#include "politics/ProductionTick.h"
#include "savefiles/SaveLinks.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/SessionLinks.h"

namespace {

constexpr int kConvoyTable = 1;

bool ProjectCost(int table, int kind, SItemCost* out) {
  if (out == nullptr) return false;
  if (table != kConvoyTable) {
    if (kind < 0 || kind >= PROJECT_COUNT) return false;
    out->cost = CBuilding::_BuildCosts[kind];
    out->manpower = CBuilding::_ManpowerCosts[kind];
    out->time = CBuilding::_BuildTimes[kind];
    return true;
  }
  if (kind < CONVOY_DEV_TRANSPORTS || kind > CONVOY_DEV_ESCORTS) return false;
  out->cost = CConvoyDevelopment::_BuildCosts[kind];
  out->manpower = CConvoyDevelopment::_ManpowerCosts[kind];
  out->time = CConvoyDevelopment::_BuildTimes[kind];
  return true;
}

CDevelopment* NewLine(uint32_t key) {
  switch (key) {
    case KW_DIVISION_DEVELOPMENT: return new CDivisionDevelopment;
    case KW_BRIGADE_DEVELOPMENT: return new CBrigadeDevelopment;
    case KW_PROVINCE_DEVELOPMENT: return new CProvinceDevelopment;
    default: return new CConvoyDevelopment;
  }
}

bool IsKind(const CDevelopment& line, uint32_t key) {
  switch (key) {
    case KW_DIVISION_DEVELOPMENT: return line.IsDivisionDev();
    case KW_BRIGADE_DEVELOPMENT: return line.IsBrigadeDev();
    case KW_PROVINCE_DEVELOPMENT: return line.IsProvinceDev();
    default: return line.IsConvoyDev();
  }
}

// A line's block of the country block, appended at the end of the country's list.
template <uint32_t Key>
void ReadLine(CVXCountry& country, CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("Unknown variable in Development ");
  CDevelopment* line = NewLine(Key);
  line->m_pOwner = &country;
  line->ParseFields(parser);
  country.m_Developments.AddTail(line);
}

template <uint32_t Key>
void WriteLines(const CVXCountry& country, CLSList* block) {
  for (auto it = country.m_Developments.Head(); !it.IsNone(); it = it.Next())
    if (IsKind(*it.Get(), Key))
      block->Append(new CLSymbol(static_cast<CVXTokenType>(Key), it.Get()->GetScript()));
}

template <uint32_t Key>
void InstallKey() {
  if (CSaveLinks::CountryKey* entry = CountryKeyEntry(Key)) {
    entry->Read = &ReadLine<Key>;
    entry->Write = &WriteLines<Key>;
  }
}

// The domain servers before these: the other servers' requests go on to them.
int (*gOtherDomainServers)(int, CVXEvent*) = nullptr;

int DomainServerUpdate(int server, CVXEvent* event) {
  constexpr int kInvestmentServer = 6;
  constexpr int kDiplomacyServer = 9;
  if (server == kInvestmentServer) return InvestmentServer().Update(event);
  if (server == kDiplomacyServer) return DiplomacyServer().Update(event);
  if (gOtherDomainServers != nullptr) return gOtherDomainServers(server, event);
  return 0;
}

// The research projects of the country block.
void ReadProject(CVXCountry& country, CVXParser& parser) {
  const CVXScenarioInformation* header = gGlobal.m_pScenarioInformation;
  ReadGovernmentStatement(country, parser, header != nullptr && header->m_Saved);
}

}  // namespace

void InstallProductionLinks() {
  if (CSaveLinks::CountryKey* entry = CountryKeyEntry(KW_APPLICATION)) {
    entry->Read = &ReadProject;
    entry->Write = &AppendProjects;
  }
  if (gSessionLinks.DomainServerUpdate != &DomainServerUpdate) {
    gOtherDomainServers = gSessionLinks.DomainServerUpdate;
    gSessionLinks.DomainServerUpdate = &DomainServerUpdate;
  }
  gEconomyLinks.ProductionProgress = &ProductionProgress;
  gEconomyLinks.FinishProvinceProjects = &FinishProvinceProjects;
  gEconomyLinks.RepriceProduction = &RepriceProduction;
  gEconomyLinks.ClearResearchSlots = &ClearResearchSlots;
  gMilitaryLinks.DevelopmentName = [](CDevelopment* line) { return line->GetName(); };
  gSessionLinks.ClearDevelopments = [](int id) {
    if (CProvince* province = CProvince::GetProvince(id))
      province->GetProductionLines().RemoveAll();
  };
  InstallConvoyLinks();
  InstallKey<KW_DIVISION_DEVELOPMENT>();
  InstallKey<KW_BRIGADE_DEVELOPMENT>();
  InstallKey<KW_PROVINCE_DEVELOPMENT>();
  InstallKey<KW_CONVOY_DEVELOPMENT>();
  gCountryLinks.DeleteDevelopment = [](CDevelopment* development) { delete development; };
  gEconomyLinks.ProjectCost = &ProjectCost;
}
