// Air units: their kinds of wings, range, bases, carriers, paratroopers and fall-back rule.
#include "military/AirUnit.h"

#include <algorithm>
#include <cmath>

#include "ai/AirPlan.h"
#include "core/Random.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/UnitRules.h"
#include "politics/Building.h"
#include "session/Difficulty.h"

using namespace unitrules;

namespace {
// Answers what an air unit is made of, how far it reaches, where it is based and where it falls
// back to, mostly by walking its divisions. baseProvince is the shared state behind the range,
// base and retreat rules, and SetBase keeps it in step with the unit lists of the base buildings.
// A unit can also ride on a naval unit and carry armies itself; those links point both ways, so
// loading, unloading and destruction must update both ends.
bool IsFighterType(VLTDivisionType t) {
  return t == DIV_ESCORT || t == DIV_MULTI_ROLE || t == DIV_INTERCEPTOR;
}
// Checks the kind before the cast and gives null for a division that is not an air one; callers
// skip those.
const CAirDivision* Wing(const CDivision* d) {
  return d->IsAir() ? static_cast<const CAirDivision*>(d) : nullptr;
}
// GetRetreatProvinceID takes a neighbour whose area number is this or higher as its last choice.
constexpr int kFirstSeaArea = 442;
}  // namespace

CVXAirUnit::CVXAirUnit(CVXCountry* country) {
  owner = country;
  if (country) ownerIdCopy = IdOf(country);
  SetName("");
  ShowNationality(*this, country, 12);
}

CVXAirUnit::~CVXAirUnit() {
  // The armies aboard go down with the planes.
  while (!paratroopers.IsEmpty()) {
    // Each army leaves the list before it is deleted, which is also what lets the loop end. Its
    // link back to this unit is cleared and it is taken out of its country's units, so neither
    // keeps a pointer to a deleted object.
    CVXUnit* army = paratroopers.Head().Get();
    paratroopers.Remove(army);
    static_cast<CVXLandUnit*>(army)->carryingAir = nullptr;
    if (CVXCountry* country = army->GetCountry()) {
      army->isBeingDeleted = true;
      country->GetUnits().Remove(army);
    }
    delete army;
  }
  if (carrier) carrier->UnloadAir(*this);
  // The plan prepared for the unit is the unit's; the one it runs belongs to the marshal.
  delete newAirPlan;
  newAirPlan = nullptr;
}

CVXUnit* CVXAirUnit::GetCarrier() const { return carrier; }

// Aboard a carrier the unit is listed with the fleet's aircraft and not in a province, so code
// that walks or edits its list must come through here.
CList<CVXUnit*>* CVXAirUnit::GetProvinceUnitList() {
  if (carrier) return &carrier->carriedAir;
  return CVXUnit::GetProvinceUnitList();
}

namespace {
// A unit without divisions passes no test, so the IsPure questions are all false for it rather
// than true of nothing.
template <class Test>
bool AllWings(const CVXAirUnit& air, Test test) {
  if (air.IsEmpty()) return false;
  for (auto it = air.Head(); !it.IsNone(); it = it.Next())
    if (!test(it.Get()->type)) return false;
  return true;
}
template <class Test>
bool SomeWing(const CVXAirUnit& air, Test test) {
  for (auto it = air.Head(); !it.IsNone(); it = it.Next())
    if (test(it.Get()->type)) return true;
  return false;
}
}  // namespace

// Only the first division decides, and flying bombs and rockets count too. IsPureStrategic is
// stricter: every division must be a strategic bomber.
bool CVXAirUnit::IsStrategic() const {
  if (IsEmpty()) return false;
  const VLTDivisionType t = Head().Get()->type;
  return t == DIV_STRATEGIC_BOMBER || t == DIV_FLYING_BOMB || t == DIV_FLYING_ROCKET;
}
bool CVXAirUnit::IsPureFighter() const { return AllWings(*this, IsFighterType); }
bool CVXAirUnit::IsPureTactical() const {
  return AllWings(*this, [](VLTDivisionType t) { return t == DIV_TACTICAL_BOMBER; });
}
bool CVXAirUnit::IsPureNaval() const {
  return AllWings(*this, [](VLTDivisionType t) { return t == DIV_NAVAL_BOMBER; });
}
bool CVXAirUnit::IsPureStrategic() const {
  return AllWings(*this, [](VLTDivisionType t) { return t == DIV_STRATEGIC_BOMBER; });
}
bool CVXAirUnit::IsFighter() const { return SomeWing(*this, IsFighterType); }
bool CVXAirUnit::IsTactical() const {
  return SomeWing(*this, [](VLTDivisionType t) { return t == DIV_TACTICAL_BOMBER; });
}
bool CVXAirUnit::IsNaval() const {
  return SomeWing(*this, [](VLTDivisionType t) { return t == DIV_NAVAL_BOMBER; });
}

