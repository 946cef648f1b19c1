// The countries' entry points for the script reader, the static-id look-up and the map.
#include "country/CountryInstall.h"

#include <algorithm>

#include "country/CommandLinks.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "script/ScriptLinks.h"

CCountryLinks gCountryLinks;

namespace {

CVXStaticObject* CountryLookup(uint32_t index) {
  return index < static_cast<uint32_t>(COUNTRY_COUNT) ? CVXCountry::_pCountry[index] : nullptr;
}

const char* IDToTag(int id) { return CCountryDB::IDToTag(id); }
int TagToID(const char* tag) { return CCountryDB::TagToID(tag); }

// The country the player at this machine plays, or -1.
int LocalCountry() {
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (const CVXCountry* country = CVXCountry::Get(id); country != nullptr && country->IsLocal())
      return id;
  return -1;
}

// The country's own answers on its forces and production, for the commands and the production
// lines' daily step.
void InstallForceLinks() {
  gCommandLinks.CanRedeploy = [](CVXCountry* c, CVXUnit* unit) { return c->CanRedeploy(unit); };
  gCommandLinks.CanReinforce = [](CVXCountry* c, CDivision* d) { return c->CanReinforce(d); };
  gCommandLinks.CanUpgrade = [](CVXCountry* c, CDivision* d) { return c->CanUpgrade(d); };
  gCommandLinks.OffensiveSupplyCost = [](CVXCountry* c, CList<CVXUnit*>* units) {
    return c->CalcOffensiveSupplyCost(units);
  };
  gCommandLinks.OffensiveFuelCost = [](CVXCountry* c, CList<CVXUnit*>* units) {
    return c->CalcOffensiveFuelCost(units);
  };
}

}  // namespace

void InstallCountryLinks() {
  CVXStaticObject::SetCountryLookup(&CountryLookup);
  gEconomyLinks.DetermineTAEffectivity = [](CVXCountry* country) {
    country->DetermineTAEffectivity();
  };
  gEconomyLinks.PerformReinforceAndUpgrade = [](CVXCountry* country, bool apply) {
    country->PerformReinforceAndUpgrade(apply);
  };
  gScriptLinks.TagToID = &TagToID;
  gScriptLinks.IDToTag = &IDToTag;
  gCountryLinks.LocalCountry = [] { return std::max(0, LocalCountry()); };
  gEconomyLinks.RevoltServer = [](CVXCountry* country) { country->RevoltServer(); };
  InstallForceLinks();
}
