// What a country may do with its forces and production: models and brigades, moving, merging,
// disbanding and redeploying units, deployment of pooled divisions and finished production,
// province projects, reinforcement, upgrades and offensives. They read state and change nothing,
// except that a deployment check forgets a pooled division's unreachable waiting place.
#include <cmath>

#include "country/Country.h"
#include "map/ControlStamp.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "map/SlotOwners.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/DivisionKind.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "politics/Technology.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

// The air unit's division limit and an air list's largest merged size.
constexpr int kAirWingLimit = 41;
// Lowest infrastructure at which SiteTakes accepts industry. The test there is a strict less-than,
// so a province at exactly this value passes.
constexpr float kIndustryInfrastructure = 0.33f;

// T is deduced from the list and from the value, so both must have the same type. That is why
// CanUpgrade casts model + 1, which is an int, back to short.
template <class T>
bool Contains(const CList<T>& list, T value) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() == value) return true;
  return false;
}

// These range checks must pass before a type or kind is used as an index into the per-type lists,
// the counts or the brigade table.
bool ValidType(int type) { return type >= 0 && type < DIVISION_TYPE_COUNT; }
bool ValidKind(int kind) { return kind >= 0 && kind < BRIGADE_TYPE_COUNT; }
bool ValidProject(int kind) { return kind > PROJECT_NONE && kind < PROJECT_COUNT; }

// Zero, negative and too large numbers all become null, so callers can treat "no place given" and
// "no such province" with one test.
CProvince* ProvinceOf(int province) {
  return province > 0 && province < PROVINCE_SLOTS ? CProvince::GetProvince(province) : nullptr;
}

// The cast drops any fraction, so a configured 4.9 counts as 4.
int AirWingLimit() { return static_cast<int>(gGlobal.GetCombatVar(kAirWingLimit)); }

// The size one build step adds to a building of the kind.
float BuildStep(int kind) { return ValidProject(kind) ? CBuilding::_BuildSizes[kind] : 0.0f; }

float MaxSize(int kind) { return CBuilding::GetMaxSize(static_cast<VLTProvinceProject>(kind)); }

// dynamic_cast gives null for a null unit as well as for a unit of another kind, so callers need
// to test the result only.
const CVXLandUnit* AsArmy(const CVXUnit* unit) { return dynamic_cast<const CVXLandUnit*>(unit); }
const CVXNavalUnit* AsFleet(const CVXUnit* unit) { return dynamic_cast<const CVXNavalUnit*>(unit); }
const CVXAirUnit* AsAir(const CVXUnit* unit) { return dynamic_cast<const CVXAirUnit*>(unit); }

bool CarriesParatroopers(const CVXUnit* unit) {
  const CVXAirUnit* air = AsAir(unit);
  return air && !air->paratroopers.IsEmpty();
}

// The controller of the unit's province is a friend of the country, or there is none.
bool FriendlyGround(const CVXCountry& country, const CProvince* province) {
  const CVXCountry* controller = province ? province->GetController() : nullptr;
  return controller == nullptr || country.IsFriend(controller->GetCountryID());
}

// A unit standing still where it may be reinforced or upgraded. The supply, the one costly
// question, is asked last.
bool ReadyUnit(const CDivision& division, const CVXUnit& unit) {
  if (unit.InCombat() || unit.isRetreating || unit.GetLocation() <= 0) return false;
  // An air division must stand at its own base and not be moving. For other divisions neither is
  // asked.
  if (division.IsAir() && (unit.GetLocation() != unit.baseProvince || unit.IsMoving()))
    return false;
  return unit.HasSupply();
}

// What a province itself asks of a building of the kind: a coast for coastal forts and naval
// bases, infrastructure for industry, and, once the country has a reactor or rocket site
// anywhere, that one already stands here to grow.
bool SiteTakes(const CVXCountry& country, int kind, const CProvince& target) {
  if ((kind == PROJECT_COASTAL_FORT || kind == PROJECT_NAVAL_BASE) && !target.IsCoastal())
    return false;
  if (kind == PROJECT_INDUSTRY && target.GetInfrastructure() < kIndustryInfrastructure)
    return false;
  const CBuilding* building = target.GetBuilding(kind);
  // A missing building counts as size 0. Once the country has capacity, a province without the
  // building therefore fails the two tests below, while one at size 1.0 or more may grow.
  const float size = building ? building->GetSize() : 0.0f;
  if (kind == PROJECT_NUCLEAR_REACTOR && country.GetNuclearCapacity() > 0 && size < 1.0f)
    return false;
  if (kind == PROJECT_ROCKET_TEST_SITE && country.GetRocketCapacity() > 0 && size < 1.0f)
    return false;
  return true;
}

