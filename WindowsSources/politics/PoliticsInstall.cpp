// Politics' entry points for the countries, the economy and the forces.
#include "politics/PoliticsInstall.h"

#include <algorithm>
#include <memory>

#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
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

namespace {

CMinister* FindMinister(const CVXID& id) {
  return dynamic_cast<CMinister*>(CVXDynamicObject::GetObjectFromID(id));
}

bool MinisterFacts(const CVXID& id, SMinisterFacts* facts) {
  const CMinister* minister = FindMinister(id);
  if (minister == nullptr) return false;
  facts->id = id;
  facts->personality = minister->GetPersonality();
  facts->category = minister->GetCategory();
  facts->startYear = minister->GetStartYear();
  facts->position = minister->GetPosition();
  facts->rulingCabinet = const_cast<CMinister*>(minister)->GetCabinets().Contains(CABINET_RULING);
  return true;
}

float PolicyFactor(const CVXDomesticPolicy* policy, EPolicyFactor factor) {
  switch (factor) {
    case POLICY_PROD_TIME_AND_COST: return policy->GetProdTimeAndCostMod();
    case POLICY_GEARING_BONUS: return policy->GetGearingBonusMod();
    case POLICY_CG_TO_MONEY: return policy->GetCGToMoneyMod();
    case POLICY_TOTAL_IC: return policy->GetTotalICMod();
    case POLICY_MANPOWER_GROWTH: return policy->GetManpowerGrowthMod();
    case POLICY_MANPOWER_EXPERIENCE: return policy->GetManpowerExpMod();
    case POLICY_DISSENT_SPEED: return policy->GetDissentSpeedMod();
    default: return 1.0f;
  }
}

// The share of IC the population expects in consumer goods: less at war, as the policy and the
// ministers ask, easier at a lower difficulty.
float ConsumerGoodsNeeded(const CVXCountry* country) {
  float needed = country->AmIAtWar() ? 0.1f : 0.2f;
  if (country->m_pDomesticPolicy) needed *= country->m_pDomesticPolicy->GetCGDemandMod();
  needed *= 1.0f - CDifficulty::GetDiffMod(country->GetCountryID(), DIFF_DISSENT);
  const float divisor = gGlobal.GetEconomyVar(2);
  if (divisor != 0.0f) needed /= divisor;
  needed *= country->GetMinisterModifier(PROD_CONSUMER_GOODS);
  return std::clamp(needed, 0.01f, 0.9f);
}

const CList<uint32_t>* Numbers(uint32_t tech, bool alternatives) {
  CTechnologyApp* app = CTechnology::FindApp(tech);
  return app ? &app->GetNumbers(alternatives) : nullptr;
}

}  // namespace

void InstallPoliticsLinks() {
  CCountryLinks& c = gCountryLinks;
  c.NewDomesticPolicy = [](CVXCountry* country) { return new CVXDomesticPolicy(country); };
  c.DeleteDomesticPolicy = [](CVXDomesticPolicy* policy) { delete policy; };
  c.CurrentIdeology = [](const CVXDomesticPolicy* p) { return p->GetCurrentIdeology(); };
  c.PolicySlider = [](const CVXDomesticPolicy* p, int slider) { return p->GetSlider(slider); };
  c.BelligerenceNeeded = [](const CVXDomesticPolicy* p, int offset) {
    return p->GetBelligerenceNeeded(offset);
  };
  c.DoWDissentCost = [](const CVXDomesticPolicy* p) { return p->GetDoWDissentCost(); };
  c.CategoryName = [](int category) { return CMinister::GetCategoryName(category); };
  c.AlignmentType = [](int category) { return CMinister::GetAlignmentType(category); };
  c.DeleteProject = [](CTechnologyProject* project) { delete project; };
  c.DeleteTeam = [](CTechnologyTeam* team) { delete team; };
  c.MinisterFacts = &MinisterFacts;
  c.MinisterDiploBonus = &CMinister::GetDiploBonus;
  c.TechExists = [](uint32_t tech) { return CTechnology::FindApp(tech) != nullptr; };
  c.TechRequirements = [](uint32_t tech) { return Numbers(tech, false); };
  c.TechAlternatives = [](uint32_t tech) { return Numbers(tech, true); };

  InstallProductionLinks();
  gEconomyLinks.PolicyFactor = &PolicyFactor;
  gEconomyLinks.ConsumerGoodsNeeded = &ConsumerGoodsNeeded;
}
