// The countries' entry points for the script reader, the static-id look-up and the game object.
#include "country/CountryInstall.h"

#include <algorithm>
#include <string>

#include "core/Debug.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "politics/Diplomacy.h"
#include "script/ScriptLinks.h"
#include "session/SessionLinks.h"

CCountryLinks gCountryLinks;

namespace {

CVXStaticObject* CountryLookup(uint32_t index) {
  return index < static_cast<uint32_t>(COUNTRY_COUNT) ? CVXCountry::_pCountry[index] : nullptr;
}

const char* IDToTag(int id) { return CCountryDB::IDToTag(id); }
int TagToID(const char* tag) { return CCountryDB::TagToID(tag); }

// The table is read once at start-up; a file that cannot be used ends the start with its reason.
void InitCountryTable() {
  std::string error;
  if (!CCountryDB::Init(error)) _AssertRelease("Error in DB: %s", error.c_str());
}

bool CountryExists(int id) { return CVXCountry::Get(id) != nullptr; }
// A country the game makes without a block (the rebels at the start) takes its acting capital
// as the end of a block gives it, so that its saved game reads back the same.
void ConstructCountry(int id) {
  CVXCountry::ConstructCountry(id);
  if (CVXCountry* country = CVXCountry::Get(id)) country->SetCapital();
}
void ClearCountries() { CVXCountry::InitCountryArray(); }
const char* CountryName(int id) { return CCountryDB::IDToName(id); }

// Every country's Shutdown, in id order.
void ShutDownCountries() {
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CVXCountry* country = CVXCountry::Get(id)) country->Shutdown();
}

float GetResource(int id, int resource) {
  const CVXCountry* country = CVXCountry::Get(id);
  return country ? country->GetResource(resource) : 0.0f;
}

void AddResource(int id, int resource, float amount) {
  CVXCountry* country = CVXCountry::Get(id);
  if (country == nullptr) return;
  switch (resource) {
    case RESOURCE_OIL: country->AddOil(amount); break;
    case RESOURCE_ENERGY: country->AddEnergy(amount); break;
    case RESOURCE_METAL: country->AddMetal(amount); break;
    case RESOURCE_RARE_MATERIALS: country->AddRareMaterials(amount); break;
    case RESOURCE_MONEY: country->AddMoney(amount); break;
    case RESOURCE_SUPPLIES: country->AddSupplies(amount); break;
    default: break;
  }
}

// The five flow accounts trade and the puppets' hand-over book into, cleared each day.
void ResetDailyFlows(int id) {
  CVXCountry* country = CVXCountry::Get(id);
  if (country == nullptr) return;
  for (int account : {ACC_TRADE_OUT, ACC_TRADE_IN, ACC_GIVEN_AWAY, ACC_FROM_PUPPETS, ACC_TO_MASTER})
    for (int r = 0; r < RESOURCE_COUNT; ++r) country->Account(account, r) = 0.0f;
}

void AddTradeFlow(int id, int resource, int account, float amount) {
  CVXCountry* country = CVXCountry::Get(id);
  if (country == nullptr || resource < 0 || resource >= RESOURCE_COUNT) return;
  switch (account) {
    case TRADE_OUT: country->Account(ACC_TRADE_OUT, resource) += amount; break;
    case TRADE_IN: country->Account(ACC_TRADE_IN, resource) += amount; break;
    case TRADE_VOLUME: country->Account(ACC_GIVEN_AWAY, resource) += amount; break;
    default: break;
  }
}

float TradeEfficiency(int id, int toward) {
  const CVXCountry* country = CVXCountry::Get(id);
  if (country == nullptr || toward < 0 || toward >= COUNTRY_COUNT) return 1.0f;
  return country->m_TradeEfficiency[toward];
}

const CVXDipRelation* Relation(int id, int toward) {
  const CVXCountry* country = CVXCountry::Get(id);
  return country && country->m_pDiplomacy ? country->m_pDiplomacy->GetRelation(toward) : nullptr;
}

bool AtWar(int id, int toward) {
  const CVXDipRelation* relation = Relation(id, toward);
  return relation && relation->m_bAtWar;
}

float RelationValue(int id, int toward) {
  const CVXDipRelation* relation = Relation(id, toward);
  return relation ? relation->GetValue() : 0.0f;
}

void SetRelationValue(int id, int toward, float value) {
  CVXCountry* country = CVXCountry::Get(id);
  if (country == nullptr || country->m_pDiplomacy == nullptr) return;
  if (CVXDipRelation* relation = country->m_pDiplomacy->GetRelation(toward))
    relation->SetValue(value);
}

void SetRelationFlag(int id, int toward, int flag, bool on) {
  CVXCountry* country = CVXCountry::Get(id);
  if (country == nullptr || country->m_pDiplomacy == nullptr) return;
  CVXDipRelation* relation = country->m_pDiplomacy->GetRelation(toward);
  if (relation == nullptr) return;
  if (flag == RELATION_TRADE)
    relation->m_bTrade = on;
  else if (flag == RELATION_NON_AGGRESSION)
    relation->m_bNonAggression = on;
}

// The treaties a country takes part in (not owned by it).
void ClearTradeTreaties(int id) {
  if (CVXCountry* country = CVXCountry::Get(id)) country->m_Treaties.RemoveAll();
}

void AddTradeTreaty(int id, CVXObj* treaty) {
  CVXCountry* country = CVXCountry::Get(id);
  if (country && treaty && !country->m_Treaties.Contains(treaty))
    country->m_Treaties.AddTail(treaty);
}

}  // namespace

void InstallCountryLinks() {
  CVXStaticObject::SetCountryLookup(&CountryLookup);
  gScriptLinks.TagToID = &TagToID;
  gScriptLinks.IDToTag = &IDToTag;
  gSessionLinks.InitCountryTable = &InitCountryTable;
  gSessionLinks.CountryExists = &CountryExists;
  gSessionLinks.ConstructCountry = &ConstructCountry;
  gSessionLinks.ShutDownCountries = &ShutDownCountries;
  gSessionLinks.ClearCountries = &ClearCountries;
  gSessionLinks.CountryName = &CountryName;
  gSessionLinks.GetResource = &GetResource;
  gSessionLinks.AddResource = &AddResource;
  gSessionLinks.ResetDailyFlows = &ResetDailyFlows;
  gSessionLinks.AddTradeFlow = &AddTradeFlow;
  gSessionLinks.TradeEfficiency = &TradeEfficiency;
  gSessionLinks.AtWar = &AtWar;
  gSessionLinks.RelationValue = &RelationValue;
  gSessionLinks.SetRelationValue = &SetRelationValue;
  gSessionLinks.SetRelationFlag = &SetRelationFlag;
  gSessionLinks.ClearTradeTreaties = &ClearTradeTreaties;
  gSessionLinks.AddTradeTreaty = &AddTradeTreaty;
  InstallCountryCreationLinks();
}