// An offensive's cost: 60 times the sum of what every division of the units uses.
template <class PerDivision>
float OffensiveCost(const CList<CVXUnit*>* units, PerDivision perDivision) {
  // No list costs nothing, so a caller for whom null means "not possible" has to test for it
  // first, as CanStartOffensive does.
  if (units == nullptr) return 0.0f;
  float sum = 0.0f;
  for (auto u = units->Head(); !u.IsNone(); u = u.Next())
    if (u.Get())
      for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next())
        if (const CDivision* division = d.Get()) sum += perDivision(*division);
  // Two divisions using 0.5 and 0.25 sum to 0.75 and cost 45.
  return 60.0f * sum;
}

}  // namespace

// ---- Identity and figures ----

bool CVXCountry::IsValidProvince(int province) {
  return province > 0 && province < FIRST_BORDER_PROVINCE;
}

float CVXCountry::GetSurplus(int resource) const {
  return GetDailyIncome(resource) - GetDailyExpense(resource);
}

bool CVXCountry::IsBuildingTroops(int province) {
  return GetProvincialLimitAlreadyUsed(province) > 0;
}

bool CVXCountry::IsProvinceSupplyForUs(CProvince& province) const {
  // CanSupply takes a non-const country, hence the cast in this const method.
  return province.CanSupply(const_cast<CVXCountry*>(this));
}

bool CVXCountry::CanLoadParatrooper(CVXAirUnit* air, CVXLandUnit* army) const {
  return air && army && air->CanAddParatrooper(army);
}

// ---- Models and brigades ----

bool CVXCountry::HasModel(VLTDivisionType type, short model) const {
  // A model listed as both known and obsolete does not count as had. The type is checked first
  // because it indexes both arrays.
  return ValidType(type) && Contains(m_DivisionModels[type], model) &&
         !Contains(m_ObsoleteDivisionModels[type], model);
}

bool CVXCountry::HasModel(VLTDivisionExtra kind, short model) const {
  return ValidKind(kind) && Contains(m_BrigadeModels[kind], model) &&
         !Contains(m_ObsoleteBrigadeModels[kind], model);
}

// False does not prove that the model is current: an invalid type, or a model the country never
// had, gives false too.
bool CVXCountry::IsObsoleteModel(short model, VLTDivisionType type) const {
  return ValidType(type) && Contains(m_ObsoleteDivisionModels[type], model);
}

bool CVXCountry::IsObsoleteModel(short model, VLTDivisionExtra kind) const {
  return ValidKind(kind) && Contains(m_ObsoleteBrigadeModels[kind], model);
}

// The division type and the brigade kind must belong to the same branch (land, air or naval) and
// the table must allow the pair. Both are range-checked first, as they index that table.
bool CVXCountry::CanAttach(VLTDivisionExtra kind, VLTDivisionType type) {
  if (!ValidType(type) || !ValidKind(kind)) return false;
  const bool matches = (CDivision::IsLand(type) && CDivision::IsLand(kind)) ||
                       (CDivision::IsAir(type) && CDivision::IsAir(kind)) ||
                       (CDivision::IsNaval(type) && CDivision::IsNaval(kind));
  return matches && gGlobal.m_AllowedBrigades[type][kind];
}

// The brigade comes as a CDivision whose extra holds its kind. The division must be in a unit
// outside combat, carry no brigade yet and have no offensive; the kind itself is left to the
// overload above.
bool CVXCountry::CanAttach(CDivision* division, CDivision* brigade) const {
  if (division == nullptr || brigade == nullptr) return false;
  const CVXUnit* unit = division->GetUnit();
  if (unit == nullptr || unit->InCombat()) return false;
  if (division->extra != EXTRA_NONE || division->HasOffensive()) return false;
  // Location 0 means the brigade waits nowhere in particular, and the capital stands in for it.
  const int p = brigade->location != 0 ? brigade->location : m_Capital;
  const CProvince* here = unit->GetProvince();
  // The waiting place must have the same owner as the province where the division stands. If that
  // province is missing or has no owner, the waiting place is not compared at all.
  if (here && here->GetOwner()) {
    const CProvince* waiting = ProvinceOf(p);
    if (waiting == nullptr || waiting->GetOwner() != here->GetOwner()) return false;
  }
  return CanAttach(brigade->extra, division->type);
}

