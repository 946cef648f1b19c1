// What the map reads and changes of a country, through the country object itself.
#include "map/CountryView.h"

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Mission.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "session/Difficulty.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/event.h"

namespace MapCountry {

namespace {
// Gives the relation flags below one null check: a country without a diplomacy object and an id
// without a relation both come back as null, which the callers read as "flag not set".
const CVXDipRelation* Relation(const CVXCountry& c, int id) {
  return c.m_pDiplomacy != nullptr ? c.m_pDiplomacy->GetRelation(id) : nullptr;
}
}  // namespace

// The range test runs on the wide value before it is narrowed. An id of 4294967297 is refused
// here, where a cast done first could turn it into 1.
CVXCountry* Get(long long id) {
  if (id < 0 || id >= COUNTRY_COUNT) return nullptr;
  return CVXCountry::Get(static_cast<int>(id));
}

int Id(const CVXCountry* c) { return c != nullptr ? c->GetCountryID() : -1; }

bool IsEnemy(const CVXCountry& c, int id) { return c.IsEnemy(id); }
bool IsFriend(const CVXCountry& c, int id) { return c.IsFriend(id); }
bool IsAllied(const CVXCountry& c, int id) { return c.IsAllied(id); }
bool AmIAtWar(const CVXCountry& c) { return c.AmIAtWar(); }

// The flag is read from c's own relation towards id. The other country's record is not consulted,
// so the answer is c's view only.
bool SameWarSide(const CVXCountry& c, int id) {
  const CVXDipRelation* relation = Relation(c, id);
  return relation != nullptr && relation->m_bSameSide;
}

bool AtWarWith(const CVXCountry& c, int id) {
  const CVXDipRelation* relation = Relation(c, id);
  return relation != nullptr && relation->m_bAtWar;
}

bool HasAccessWith(const CVXCountry& c, int id) {
  return c.m_pDiplomacy != nullptr && c.m_pDiplomacy->HasAccessWith(id);
}
// 0 covers both a country without a diplomacy object and whatever m_Master holds as 0, so callers
// cannot tell the two apart.
int PuppetMaster(const CVXCountry& c) {
  return c.m_pDiplomacy != nullptr ? c.m_pDiplomacy->m_Master : 0;
}
const void* Alliance(const CVXCountry& c) { return c.m_pAlliance; }

// The null test on alliance matters: two countries without an alliance both hold null, and a bare
// comparison would count them as members of the same one.
bool InAlliance(const void* alliance, int id) {
  const CVXCountry* c = Get(id);
  return alliance != nullptr && c != nullptr && c->m_pAlliance == alliance;
}

bool IsFascist(const CVXCountry& c) { return c.IsFascist(); }
bool IsCommunist(const CVXCountry& c) { return c.IsCommunist(); }
int GovernmentType(const CVXCountry& c) { return c.GetGovernmentType(); }

// The id is checked before it indexes gCountryControl; an id outside the table answers false, the
// same as a country with another control kind.
bool IsComputerPlayed(const CVXCountry& c) {
  const int id = c.GetCountryID();
  return id >= 0 && id < COUNTRY_COUNT && gCountryControl[id] == 0;
}

// The cast is needed because GetNationalProvinces is not const; only a lookup is made on the list.
bool IsNationalProvince(const CVXCountry& c, int province) {
  return const_cast<CVXCountry&>(c).GetNationalProvinces().Contains(province);
}

int Capital(const CVXCountry& c) { return c.GetCapital(); }
// The capital while the country holds it, else the province standing in for it.
int ActingCapital(CVXCountry& c) { return c.GetActingCapital(); }

void SetCapital(CVXCountry& c, int province) {
  c.m_Capital = province;
  c.m_ActingCapital = province;
}

CList<int>& OwnedProvinces(CVXCountry& c) { return c.GetOwnedProvinces(); }
// Hands out the country's list itself, not a copy. Code that writes through it has to move
// ControlStamp as well, or walks remembered at the old count would still be taken as current.
CList<int>& ControlledProvinces(CVXCountry& c) { return c.GetControlledProvinces(); }
int ControlledCount(CVXCountry& c) { return c.GetControlledProvinces().GetSize(); }
float Distance(int a, int b) { return CVXCountry::GetDistance(a, b); }
CList<CVXLandArea*>& LandAreas(CVXCountry& c) { return c.GetLandAreas(); }
void AddLandArea(CVXCountry& c, CVXLandArea& area) { c.AddLandArea(area); }
bool RemoveLandArea(CVXCountry& c, CVXLandArea& area) { return c.RemoveLandArea(area); }
CVXOwnerArea* HomeArea(CVXCountry& c) { return c.GetHomeArea(); }

// Each call starts with an empty visited list that is dropped on return, so no search is cut short
// by areas an earlier one went through.
int CalcSupplierProvince(CVXCountry& c, CProvince& province) {
  CList<CVXLandArea*> visited;
  return c.CalcSupplierProvince(province, visited, nullptr);
}

float TotalIC(CVXCountry& c) { return static_cast<float>(c.GetTotalIC()); }

// The two tests are independent. Two convoys starting here and one ending here give 250 + 250 + 50
// = 550, and a single convoy with both ends here counts 300.
int ConvoyPortBonus(CVXCountry& c, int province) {
  int bonus = 0;
  for (auto it = c.m_Convoys.Head(); !it.IsNone(); it = it.Next()) {
    if ((*it)->m_Start == province) bonus += 250;
    if ((*it)->m_End == province) bonus += 50;
  }
  return bonus;
}

void UpdateAlliedAreas() {
  // A whole world's areas are freed after its heads: nothing to rebuild, no country to ask.
  if (CAIKing::LiveCount() == 0) return;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    // The cast gives null for a missing country as well as for one that is not a CVXAI, so one
    // test covers both. HasKing must be asked before GetKing is followed.
    auto* c = dynamic_cast<CVXAI*>(Get(id));
    if (c != nullptr && c->HasKing()) c->GetKing()->UpdateAlliedAreas();
  }
}