// Interceptors do not count as escorts. Equal numbers are enough: one escort and one multi-role
// wing cover two bombers, but not three.
bool CVXAirUnit::NeedsEscortFighters() const {
  const int escorts = GetDivTypeCount(DIV_ESCORT) + GetDivTypeCount(DIV_MULTI_ROLE);
  const int bombers = GetDivTypeCount(DIV_STRATEGIC_BOMBER) + GetDivTypeCount(DIV_TACTICAL_BOMBER) +
                      GetDivTypeCount(DIV_NAVAL_BOMBER) + GetDivTypeCount(DIV_TRANSPORT_PLANE);
  return escorts < bombers;
}

bool CVXAirUnit::HasNuke() const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->HasNuke()) return true;
  return false;
}

bool CVXAirUnit::IsAtBase() const {
  return _Location == baseProvince && !InCombat() && !IsMoving();
}

int CVXAirUnit::GetCarriedLandUnits(bool) const { return paratroopers.GetSize(); }
bool CVXAirUnit::CarriesGarrison() const { return paratroopers.IsGarrison(); }

SDivisionUnitFacts CVXAirUnit::GetDivisionFacts() const {
  SDivisionUnitFacts facts = CVXCarriedUnit::GetDivisionFacts();
  facts.atBase = IsAtBase();
  // The use of the base counts only for a unit standing at it: the regain reads it then alone.
  int usage = 0;
  // Sums the sizes of the air units in the province's list that are also based there; one based
  // there but listed elsewhere adds nothing.
  if (CProvince* base = facts.atBase ? CProvince::GetProvince(baseProvince) : nullptr)
    for (auto it = base->GetUnitList().Head(); !it.IsNone(); it = it.Next())
      // The base first: the kind's question is asked of the units based there alone.
      if (it.Get()->baseProvince == baseProvince && it.Get()->isAirUnit())
        usage += it.Get()->GetSize();
  facts.airBaseUsage = static_cast<float>(usage);
  return facts;
}

bool CVXAirUnit::IsInAir() const {
  return InCombat() || IsMoving() || isRetreating || bombardment != nullptr;
}

// The wing with the shortest range limits the unit, and the result is a hundredth of the stored
// value: wings of 60000 and 30000 give 300. Without any wing the starting value remains and gives
// 1000.
float CVXAirUnit::GetRange() const {
  float smallest = 100000.0f;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (const CAirDivision* w = Wing(it.Get())) smallest = std::min(smallest, w->range);
  return smallest / 100.0f;
}

// Measured from the base, not from where the unit is now.
bool CVXAirUnit::WithinRange(CProvince& province) {
  return CVXCountry::GetDistance(baseProvince, province.GetNumber()) <= GetRange();
}

// Rebasing reaches three times as far as a mission: a range of 300 allows a base 900 away.
bool CVXAirUnit::WithinRebaseRange(CProvince& province) {
  return CVXCountry::GetDistance(baseProvince, province.GetNumber()) / 3.0f <= GetRange();
}

// The slowest division sets the pace, capped at 200. The difficulty modifier is a fraction added
// to 1, so 0.1 makes the unit a tenth faster. The province plays no part.
float CVXAirUnit::GetMovementSpeed(CProvince&) {
  float speed = 200.0f;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    speed = std::min(speed, it.Get()->GetSpeed());
  return speed * (1.0f + CDifficulty::GetDiffMod(IdOf(owner), DIFF_MOVE_SPEED));
}