bool CVXCountry::IsPossibleNuke(const CDivision* division) const {
  if (division == nullptr) return false;
  // A strategic bomber qualifies by type alone, while the two flying types also need the country's
  // missile carrier flag.
  if (division->type == DIV_STRATEGIC_BOMBER) return true;
  return (division->type == DIV_FLYING_BOMB || division->type == DIV_FLYING_ROCKET) &&
         m_bMissileCarrier;
}

bool CVXCountry::CanLoadNuke(const CDivision* division) const {
  if (division == nullptr) return false;
  // A division without a unit, such as a pooled one, skips these checks and is judged by its type
  // only.
  if (const CVXUnit* unit = division->GetUnit())
    if (unit->IsMoving() || unit->bombardment != nullptr || unit->InCombat()) return false;
  return IsPossibleNuke(division);
}

// ---- Units ----

bool CVXCountry::CanMoveUnit(const CList<CVXUnit*>* units) const {
  if (units == nullptr) return false;
  // Null entries are passed over and an empty list gives true; one unit in combat or retreat stops
  // the whole selection.
  for (auto it = units->Head(); !it.IsNone(); it = it.Next())
    if (it.Get() && (it.Get()->InCombat() || it.Get()->isRetreating)) return false;
  return true;
}

bool CVXCountry::CanAddDivision(const CVXUnit* unit, const CDivision*) const {
  if (unit == nullptr) return false;
  if (!unit->isAirUnit()) return true;
  // The test is strict because one more division is to be added: with a limit of 4, a unit of 3
  // may grow and a unit of 4 may not. CanMerge compares the finished sum instead, so there a total
  // of 4 passes.
  return unit->GetSize() < AirWingLimit();
}

// The first pass checks the common place and gathers totals over the whole list; the second judges
// each unit against them. The two cannot be joined as they stand, since whether rockets are mixed
// with other units is known only after the last unit was seen.
bool CVXCountry::CanMerge(const CList<CVXUnit*>* units) const {
  if (units == nullptr || units->GetSize() < 2) return false;
  // -1 marks that no unit has set the common province yet.
  int province = -1;
  bool air = false, rockets = false, allRockets = true;
  float size = 0.0f;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (unit == nullptr || unit->InCombat()) return false;
    if (province >= 0 && unit->GetLocation() != province) return false;
    province = unit->GetLocation();
    air = air || unit->isAirUnit();
    size += static_cast<float>(unit->GetTotalSize());
    const bool rocket = unit->IsRocket();
    rockets = rockets || rocket;
    allRockets = allRockets && rocket;
  }
  // A single air unit in the list brings the limit into force for the summed size of all units.
  if (air && static_cast<int>(size) > AirWingLimit()) return false;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (const CVXLandUnit* army = AsArmy(unit))
      if (army->carryingFleet || army->carryingAir) return false;
    if (unit->GetCountry() != this) return false;
    if (const CVXNavalUnit* fleet = AsFleet(unit))
      if (!fleet->carriedLand.IsEmpty() || !fleet->carriedAir.IsEmpty()) return false;
    // Rockets merge with rockets only. With one rocket unit and one other air unit, rockets is
    // true and allRockets is false, so the merge is refused.
    if (unit->isAirUnit() && (CarriesParatroopers(unit) || (rockets && !allRockets))) return false;
    if (unit->IsMoving() || unit->GetOriginalOwner() != this) return false;
  }
  return true;
}

bool CVXCountry::CanDisband(const CList<CVXUnit*>* units) const {
  if (units == nullptr || CVXGame::IsTutorial()) return false;
  for (auto it = units->Head(); !it.IsNone(); it = it.Next())
    if (it.Get() && it.Get()->InCombat()) return false;
  // Unlike the combat pass above, which skips null entries, this one refuses them. An empty list
  // passes both.
  for (auto it = units->Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (unit == nullptr) return false;
    if (const CVXLandUnit* army = AsArmy(unit))
      if (army->carryingFleet) return false;
    if (unit->GetCountry() != this) return false;
  }
  return true;
}

bool CVXCountry::CanReOrganise(const CVXUnit* unit) const {
  return unit && !unit->InCombat() && !unit->IsMoving();
}