float Dissent(const CVXCountry& c) { return c.m_Dissent; }
// A country without a domestic policy takes the neutral factor.
float ResourceProdMod(const CVXCountry& c) {
  return c.m_pDomesticPolicy ? c.m_pDomesticPolicy->GetResourceProdMod() : 1.0f;
}
float OccupiedDissentMod(const CVXCountry& c) {
  return c.m_pDomesticPolicy ? c.m_pDomesticPolicy->GetOccupiedDissentMod() : 1.0f;
}
float NationalDissentMod(const CVXCountry& c) {
  return c.m_pDomesticPolicy ? c.m_pDomesticPolicy->GetNationalDissentMod() : 1.0f;
}
float PartisanRiskMod(const CVXCountry& c) {
  return c.m_pDomesticPolicy ? c.m_pDomesticPolicy->GetPartisanRiskMod() : 1.0f;
}
float IndustrialMod(const CVXCountry& c) { return c.m_IndustrialModifier; }
float PeacetimeICMod(const CVXCountry& c) { return c.m_PeacetimeICMod; }

float OilMinisterMod(const CVXCountry& c) { return c.GetMinisterModifier(RESOURCE_OIL); }

float DifficultyMod(CVXCountry& c) {
  return CDifficulty::GetDiffMod(c.GetCountryID(), DIFF_RESOURCES);
}
float AntiPartisanFactor(const CVXCountry& c) {
  return c.m_MissionEfficiency[MISSION_ANTI_PARTISAN_DUTY];
}
float AttritionMod(const CVXCountry& c) { return c.m_AttritionMod; }
float AAEfficiency(const CVXCountry& c) { return c.m_AAEfficiency; }
float SupplyEff(CVXCountry& c) { return c.GetSupplyEff(0); }
float Belligerence(const CVXCountry& c) { return c.m_Belligerence; }
void SetBelligerence(CVXCountry& c, float value) { c.m_Belligerence = value; }
float Stock(const CVXCountry& c, int resource) { return c.GetResource(resource); }

// Each stock goes through the country's own Add method. A number without a case, 4 among them,
// changes nothing and reports nothing.
void AddStock(CVXCountry& c, int resource, float amount) {
  switch (resource) {
    case 0: c.AddOil(amount); break;
    case 1: c.AddEnergy(amount); break;
    case 2: c.AddMetal(amount); break;
    case 3: c.AddRareMaterials(amount); break;
    case 5: c.AddSupplies(amount); break;
    default: break;
  }
}

const char* Name(const CVXCountry& c) { return c.GetName(); }
bool IsLocal(const CVXCountry& c) { return c.IsLocal(); }
// Nothing is taken off the list here: each matching line only gets an event carrying its id, and
// removing the line is left to whoever handles that event.
void CancelProvinceDevelopments(CVXCountry& c, int province) {
  for (auto it = c.m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    const CDevelopment* line = *it;
    // The kind is tested along with the place, so a line that is not a province development stays
    // even if its m_Location equals the province.
    if (!line->IsProvinceDev() || line->m_Location != province) continue;
    // A new event is made for each line and not deleted here; it is handed over with
    // PostLocalEvent.
    auto* cancel = new CVXIdentityEvent(_CVXEVT_CANCEL_DEVELOPMENT_, INVESTMENT_SERVER);
    cancel->GetBlock()->object = line->GetID();
    cancel->GetBlock()->value = 0;
    PostLocalEvent(cancel);
  }
}
void StartProvinceDevelopment(CVXCountry& c, int kind, int size) {
  // A series of its own, tied to no province, ready in 30 days at no cost.
  c.StartProvinceDevelopment(CVXDynamicObject::GetUniqueDynamicID(), kind, 0, size, 30, 0.0f, 0.0f);
}

}  // namespace MapCountry
