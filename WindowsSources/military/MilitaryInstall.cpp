// The divisions' entry points for the world state, the countries and the map.
#include "military/MilitaryInstall.h"

#include <memory>
#include <vector>

#include "combat/Combat.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "country/LeaderLinks.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/Leader.h"
#include "military/LeaderServer.h"
#include "military/MilitaryLinks.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "military/UnitServer.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/Global.h"

CMilitaryLinks gMilitaryLinks;

namespace {

constexpr int kLandRecord = 0;
constexpr int kAirRecord = 1;
constexpr int kDivisionModel = 0;

void DeleteModel(CDivisionTemplate* model) { delete model; }
void DeleteDivision(CDivision* division) { delete division; }

CDivisionTemplate* NewUpgradeTemplate(int kind, int divisionType) {
  CDivisionTemplate* record =
      kind == kLandRecord  ? static_cast<CDivisionTemplate*>(new CLandDivisionTemplate)
      : kind == kAirRecord ? static_cast<CDivisionTemplate*>(new CAirDivisionTemplate)
                           : new CNavalDivisionTemplate;
  if (divisionType >= 0 && divisionType < DIVISION_TYPE_COUNT)
    record->type = static_cast<VLTDivisionType>(divisionType);
  return record;
}

// A model's costs with the country's upgrade record added field by field.
bool ModelCost(const CVXCountry* country, int kind, int type, int model, SItemCost* out) {
  if (country == nullptr || out == nullptr) return false;
  const bool division = kind == kDivisionModel;
  const CDivisionTemplate* templ =
      division ? country->FindTemplate(type, model) : country->FindExtra(type, model);
  if (templ == nullptr) return false;
  const CDivisionTemplate* upgrade =
      division ? country->FindUpgradeTemplate(type) : country->FindUpgradeExtra(type);
  out->cost = templ->cost + (upgrade ? upgrade->cost : 0.0f);
  out->manpower = templ->manpower + (upgrade ? upgrade->manpower : 0.0f);
  out->time = templ->buildtime + (upgrade ? upgrade->buildtime : 0);
  out->supply = templ->supplyconsumption + (upgrade ? upgrade->supplyconsumption : 0.0f);
  return true;
}

// The country's leader handlers reach the leaders through these.
void InstallLeaderLinks() {
  CLeaderLinks& l = gLeaderLinks;
  l.Find = [](const CVXID& id) { return CVXLeader::GetLeader(id); };
  l.AsObject = [](CVXLeader* leader) { return static_cast<CVXObj*>(leader); };
  l.Loyalty = [](const CVXLeader* leader) { return static_cast<int>(leader->loyalty); };
  l.SetLoyalty = [](CVXLeader* leader, int loyalty) { leader->loyalty = loyalty; };
  l.SetSkill = [](CVXLeader* leader, int skill) { leader->SetSkill(skill); };
  l.Promote = [](CVXLeader* leader, bool keepSkill) { leader->Promote(keepSkill); };
  l.Unit = [](const CVXLeader* leader) { return leader->GetUnit(); };
  l.SetLastActiveYear = [](CVXLeader* leader, int year) { leader->endyear = year; };
  l.ClearCommander = [](CVXUnit* unit) {
    if (CVXLeader* leader = unit->GetOwnCommander()) leader->SetUnit(nullptr);
    unit->SetCommander(nullptr);
  };
  l.DropFromCombats = [](CVXUnit* unit, CVXLeader* leader) {
    for (auto it = unit->combats.Head(); !it.IsNone(); it = it.Next())
      it.Get()->RemoveOldLeader(leader);
  };
  l.RemoveFromTable = [](CVXLeaderTable* table, CVXLeader* leader) { table->Remove(leader); };
}

}  // namespace

void InstallMilitaryLinks() {
  InstallLeaderLinks();
  InstallUnitLinks();
  // Units and leaders.
  gCountryLinks.UpdateUnit = [](CVXUnit* u, CVXEvent* e) { return u->Update(e); };
  gCountryLinks.NewLeaderTable = [] { return new CVXLeaderTable; };
  gCountryLinks.DeleteLeaderTable = [](CVXLeaderTable* table) { delete table; };
  gCountryLinks.IsLandUnit = [](const CVXUnit* u) { return u->isLandUnit(); };
  gCountryLinks.IsAirUnit = [](const CVXUnit* u) { return u->isAirUnit(); };
  gCountryLinks.IsNavalUnit = [](const CVXUnit* u) { return u->isNavalUnit(); };
  gCountryLinks.UnitProvince = [](const CVXUnit* u) { return u->GetLocation(); };
  gCountryLinks.UnitDivisionCount = [](const CVXUnit* u) { return u->GetSize(); };
  gCountryLinks.TotalLandSize = [](const CVXCountry* c) {
    return TotalLandSize(const_cast<CVXCountry*>(c)->GetUnits(), false);
  };
  gCountryLinks.DeleteUnit = [](CVXUnit* u) {
    u->isBeingDeleted = true;
    delete u;
  };
  gCountryLinks.UnitCommander = [](CVXUnit* u) { return u->GetOwnCommander(); };
  gCountryLinks.LeaderCountry = [](CVXLeader* l) { return l->GetCountry(); };
  gCountryLinks.LeaderCountryID = [](CVXLeader* l) { return static_cast<int>(l->country); };
  gCountryLinks.AsLeader = [](CVXObj* entry) { return dynamic_cast<CVXLeader*>(entry); };
  gCountryLinks.SetLeaderCountry = [](CVXLeader* l, CVXCountry* c) { l->SetCountry(c); };
  gCountryLinks.SetLeaderCountryID = [](CVXLeader* l, int c) { l->country = c; };

  // Divisions and models.
  gScriptLinks.ObjectExists = [](const CVXID& id) {
    return CVXDynamicObject::GetObjectFromID(id) != nullptr;
  };
  gCountryLinks.NewUpgradeTemplate = &NewUpgradeTemplate;
  gCountryLinks.DeleteTemplate = &DeleteModel;
  gCountryLinks.DeleteDivision = &DeleteDivision;
  gEconomyLinks.ModelCost = &ModelCost;
}