bool CVXCountry::CanRedeploy(const CVXUnit* unit) const {
  if (unit == nullptr || unit->IsEmpty() || unit->isRetreating || unit->InCombat()) return false;
  CVXCountry* original = unit->GetOriginalOwner();
  // From here on original is this country, so the later calls on it ask about the country itself.
  if (original != this || unit->isNavalUnit()) return false;
  const CProvince* here = unit->GetProvince();
  if (!FriendlyGround(*original, here)) return false;
  if (CarriesParatroopers(unit)) return false;
  // FriendlyGround also accepts a missing province, so here must be tested again before its
  // supplier is asked. A supplier number of 1 or more counts as being supplied.
  return here && here->GetSupplierProvinceFor(original) >= 1;
}

// The unit must first be free to leave its present place. The target is then judged more strictly
// than the start: it needs a controller, while FriendlyGround lets a province without one pass.
bool CVXCountry::CanRedeployTo(const CVXUnit* unit, int province) const {
  if (!CanRedeploy(unit)) return false;
  const CProvince* target = ProvinceOf(province);
  if (target == nullptr || target->GetController() == nullptr) return false;
  if (!IsFriend(target->GetController()->GetCountryID())) return false;
  return target->GetSupplierProvinceFor(const_cast<CVXCountry*>(this)) >= 1;
}

bool CVXCountry::CanSendToConvoys(const CDivision* division) const {
  if (division == nullptr || division->GetCountry() != this || !division->IsNaval()) return false;
  if (division->type != DIV_DESTROYER && division->type != DIV_TRANSPORT) return false;
  const CVXNavalUnit* fleet = AsFleet(division->GetUnit());
  // A division in no fleet may go. In a fleet, any land units aboard bar it, whichever of the
  // fleet's divisions is asked about.
  return fleet == nullptr || fleet->carriedLand.IsEmpty();
}

// ---- Deployment and production ----

bool CVXCountry::HasAnythingInForcePool() const {
  for (auto it = m_ForcePool.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() && !it.Get()->dormant) return true;
  for (auto it = m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    const CDevelopment* line = it.Get();
    // Province projects and convoys are not units to be placed, so their lines do not count here.
    if (line == nullptr || line->IsProvinceDev() || line->IsConvoyDev()) continue;
    if (line->m_State > 0 || line->IsFullyFinished()) return true;
  }
  return false;
}

bool CVXCountry::IsLegalDeployment(CDivision* division, int province, CVXUnit* unit) {
  if (division == nullptr || division->dormant) return false;
  CProvince* target = ProvinceOf(province);
  if (target == nullptr) return false;
  if (target->GetController() && IsEnemy(target->GetController()->GetCountryID())) return false;
  if (target->IsWater() || !HaveAccess(*target, false)) return false;
  // A pooled entry of type DIV_NONE is a brigade on its own and can only be placed into a chosen
  // unit.
  const bool freeBrigade = division->type == DIV_NONE;
  if (freeBrigade && unit == nullptr) return false;
  // This write outlasts the call, even when the deployment is refused further down. The waiting
  // place is looked up again below so that the tests see the cleared value.
  if (CProvince* waiting = ProvinceOf(division->location))
    if (!HaveAccess(*waiting, false)) division->location = 0;
  CProvince* waiting = ProvinceOf(division->location);
  // Without a waiting place, only the country's own provinces in its home area will do. The null
  // test keeps a province without an area from matching a country without a home area.
  if (waiting == nullptr) {
    if (target->GetOwnerArea() == nullptr || target->GetOwnerArea() != GetHomeArea() ||
        target->GetOwner() != this)
      return false;
  } else if (target->GetOwnerArea() != waiting->GetOwnerArea()) {
    return false;
  }
  if (division->IsNaval()) {
    // A naval division waiting at a port must be placed in that port. If its waiting place has
    // none, another port in the same owner area will do.
    if (waiting && waiting != target && waiting->HasPort()) return false;
    if (!target->HasPort()) return false;
    // With no waiting place either, a port is not enough and a naval base must stand there.
    if (target->GetNavalBase() == nullptr && waiting == nullptr) return false;
  }
  if (division->IsAir() && target->GetAirBase() == nullptr) return false;
  if (!freeBrigade) return true;
  // One division without a brigade that accepts this kind is enough. The static overload is used,
  // so only kind and type are compared, not combat or offensives.
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next())
    if (it.Get() && it.Get()->extra == EXTRA_NONE && CanAttach(division->extra, it.Get()->type))
      return true;
  return false;
}

