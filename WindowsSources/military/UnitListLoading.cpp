// What a group of fleets can take aboard and what the armies about to board weigh.
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/UnitList.h"
#include "military/UnitRules.h"

namespace {

// A fleet that may carry the unit: same country, in no battle, and not held back by a computer
// player's other plans.
bool Eligible(const CVXUnit* fleet, const CVXUnit& cargo) {
  if (!fleet->isNavalUnit() || fleet->GetCountry() != cargo.GetCountry() || fleet->InCombat())
    return false;
  const CVXCountry* country = cargo.GetCountry();
  // A differing agent only bars the fleet when the cargo's country is an AI without military
  // control. For other countries, or when neither side has a country, the agent is ignored.
  if (fleet->agent != cargo.agent && country && country->IsAI() && !country->IsMilitaryControlled())
    return false;
  return true;
}

// The cast is unchecked, so the caller must know the unit is naval: GetAvailableTPC asks that
// itself, the loading tests go through Eligible.
int FreeTPC(const CVXUnit* fleet) { return static_cast<const CVXNavalUnit*>(fleet)->GetFreeTPC(); }

}  // namespace

int CVXUnitList::GetAvailableTPC(const CVXCountry& country) const {
  int free = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->isNavalUnit() && it.Get()->GetCountry() == &country) free += FreeTPC(it.Get());
  return free;
}

int CVXUnitList::GetWeight() const {
  int weight = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->isLandUnit()) weight += static_cast<const CVXLandUnit*>(it.Get())->GetWeight();
  return weight;
}

// Armies count while they still stand on a neighbouring land province and their next step is this
// sea. Two such armies weighing 3 and 4 give 7; one standing still adds nothing.
int CVXUnitList::GetLoadingWeight(const CVXCountry& country, CProvince& sea) const {
  int weight = 0;
  for (int i = 0; i < sea.GetUsableNeighborCount(); ++i) {
    CProvince* n = sea.GetNeighbor(i);
    if (n == nullptr || n->IsWater()) continue;
    for (auto it = n->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      if (unit->isLandUnit() && unit->GetCountry() == &country &&
          unit->GetNextProv() == sea.GetNumber())
        weight += static_cast<CVXLandUnit*>(unit)->GetWeight();
    }
  }
  return weight;
}

// A single fleet must take the whole army: with 4 free in each of two fleets, an army of weight 6
// is refused.
bool CVXUnitList::CanLoadArmy(CVXLandUnit& army) const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (Eligible(it.Get(), army) && FreeTPC(it.Get()) >= army.GetWeight()) return true;
  return false;
}

// Units that are not armies are passed over, so a list without any army gives true.
bool CVXUnitList::CanLoadArmies(CVXUnitList& armies) const {
  for (auto it = armies.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->isLandUnit() && !CanLoadArmy(*static_cast<CVXLandUnit*>(it.Get()))) return false;
  return true;
}

// Unlike an army, an air unit may be spread over the fleets: 4 and 4 free take a weight of 6.
// Without an eligible fleet the answer is false even for weight 0.
bool CVXUnitList::CanLoadAir(CVXAirUnit& air) const {
  int sum = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    if (!Eligible(it.Get(), air)) continue;
    sum += FreeTPC(it.Get());
    if (sum >= air.GetWeight()) return true;
  }
  return false;
}

// The cast gives null for other kinds of unit, which skips them. A plane away from its base does
// not count, however much room it has.
bool CVXUnitList::HasEmptyTransportPlane(CVXUnit& unit) const {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    const auto* air = dynamic_cast<const CVXAirUnit*>(it.Get());
    if (air && air->GetAvailableCapacity() >= unit.GetSize() && air->IsAtBase()) return true;
  }
  return false;
}

bool CVXUnitList::HasEmptyTransportShips(CVXUnit& unit) const {
  return unit.isLandUnit() && CanLoadArmy(static_cast<CVXLandUnit&>(unit));
}
