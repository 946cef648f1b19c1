// The production lines' entry points for the countries and the economy.
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "politics/Development.h"
#include "politics/PoliticsInstall.h"
#include "savefiles/SaveLinks.h"
#include "script/Parser.h"
#include "script/Script.h"

namespace {

constexpr int kConvoyTable = 1;

bool ProjectCost(int table, int kind, SItemCost* out) {
  if (out == nullptr) return false;
  if (table != kConvoyTable) {
    ReportNotBuilt("CBuilding cost table");
    return false;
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

}  // namespace

void InstallProductionLinks() {
  InstallKey<KW_DIVISION_DEVELOPMENT>();
  InstallKey<KW_BRIGADE_DEVELOPMENT>();
  InstallKey<KW_PROVINCE_DEVELOPMENT>();
  InstallKey<KW_CONVOY_DEVELOPMENT>();
  gCountryLinks.DeleteDevelopment = [](CDevelopment* development) { delete development; };
  gEconomyLinks.ProjectCost = &ProjectCost;
}