bool CVXCountry::IsLegalDeployment(CDevelopment* line, int province, CVXUnit* unit) {
  CProvince* target = ProvinceOf(province);
  if (line == nullptr || target == nullptr || target->GetController() != this) return false;
  // A line producing divisions needs a province the country owns as well as controls. Other lines
  // pass with control alone at this point.
  if (auto* series = dynamic_cast<CDivisionDevelopment*>(line)) {
    if (target->GetOwner() != this) return false;
    if (series->IsNavy()) {
      if (target->GetNavalBase() == nullptr) return false;
    } else if (target->IsWater()) {
      return false;
    }
    if (series->IsAir() && target->GetAirBase() == nullptr) return false;
  }
  // Only the presence of a unit is asked for here, not whether one of its divisions can take the
  // brigade.
  if (line->IsBrigadeDev() && unit == nullptr) return false;
  auto* project = dynamic_cast<CProvinceDevelopment*>(line);
  if (project == nullptr) return true;
  const int kind = project->m_Type;
  if (!ValidProject(kind) || !target->CanSupply(this)) return false;
  if (!SiteTakes(*this, kind, *target)) return false;
  const CBuilding* building = target->GetBuilding(kind);
  const float size = building ? building->GetSize() : 0.0f;
  // Refused when practically no room is left. With a maximum of 10 and a step of 0.1, size 9.95
  // leaves 0.05 and passes, while size 10 leaves 0 and fails. CanStartProvinceDevelopment is
  // stricter and wants room for the full step.
  if (building && !building->IsEmpty() && building->GetKind() == kind &&
      std::fmin(MaxSize(kind) - size, BuildStep(kind)) < 0.0001f)
    return false;
  return m_AllowedBuildings[kind];
}

bool CVXCountry::CanStartProvinceDevelopment(int kind, int province) const {
  if (!ValidProject(kind)) return false;
  CProvince* target = ProvinceOf(province);
  // Province 0 asks whether the country may build the kind at all; another number that yields no
  // province is refused.
  if (province != 0 && target == nullptr) return false;
  auto* self = const_cast<CVXCountry*>(this);
  if (target && !target->CanSupply(self)) return false;
  if (kind == PROJECT_NUCLEAR_REACTOR || kind == PROJECT_ROCKET_TEST_SITE) {
    // Reactors and rocket sites are limited for the whole country, so what stands and what is on
    // order are added up. With a capacity of 4 and lines of sizes 2 and 3 the sum is 9, which
    // passes a cap of 10; a sum of 10 would not.
    float planned = static_cast<float>(kind == PROJECT_NUCLEAR_REACTOR ? GetNuclearCapacity()
                                                                       : GetRocketCapacity());
    for (auto it = m_Developments.Head(); !it.IsNone(); it = it.Next()) {
      const auto* project = dynamic_cast<const CProvinceDevelopment*>(it.Get());
      if (project && project->m_Type == kind) planned += static_cast<float>(project->m_Size);
    }
    const float cap = kind == PROJECT_NUCLEAR_REACTOR ? static_cast<float>(m_MaxReactorSize)
                                                      : MaxSize(PROJECT_ROCKET_TEST_SITE);
    if (!(planned < cap)) return false;
  }
  // With no province given, the questions about the site are left out and only the country's
  // permission remains.
  if (target == nullptr) return m_AllowedBuildings[kind];
  if (!SiteTakes(*this, kind, *target)) return false;
  const CBuilding* building = target->GetBuilding(kind);
  const float size = building ? building->GetSize() : 0.0f;
  const float step = BuildStep(kind);
  for (auto it = m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    const auto* project = dynamic_cast<const CProvinceDevelopment*>(it.Get());
    if (project == nullptr || project->m_Type != kind || project->m_Location != province) continue;
    // A line already running here must leave room for one more step. With step 1, maximum 10 and a
    // line of size 3, a building of size 6 gives 4 + 6 = 10 and passes, while size 7 gives 11 and
    // is refused.
    if (static_cast<float>(project->m_Size + 1) * step + size > MaxSize(kind)) return false;
  }
  // The small margin keeps float rounding from refusing a step that exactly reaches the maximum.
  if (step + size > MaxSize(kind) + 0.00001f) return false;
  return m_AllowedBuildings[kind];
}

