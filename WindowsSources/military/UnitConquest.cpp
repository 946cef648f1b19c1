// What a change of hands does to the units: a conquered province's units of its old owner are
// destroyed, and the idle air units based in a province that changes controller are deleted.
#include "military/UnitConquest.h"

#include <vector>

#include "country/Country.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "session/EventClasses.h"

namespace {

CVXID CountryId(const CVXCountry* country) {
  return CVXID(ID_COUNTRY, static_cast<uint32_t>(country ? country->GetCountryID() : 0));
}

}  // namespace

void DestroyConqueredUnits(CProvince& province, CVXCountry& oldOwner) {
  const int here = province.GetNumber();
  // Gathered first: deleting a unit takes it out of the list being walked.
  std::vector<CVXUnit*> doomed;
  for (auto it = oldOwner.GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit->GetCountry() != unit->GetOriginalOwner()) continue;
    if (unit->GetLocation() == here || (unit->isAirUnit() && unit->baseProvince == here))
      doomed.push_back(unit);
  }
  for (CVXUnit* unit : doomed) {
    std::vector<CDivision*> divisions;
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) divisions.push_back(d.Get());
    for (CDivision* division : divisions) {
      division->location = 0;
      const CVXCountry* country = division->GetCountry() ? division->GetCountry() : &oldOwner;
      auto* remove = new CVXAddDivisionEvent(_CVXEVT_REMOVE_DIVISION_, CountryId(country));
      remove->GetBlock()->unit = division->GetID();
      remove->GetBlock()->division = division->GetID();
      remove->GetBlock()->value = 0;
      remove->GetBlock()->minusOne = -1;
      ProcessLocalEvent(remove);
    }
    unit->isExiled = true;
    if (CVXCountry* original = unit->GetOriginalOwner()) original->DeleteUnit(unit->GetID());
  }
}

void DeleteIdleAirUnits(CProvince& province) {
  const int here = province.GetNumber();
  std::vector<CVXUnit*> idle;
  for (auto it = province.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit->isAirUnit() && unit->baseProvince == here && !unit->InCombat() &&
        unit->bombardment == nullptr && !unit->IsMoving())
      idle.push_back(unit);
  }
  for (CVXUnit* unit : idle) {
    auto* event = new CVXUnitEvent(_CVXEVT_UNITDELETE_, CountryId(unit->GetCountry()));
    event->GetBlock()->unit = unit->GetID();
    event->GetBlock()->flag1 = 1;
    event->GetBlock()->flag2 = 0;
    ProcessGlobalEvent(event);
  }
}