CBuilding* CVXAirUnit::GetAirBase() const {
  CProvince* base = CProvince::GetProvince(baseProvince);
  return base ? base->GetAirBase() : nullptr;
}

// The base buildings keep the ids of the units based there: off the old one, on to the new.
void CVXAirUnit::SetBase(int province) {
  // GetAirBase looks at baseProvince, so the id must be removed before that changes and added
  // after. Setting the same base again therefore leaves a single entry.
  if (auto* old = dynamic_cast<CAirBase*>(GetAirBase())) old->m_Units.Remove(GetID());
  baseProvince = province;
  if (auto* base = dynamic_cast<CAirBase*>(GetAirBase())) base->m_Units.AddTail(GetID());
}

void CVXAirUnit::AssignAirBase() {
  CProvince* base = CProvince::GetProvince(baseProvince);
  // The present base is kept while it still has its building and a controller who is not an enemy;
  // otherwise the nearest accessible one is sought.
  if (base && base->GetAirBase() && base->GetController() != nullptr &&
      !Enemy(owner, base->GetController()))
    return;
  int best = -1;
  float bestDistance = 99999.0f;
  for (int id = 0; id < kProvinceSlots && owner; ++id) {
    CProvince* p = CProvince::GetProvince(id);
    if (p == nullptr || p->GetAirBase() == nullptr || !owner->HaveAccess(*p, false)) continue;
    // A base where the unit stands wins at once, without comparing distances.
    if (id == _Location) {
      best = id;
      break;
    }
    // Distances are cut to whole numbers and only a smaller one replaces the best, so 12.9 and
    // 12.1 count as equal and the lower province id stays.
    const float d = std::trunc(CVXCountry::GetDistance(_Location, id));
    if (d < bestDistance) {
      bestDistance = d;
      best = id;
    }
  }
  // Without an owner or an accessible base the old baseProvince is left as it is.
  if (best >= 0) SetBase(best);
}

void CVXAirUnit::SetInProvince(int province, CVXNavalUnit* carrierFleet) {
  // True when the unit leaves a carrier: either the fleet is named while the unit's location is 0,
  // or the unit is aboard and goes to a real province. The fleet's location is noted as the
  // previous province.
  if ((_Location == 0 && carrierFleet) || (carrier && province != 0)) {
    CVXNavalUnit* from = carrierFleet ? carrierFleet : carrier;
    previousProvince = from->GetLocation();
    from->UnloadAir(*this);
  }
  CVXUnit::SetInProvince(province);
}

int CVXAirUnit::GetAvailableCapacity() const {
  float capacity = 0.0f;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (const CAirDivision* w = Wing(it.Get())) capacity += w->transportcapability;
  // The fraction is cut off after the subtraction: 2.9 of capacity with armies of size 2 aboard
  // leaves 0. The strength of the wings does not matter here, unlike in
  // GetSupplyTransportCapacity.
  return static_cast<int>(capacity - static_cast<float>(paratroopers.GetTotalSize()));
}

bool CVXAirUnit::CanAddParatrooper(CVXLandUnit* army) const {
  return army != nullptr && GetAvailableCapacity() >= army->GetTotalSize();
}

// An army already aboard is ignored. Room is not checked here, so ask CanAddParatrooper first.
void CVXAirUnit::AddParatrooper(CVXLandUnit* army) {
  if (army == nullptr || paratroopers.Contains(army)) return;
  paratroopers.AddTail(army);
  army->carryingAir = this;
  army->digIn = 0.0f;
  // Must be noted before the army goes to province 0, or the place it came from would be lost.
  army->previousProvince = army->GetLocation();
  army->SetInProvince(0, nullptr);
}

void CVXAirUnit::RemoveParatrooper(CVXLandUnit* army) {
  if (army == nullptr) return;
  paratroopers.Remove(army);
  army->previousProvince = 0;
  army->digIn = 0.0f;
  // The army lands where the planes are now, not where it boarded.
  army->SetInProvince(_Location, nullptr);
  army->carryingAir = nullptr;
}