// Rebuilds the counts from zero out of three sources: divisions in units, the force pool and those
// still to be produced. Running it again therefore does not add up.
void CVXCountry::CalcDivisionCount() {
  for (int32_t& count : m_DivisionCount) count = 0;
  for (auto u = m_Units.Head(); !u.IsNone(); u = u.Next())
    if (u.Get())
      for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next())
        if (d.Get() && ValidType(d.Get()->type)) ++m_DivisionCount[d.Get()->type];
  for (auto it = m_ForcePool.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() && ValidType(it.Get()->type)) ++m_DivisionCount[it.Get()->type];
  for (auto it = m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    if (it.Get() == nullptr || !it.Get()->IsDivisionDev()) continue;
    const auto* series = static_cast<const CDivisionDevelopment*>(it.Get());
    if (!ValidType(series->m_Type)) continue;
    // Only the part of a series not yet done is added: a size of 5 with 2 done adds 3.
    const int waiting = series->m_Size - series->m_Done;
    if (waiting > 0) m_DivisionCount[series->m_Type] += waiting;
  }
}

namespace {

bool SameHour(const CDate& a, const CDate& b) {
  return a.hour == b.hour && a.day == b.day && a.month == b.month && a.year == b.year;
}

// What the last walk of a country's air bases read, by country id: the country, the hour the walk
// was made or last found to hold, and the counts of the changes of the controlled lists and of
// the provinces' bases at that hour.
struct SAirbaseWalk {
  const CVXCountry* country = nullptr;
  CDate hour{};
  uint64_t control = 0;
  uint64_t survey = 0;
};
// The slots start with a null country, so none can match until GetAirbases has written it after a
// walk.
SAirbaseWalk gAirbaseWalks[COUNTRY_COUNT];

}  // namespace

// Returns the member list itself, not a copy. A later call in a new hour may overwrite or remove
// its nodes, so iterators should not be kept across calls.
CList<CBuilding*>& CVXCountry::GetAirbases() {
  const CDate now = CVXGame::GetCurrentDate();
  // Within the same hour the list is returned as it stands, without looking at the change counts.
  if (SameHour(m_AirbaseCacheDate, now)) return m_AirbaseCache;
  // A new hour walks the controlled provinces again only when a controlled list or a base
  // changed since the last walk; else that walk's list still holds. The hour kept beside the
  // counts is the list's own: a country made anew at the address has none yet.
  const int id = GetCountryID();
  SAirbaseWalk* walk = id >= 0 && id < COUNTRY_COUNT ? &gAirbaseWalks[id] : nullptr;
  if (walk != nullptr && walk->country == this && !SameHour(m_AirbaseCacheDate, CDate{}) &&
      SameHour(walk->hour, m_AirbaseCacheDate) && walk->control == ControlStamp::gStamp &&
      walk->survey == SlotOwners::gSurveyStamp && !m_AirbaseCache.IsLocked()) {
    // Both hours move on together. If a walk at 5 is found to hold at 6, both become 6 and the
    // match can succeed again at 7; moving one alone would force a new walk.
    m_AirbaseCacheDate = now;
    walk->hour = now;
    return m_AirbaseCache;
  }
  // The list is written over node by node: an hour seldom changes the bases, and nodes freed and
  // made again every hour cost more than the walk. A locked list (none is) is made anew.
  if (m_AirbaseCache.IsLocked()) m_AirbaseCache.RemoveAll();
  // This position trails through the old nodes while the new bases are written. Old A, B, C and
  // new A, D leave A, D, C, and the loop at the end removes C.
  auto at = m_AirbaseCache.Head();
  for (auto it = m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* province = ProvinceOf(it.Get());
    CBuilding* base = province ? province->GetAirBase() : nullptr;
    if (base == nullptr) continue;
    if (at.IsNone()) {
      m_AirbaseCache.AddTail(base);
    } else {
      at.Get() = base;
      at = at.Next();
    }
  }
  while (!at.IsNone()) {
    // The next node is fetched before the removal, because the current one cannot be stepped from
    // afterwards.
    const auto next = at.Next();
    m_AirbaseCache.Remove(at);
    at = next;
  }
  m_AirbaseCacheDate = now;
  if (walk != nullptr)
    *walk = SAirbaseWalk{this, now, ControlStamp::gStamp, SlotOwners::gSurveyStamp};
  return m_AirbaseCache;
}

// ---- Reinforcement, upgrades and offensives ----

bool CVXCountry::CanReinforce(const CDivision* division) const {
  // Written as a negated less-than, so full strength is refused, and so is a comparison with a
  // value that is not a number.
  if (division == nullptr || !(division->strength < division->max_strength)) return false;
  if (division->type == DIV_NONE) return false;
  const CVXUnit* unit = division->GetUnit();
  // A division in no unit has no place or supply to check and may be reinforced.
  if (unit == nullptr) return true;
  if (!ReadyUnit(*division, *unit)) return false;
  // A naval division must also lie in a land province with a naval base; being in supply at sea is
  // not enough.
  if (AnswersKind(*division, EDivisionKind::Naval)) {
    const CProvince* here = unit->GetProvince();
    if (here == nullptr || here->IsWater() || here->GetNavalBase() == nullptr) return false;
  }
  return true;
}

bool CVXCountry::CanUpgrade(const CDivision* division) const {
  if (division == nullptr || division->type == DIV_NONE) return false;
  // The models first: most divisions have no newer one, and the unit's checks read its supply.
  bool newer = false;
  // Only the very next model counts: at model 3, knowing 5 but not 4 gives nothing. The one
  // crossing between types is light armor at model 2, which can go on to armor model 2.
  if (!AnswersKind(*division, EDivisionKind::Naval) && ValidType(division->type))
    newer = Contains(m_DivisionModels[division->type], static_cast<short>(division->model + 1)) ||
            (division->type == DIV_LIGHT_ARMOR && division->model == 2 &&
             Contains(m_DivisionModels[DIV_ARMOR], static_cast<short>(2)));
  // The brigade is looked at only if the division itself has nothing newer. For naval divisions
  // this is the only way to an upgrade, as the test above leaves them out.
  if (!newer && division->extra != EXTRA_NONE && ValidKind(division->extra))
    newer =
        Contains(m_BrigadeModels[division->extra], static_cast<short>(division->brigade_model + 1));
  if (!newer) return false;
  if (const CVXUnit* unit = division->GetUnit())
    if (unit->GetOriginalOwner() != this || !ReadyUnit(*division, *unit)) return false;
  return true;
}

float CVXCountry::CalcOffensiveSupplyCost(const CList<CVXUnit*>* units) const {
  return OffensiveCost(units, [](const CDivision& d) {
    // Dividing by the efficiency makes poorly supplied divisions dearer: a use of 1.0 at
    // efficiency 0.5 counts as 2.0, so 120 after the factor of 60.
    return d.GetCurrentSupplyConsumption() / d.GetCurrentSupplyEff(true);
  });
}

float CVXCountry::CalcOffensiveFuelCost(const CList<CVXUnit*>* units) const {
  return OffensiveCost(units, [](const CDivision& d) {
    // Fuel is scaled by the share of strength left. A consumption of 2 at strength 50 of 100 and
    // efficiency 0.5 gives 2 * 0.5 / 0.5 = 2, so a cost of 120.
    return d.GetFuelConsumption() * d.strength / d.max_strength / d.GetCurrentSupplyEff(true);
  });
}

bool CVXCountry::CanStartOffensive(const CList<CVXUnit*>* units) const {
  if (units == nullptr) return false;
  // Both stocks must cover the whole selection, and a cost equal to the stock still passes.
  if (CalcOffensiveSupplyCost(units) > m_Supplies || CalcOffensiveFuelCost(units) > m_Oil)
    return false;
  for (auto u = units->Head(); !u.IsNone(); u = u.Next()) {
    const CVXUnit* unit = u.Get();
    if (unit == nullptr || unit->GetCountry() != this || !unit->isLandUnit() ||
        !unit->HasSupply() || unit->isRetreating)
      return false;
    // One division that already has an offensive refuses the whole selection, not just its own
    // unit.
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
      if (d.Get() && d.Get()->HasOffensive()) return false;
  }
  return true;
}

// ---- Technology ----

bool CVXCountry::CanTradeForTech(const CTechnologyApp* technology) const {
  if (technology == nullptr) return false;
  // Technologies the country already knows are refused before the status is asked.
  for (auto it = m_KnownTechs.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() == technology->GetID()) return false;
  const int status = technology->GetStatus(*this);
  return status == 0 || status == 6;
}