// Every wing that can transport must be within 0.01 of its default organisation: with a default of
// 60, 59.995 passes and 59.9 does not. Other wings are not looked at.
bool CVXAirUnit::CanParadrop() const {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    const CAirDivision* w = Wing(it.Get());
    if (w && w->transportcapability > 0.0f &&
        w->GetDefaultOrganisation() - w->organisation >= 0.01f)
      return false;
  }
  return true;
}

float CVXAirUnit::GetSupplyTransportCapacity() const {
  float capacity = 0.0f;
  // Strength counts as a percentage: a capability of 10 at strength 50 carries 5.
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (const CAirDivision* w = Wing(it.Get()))
      capacity += w->transportcapability * w->strength * 0.01f;
  return capacity;
}

bool CVXAirUnit::CanRetreatTo(int province) {
  if (province == 0 || IdOf(owner) == kRebels) return false;
  CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr) return false;
  // Land without an owner or controller is open. Elsewhere the owner must be a friend or an enemy,
  // so a neutral country's province is refused.
  if (p->GetOwner() == nullptr || p->GetController() == nullptr) return true;
  return Friend(owner, p->GetOwner()) || Enemy(owner, p->GetOwner());
}

int CVXAirUnit::GetRetreatProvinceID(bool) {
  // Only the host picks a retreat; elsewhere, and for the rebels, the answer is 0, meaning no
  // province.
  if (!IsHost() || IdOf(owner) == kRebels) return 0;
  // Away from its base the unit simply goes home. The neighbours are weighed only when it is
  // already there or has no base.
  if (baseProvince != 0 && _Location != baseProvince) return baseProvince;
  CProvince* here = GetProvince();
  if (here == nullptr || owner == nullptr) return 0;
  const CVXCountryID us = owner->GetCountryID();
  auto pact = [us](const CVXCountry* c) { return c != nullptr && c->HasWarpact(us); };
  int best = 0, bestScore = 0;
  for (int i = 0; i < here->GetUsableNeighborCount(); ++i) {
    const int id = here->GetNeighborRecord(i).neighbor;
    CProvince* n = CProvince::GetProvince(id);
    if (n == nullptr) continue;
    // Accessible land scores 102 to 116, so it beats ocean the unit can load to (50) and the area
    // fallback (45). On land, sole ownership and control comes first, then pact partners holding
    // both; other neighbours are skipped.
    int score = 0;
    if (n->IsLand() && HaveAccess(*n)) {
      const CVXCountry* o = n->GetOwner();
      const CVXCountry* c = n->GetController();
      if (o == nullptr)
        score = 104;
      else if (o == owner && c == owner)
        score = 116;
      else if (pact(o) && pact(c))
        score = 114;
      else if (c == owner)
        score = 112;
      else if (pact(c))
        score = 110;
      else if (o == owner)
        score = 108;
      else if (pact(o))
        score = 106;
      else
        score = 102;
    } else if (IsOcean(*n) && CanLoadTo(*n)) {
      score = 50;
    } else if (n->GetArea() >= kFirstSeaArea) {
      score = 45;
    } else {
      continue;
    }
    // Only a higher score replaces the best, so among equals the first neighbour in the list
    // stays.
    if (best == 0 || score > bestScore) {
      best = id;
      bestScore = score;
    }
  }
  return best;
}

bool CVXAirUnit::TryDetect(CVXNavalUnit* fleet) {
  if (fleet == nullptr) return false;
  if (fleet->CombatShowFor(owner)) return true;
  for (auto s = fleet->Head(); !s.IsNone(); s = s.Next()) {
    if (!s.Get()->IsNaval()) continue;
    const auto* ship = static_cast<const CNavalDivision*>(s.Get());
    for (auto w = Head(); !w.IsNone(); w = w.Next()) {
      const CAirDivision* wing = Wing(w.Get());
      if (wing == nullptr) continue;
      const int v = static_cast<int>(
          std::round(wing->GetSurfaceDetectionCapability() * ship->GetVisibility()));
      // Each pairing of ship and wing gets its own roll, so larger forces are found more readily.
      // Half the product is the chance in a thousand: a capability of 20 against a visibility of 5
      // gives 100, hence 50 in 1000. The floor of 1 leaves even a product of 0 a small chance.
      if (vxrand() % 1000 < std::max(v / 2, 1)) return true;
    }
  }
  return false;
}
