// The province route search (one shared open set, search fields kept in the provinces), the
// answers of every kind of route, and the movement times of a unit along a route.
#include "map/Path.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "ai/Preferences.h"
#include "country/Country.h"
#include "map/Generations.h"
#include "map/MapLinks.h"
#include "map/PointDistance.h"
#include "map/Province.h"
#include "map/QuickConvoyRoutes.h"
#include "map/Terrain.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "session/Global.h"

// CVXPath::Find runs one best-first loop for the route kinds, and each kind steers it by
// overriding answers: IsValidArgument admits the two ends, IsValidTarget filters each step,
// CalcCost prices it, EstimateDistCost guesses the rest, and IsTargetReached ends the search. The
// open set and the search fields are shared, so one search must finish its clean-up before another
// begins. CVXQuickConvoyPath also has FindWithoutUnit, which runs the same search over flat tables
// and keeps the answers. CalcMovementTime turns a step, or a whole route, into hours.
float LANDPATH_PROV_WEIGHT = 0.012f;
float NAVALPATH_PROV_WEIGHT = 0.002f;

// Find inserts a province only while its _InSearch is 0, so a province is in the heap at most once
// at any moment.
CVXPathHeap CVXPath::_Heap(PROVINCE_ROWS);

namespace {

// A province counts as reached in the current search above this estimate.
constexpr float kReached = 0.0001f;
// Speeds and efficiencies that data or events can set to 0 are raised to this before dividing.
constexpr float kDivisorFloor = 0.01f;

// Every province whose search fields the current search has written, so the clean-up reaches
// each of them even where an estimate of 0 would hide it from the walk over reached provinces.
// The stamp also marks them as reached: a province whose estimate is 0 (the start of a search
// without estimate) is never taken again by a step that is not cheaper, so no route loops back
// into its own start.
CProvince* gTouched[MAP_PROVINCE_SLOTS];
int gTouchedCount = 0;
uint32_t gStamp[MAP_PROVINCE_SLOTS];
uint32_t gSearch = 0;

// The index works only for a province that is an element of CGameMapProvince::Province; the
// per-slot arrays below are all addressed with it.
size_t Slot(const CProvince& p) { return static_cast<size_t>(&p - CGameMapProvince::Province); }

// Raising the number makes every old stamp stale at once, without clearing the array. When the
// counter wraps to 0 the stamps are cleared and counting restarts at 1, because stamps from long
// ago would otherwise match again.
void NewSearch() {
  if (++gSearch == 0) {
    for (uint32_t& stamp : gStamp) stamp = 0;
    gSearch = 1;
  }
}

bool Reached(const CProvince& p) {
  return p._PathEstimate > kReached || gStamp[Slot(p)] == gSearch;
}

// The stamp test lets a province into gTouched once per search, so one entry per slot is enough
// however often its cost is lowered.
void Touch(CProvince& p) {
  uint32_t& stamp = gStamp[Slot(p)];
  if (stamp == gSearch) return;
  stamp = gSearch;
  gTouched[gTouchedCount++] = &p;
}

// These values are the resting state between searches. A leftover estimate would make Reached
// treat a province as already visited, and a leftover _TransportScratch would make the next
// transport search believe it had already been at sea.
void ResetFields(CProvince& p) {
  p._pPathPrevious = nullptr;
  p._PathCost = 0.0f;
  p._PathEstimate = 0.0f;
  p._InSearch = 0;
  p._TransportScratch = 0;
}

CVXCountry* OwnerOf(CVXUnit* unit) { return unit ? unit->GetCountry() : nullptr; }
// -1 stands for no country, which happens when a search runs without a unit or the unit has no
// country.
int Id(const CVXCountry* c) { return c ? c->GetCountryID() : -1; }

// The controller of p is an enemy (a friend) of the country; a province without controller is
// neither.
bool EnemyOf(const CVXCountry* c, const CProvince& p) {
  return c && p.GetController() && c->IsEnemy(p.GetController()->GetCountryID());
}
bool FriendOf(const CVXCountry* c, const CProvince& p) {
  return c && p.GetController() && c->IsFriend(p.GetController()->GetCountryID());
}

// The unit's access; without a unit nothing restricts the search.
bool Accessible(CVXUnit* unit, CProvince& p) { return unit == nullptr || unit->HaveAccess(p); }

bool IsOcean(const CProvince& p) { return p.GetTerrain() == TERRAIN_OCEAN; }
bool HasPort(const CProvince& p) { return p.HasPort(); }

float Speed(CVXUnit* unit, CProvince& p) {
  return std::max(unit->GetMovementSpeed(p), kDivisorFloor);
}

// No country or a mission number outside the table gives the neutral 1.0; a stored efficiency of 0
// comes out as 0.01, so callers can divide by the result.
float Efficiency(const CVXCountry* c, int mission) {
  const float eff =
      c && mission >= 0 && mission < MISSION_TYPE_COUNT ? c->m_MissionEfficiency[mission] : 1.0f;
  return std::max(eff, kDivisorFloor);
}

// Truncation of a time that a floored divisor keeps finite but may make very large.
int Hours(float t) {
  // The negated comparison also sends a NaN to the cap, and the cap fits an int, so the cast never
  // meets a value it cannot represent. 7.9 becomes 7.
  if (!(t < 1.0e9f)) return 1000000000;
  return static_cast<int>(t);
}

// Only computer-controlled owners with preferences ignore areas. The sea and naval kinds answer
// with a surcharge of 10000 instead of a refusal, so an ignored area is still crossed when no
// other way exists.
bool Ignored(CVXUnit* unit, CProvince& next) {
  CVXCountry* owner = OwnerOf(unit);
  if (owner == nullptr || !owner->IsAI()) return false;
  return owner->m_pPreferences != nullptr &&
         owner->m_pPreferences->m_Admiral.Ignores(next.GetArea());
}

// Only differences between two results are meaningful: every month counts as 30 days and a year as
// 360, so from day 28 of one month to day 3 of the next is 5 days.
int DayCount(const CDate& d) { return d.year * 360 + d.month * 30 + d.day; }

}  // namespace

// The lower estimate comes out first. The comparison is strict, and the quick convoy search
// repeats it as before; loosening one of them would make the two choose differently between
// equally good routes.
bool CVXPathHeap::HasPriority(CProvince* a, CProvince* b) {
  return b->_PathEstimate > a->_PathEstimate;
}

// ---- The search ------------------------------------------------------------------------------

bool CVXPath::Find(CVXUnit* unit, CProvince& from, CProvince& to) {
  // The old route goes before the ends are checked, so a refused call leaves the path empty.
  RemoveAll();
  if (!IsValidArgument(unit, from, to)) return false;
  NewSearch();
  Touch(from);
  from._pPathPrevious = nullptr;
  // The order matters here and in the loop below: NewHead may read _pPathPrevious, and the
  // transport kind's EstimateDistCost reads the mark that NewHead sets. So the predecessor comes
  // first, then NewHead, then the estimate.
  NewHead(from);
  from._PathCost = 0.0f;
  from._PathEstimate = EstimateDistCost(unit, from, to);
  _Heap.Insert(&from);
  from._InSearch = 1;
  CProvince* reached = nullptr;
  while (!_Heap.IsEmpty()) {
    CProvince* c = _Heap.RemoveFirst();
    c->_InSearch = 0;
    // The test waits until a province is taken from the heap. A target that has merely been
    // inserted can still receive a cheaper predecessor.
    if (IsTargetReached(unit, to, *c)) {
      reached = c;
      break;
    }
    for (int i = 0; i < c->GetUsableNeighborCount(); ++i) {
      // This is a local copy, so an override that takes the record by reference cannot change the
      // map's own link.
      Adjacent link = c->GetNeighborRecord(i);
      CProvince* n = CProvince::GetProvince(link.neighbor);
      if (n == nullptr || !IsValidTarget(unit, to, *c, *n, link)) continue;
      const float g = c->_PathCost + CalcCost(unit, *c, *n, link);
      // Only a strictly lower cost replaces an earlier one. With a known cost of 3.0, a way of 1.5
      // plus a step of 1.0 gives 2.5 and wins; a way of exactly 3.0 is dropped. A province already
      // taken out of the heap is inserted again when it gets cheaper.
      if (Reached(*n) && !(g < n->_PathCost)) continue;
      Touch(*n);
      n->_pPathPrevious = c;
      NewHead(*n);
      n->_PathCost = g;
      n->_PathEstimate = g + EstimateDistCost(unit, *n, to);
      // A province already open keeps its place although its key fell.
      if (n->_InSearch) continue;
      _Heap.Insert(n);
      n->_InSearch = 1;
    }
  }
  // A kind whose IsTargetReached accepts the start itself ends here with an empty path and a true
  // result, so an empty path alone does not mean failure.
  if (reached != nullptr && reached->_pPathPrevious != nullptr) ConstructPath(*reached);
  // The reset has to follow ConstructPath, which walks the predecessor links cleared here. It also
  // clears _InSearch of provinces still in the heap when the loop broke off, and the heap is
  // erased just after to match.
  for (int i = 0; i < gTouchedCount; ++i) ResetFields(*gTouched[i]);
  gTouchedCount = 0;
  _Heap.Erase();
  return reached != nullptr;
}

void CVXPath::Cleanup(CProvince& start) {
  CleanupProv(start);
  _Heap.Erase();
}

// The recursion ends because the estimate is zeroed before the neighbours are visited, so no
// province is entered twice. It spreads only through provinces whose estimate is above kReached.
void CVXPath::CleanupProv(CProvince& province) {
  ResetFields(province);
  for (int i = 0; i < province.GetUsableNeighborCount(); ++i) {
    CProvince* n = province.GetNeighbor(i);
    if (n != nullptr && n->_PathEstimate > kReached) CleanupProv(*n);
  }
}

// Walking back from the end and adding at the head puts the steps in travel order. The start has
// no predecessor and is left out: a route from A over B to C is stored as B, C.
void CVXPath::ConstructPath(CProvince& reached) {
  for (CProvince* p = &reached; p != nullptr && p->_pPathPrevious != nullptr; p = p->_pPathPrevious)
    AddHead(*p);
}

// ---- Base answers ----------------------------------------------------------------------------

bool CVXPath::AreValidEnds(const CProvince& from, const CProvince& to) {
  // Equal ends are refused, so asking for a route to where one already stands fails rather than
  // giving an empty route. Only the target is tested for being off the map.
  return !to.IsOffMap() && from.GetNumber() != to.GetNumber() && from.GetNumber() != 0 &&
         to.GetNumber() != 0;
}

bool CVXPath::IsValidArgument(CVXUnit*, CProvince& from, CProvince& to) {
  return AreValidEnds(from, to);
}

bool CVXPath::IsTargetReached(CVXUnit*, CProvince& target, CProvince& current) {
  return current.GetNumber() == target.GetNumber();
}

// These are the rules common to the kinds; the overrides add their own to them. A link may name a
// guard province, whose occupants or controller can close the crossing.
bool CVXPath::IsValidTarget(CVXUnit* unit, CProvince&, CProvince& current, CProvince& next,
                            Adjacent& link) {
  if (&next == current._pPathPrevious) return false;
  // The border pseudo-provinces are never part of a route.
  if (next.GetNumber() <= 0 || next.GetNumber() >= PROVINCE_ROWS || next.IsOffMap()) return false;
  if (link.crossing == CROSSING_IMPASSABLE && UnitIsLand(unit)) return false;
  CVXCountry* owner = OwnerOf(unit);
  if (unit != nullptr && link.guard >= 1 && link.guard < PROVINCE_ROWS) {
    CProvince* guard = CProvince::GetProvince(link.guard);
    if (link.crossing == CROSSING_RIVER || link.crossing == CROSSING_SEA) {
      for (auto it = guard->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
        CVXUnit* u = *it;
        if (!UnitIsNaval(u) || u->isRetreating) continue;
        CVXCountry* other = u->GetCountry();
        if (owner == nullptr || other == nullptr || !owner->IsEnemy(other->GetCountryID()))
          continue;
        const auto* fleet = dynamic_cast<const CVXNavalUnit*>(u);
        const int transports = fleet ? fleet->GetTransportUnitSize() : 0;
        // A fleet closes the crossing only when it has more than transports: size 5 with 5
        // transports lets the unit pass, size 6 with 5 does not. A unit that is no CVXNavalUnit
        // counts as having no transports.
        if (u->GetSize() > transports) return false;
      }
    } else if (link.crossing == CROSSING_CANAL) {
      // An enemy controller of the guard province closes the canal even when no unit stands there.
      // Failing that, a single enemy land unit of size 1 or more that is not retreating is enough.
      if (EnemyOf(owner, *guard)) return false;
      for (auto it = guard->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
        CVXUnit* u = *it;
        if (!UnitIsLand(u) || u->isRetreating) continue;
        CVXCountry* other = u->GetCountry();
        if (owner && other && owner->IsEnemy(other->GetCountryID()) && u->GetSize() >= 1)
          return false;
      }
    }
  }
  if (owner != nullptr && current.GetController() && next.GetController() && EnemyOf(owner, next)) {
    CVXCountry* here = current.GetController();
    CVXCountry* there = next.GetController();
    // Enemy ground may not be entered from the land of a third country that is at peace with that
    // enemy. If the owner fights C and the unit stands in B, the step from B into C passes only
    // when B is an enemy of the owner or of C.
    return EnemyOf(owner, current) || here == there || here->IsEnemy(there->GetCountryID());
  }
  return true;
}

float CVXPath::TerrainStepCost(CProvince& next, const Adjacent& link, float river) {
  float c = static_cast<float>(
      CTerrain::TerrainMoveCost[std::clamp(next.GetTerrain(), 0, TERRAIN_COUNT - 1)]);
  // A terrain priced at 0 counts as 1, so no step is free.
  if (c <= 0.00001f) c = 1.0f;
  if (link.crossing == CROSSING_RIVER)
    c += river;
  else if (link.crossing == CROSSING_SEA || link.crossing == CROSSING_CANAL)
    c += 0.75f;
  return c;
}

// Only land units pay. Enemy control alone costs 0.1; attackable enemies bring it to 10.1, but
// they are looked for only in a province that is viewable, so elsewhere their presence does not
// influence the route.
float CVXPath::EnemySurcharge(CVXUnit* unit, CProvince& next) {
  if (!UnitIsLand(unit) || !EnemyOf(OwnerOf(unit), next)) return 0.0f;
  float c = 0.1f;
  if (next.IsViewable()) {
    const auto* army = dynamic_cast<const CVXLandUnit*>(unit);
    if (army && army->HasAttackableEnemiesIn(next)) c += 10.0f;
  }
  return c;
}

float CVXPath::CalcCost(CVXUnit* unit, CProvince&, CProvince& next, Adjacent& link) {
  float c = TerrainStepCost(next, link, 0.5f);
  c += EnemySurcharge(unit, next);
  return c;
}

// The weight follows the province being estimated, not the target: at a distance of 100 a land
// province adds about 1.2 and a water province about 0.2.
float CVXPath::EstimateDistCost(CVXUnit*, CProvince& province, CProvince& target) {
  const float weight = province.IsWater() ? NAVALPATH_PROV_WEIGHT : LANDPATH_PROV_WEIGHT;
  return CVXCountry::GetDistance(province.GetNumber(), target.GetNumber()) * weight;
}

void CVXPath::NewHead(CProvince&) {}

// ---- Land ------------------------------------------------------------------------------------

namespace {
// It is the far end that is tested. A coastal sea province passes without any question of access,
// while land needs the unit's access.
bool LandStart(CVXUnit* unit, CProvince& to) {
  return to.IsCoastalSea() || (to.IsLand() && Accessible(unit, to));
}
// Full infrastructure leaves the cost as it is, 0.5 multiplies it by 2.25 and none at all by 3.5.
float InfraFactor(CProvince& p) { return (1.0f - p.GetInfrastructure()) * 2.5f + 1.0f; }
}  // namespace

bool CVXLandPath::IsValidArgument(CVXUnit* unit, CProvince& from, CProvince& to) {
  return CVXPath::IsValidArgument(unit, from, to) && LandStart(unit, to);
}

bool CVXLandPath::IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current,
                                CProvince& next, Adjacent& link) {
  if (!CVXPath::IsValidTarget(unit, target, current, next, link)) return false;
  // The target is exempt from the land and access tests, which is what lets a land route end in a
  // coastal sea province.
  return &next == &target || (next.IsLand() && Accessible(unit, next));
}

// Infrastructure scales the terrain price alone; the crossing and the enemy surcharge are added
// afterwards. Terrain 2 at infrastructure 0.5 costs 4.5, and over a sea crossing 5.25. A river
// adds 0.1 here, against 0.5 in the base pricing.
float CVXLandPath::CalcCost(CVXUnit* unit, CProvince&, CProvince& next, Adjacent& link) {
  float c = static_cast<float>(
                CTerrain::TerrainMoveCost[std::clamp(next.GetTerrain(), 0, TERRAIN_COUNT - 1)]) *
            InfraFactor(next);
  if (c <= 0.00001f) c = 1.0f;
  if (link.crossing == CROSSING_RIVER)
    c += 0.1f;
  else if (link.crossing == CROSSING_SEA || link.crossing == CROSSING_CANAL)
    c += 0.75f;
  return c + EnemySurcharge(unit, next);
}

bool CVXLandPath::HasAttritionProvinces(CVXCountry* country) {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if ((*it).IsBadAttritionProv(country)) return true;
  return false;
}

bool CVXSafeLandPath::IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current,
                                    CProvince& next, Adjacent& link) {
  if (!CVXLandPath::IsValidTarget(unit, target, current, next, link)) return false;
  if (&next == &target) return true;
  // An exiled unit keeps only the ordinary land rules, so enemy units on the way do not close a
  // province to it.
  if (unit && unit->isExiled) return true;
  return !next.HasEnemyUnits(Id(OwnerOf(unit)));
}

bool CVXReDepPath::IsValidArgument(CVXUnit* unit, CProvince& from, CProvince& to) {
  return CVXPath::IsValidArgument(unit, from, to) && LandStart(unit, to);
}

bool CVXReDepPath::IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current,
                                 CProvince& next, Adjacent& link) {
  if (!CVXPath::IsValidTarget(unit, target, current, next, link)) return false;
  // Provinces on the way need a friendly controller, not merely access. Without a unit there is no
  // owner to be a friend of, so only the target itself passes.
  return &next == &target || (next.IsLand() && FriendOf(OwnerOf(unit), next));
}

// The 3.0 for enemy units is added before the factors and so grows with them. A step of 1 with
// enemy units at infrastructure 0.2 gives 4, times 3 for infrastructure, times 3 again for being
// below 0.34: 36.
float CVXReDepPath::CalcCost(CVXUnit* unit, CProvince& current, CProvince& next, Adjacent& link) {
  float c = CVXPath::CalcCost(unit, current, next, link);
  if (next.HasEnemyUnits(Id(OwnerOf(unit)))) c += 3.0f;
  c *= InfraFactor(next);
  if (next.GetInfrastructure() < 0.34f) c *= 3.0f;
  return c;
}

// ---- Air -------------------------------------------------------------------------------------

bool CVXAirPath::IsValidArgument(CVXUnit* unit, CProvince& from, CProvince& to) {
  return CVXPath::IsValidArgument(unit, from, to) && to.GetTerrain() != TERRAIN_RIVER;
}

bool CVXAirPath::IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current,
                               CProvince& next, Adjacent& link) {
  if (!CVXPath::IsValidTarget(unit, target, current, next, link)) return false;
  if (&next == &target) return true;
  // Enemy provinces may be flown over although the unit has no access to them; river provinces are
  // closed both on the way and, through IsValidArgument, as a target.
  return next.GetTerrain() != TERRAIN_RIVER &&
         (Accessible(unit, next) || EnemyOf(OwnerOf(unit), next));
}

// Flying is priced by distance, with terrain and crossings left out. Over a distance of 100 a
// friendly province costs 90, a neutral one 100 and an enemy one with 10 anti-aircraft guns 115.
float CVXAirPath::CalcCost(CVXUnit* unit, CProvince& current, CProvince& next, Adjacent&) {
  const float d = CVXCountry::GetDistance(current.GetNumber(), next.GetNumber());
  CVXCountry* owner = OwnerOf(unit);
  if (owner == nullptr || next.GetController() == nullptr) return d;
  if (FriendOf(owner, next)) return d * 0.9f;
  if (EnemyOf(owner, next)) return d + 1.5f * next.GetAAGuns();
  return d;
}

float CVXAirPath::EstimateDistCost(CVXUnit*, CProvince& province, CProvince& target) {
  // The 0.9 matches the cheapest rate CalcCost gives, the one over friendly ground; a larger
  // factor would overrate a direct flight over friends.
  return static_cast<float>(
      static_cast<double>(CVXCountry::GetDistance(province.GetNumber(), target.GetNumber())) * 0.9);
}

// ---- Sea and naval ---------------------------------------------------------------------------

bool CVXSeaPath::IsValidArgument(CVXUnit* unit, CProvince& from, CProvince& to) {
  return CVXPath::IsValidArgument(unit, from, to) && (to.IsWater() || to.GetPortSeaZone() > 0);
}

bool CVXSeaPath::IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current,
                               CProvince& next, Adjacent& link) {
  if (!CVXPath::IsValidTarget(unit, target, current, next, link)) return false;
  if (next.GetArea() == AREA_LAKE) return false;
  // From land the only way on is into water, so a sea route cannot run overland from one port
  // province to the next.
  if (current.IsLand()) return next.IsWater();
  return next.IsWater() || next.GetPortSeaZone() > 0;
}

float CVXSeaPath::CalcCost(CVXUnit* unit, CProvince& current, CProvince& next, Adjacent& link) {
  return CVXPath::CalcCost(unit, current, next, link) + (Ignored(unit, next) ? 10000.0f : 0.0f);
}

namespace {
// A fleet moves from ocean to ocean, or between a port and that port's own sea zone. A port whose
// sea zone is 40 is left for 40 and entered from 40, even if it borders other ocean provinces; two
// ports never connect directly.
bool NavalStep(CVXUnit* unit, CProvince& current, CProvince& next) {
  if (HasPort(current) && HasPort(next)) return false;
  if (!Accessible(unit, next)) return false;
  return (IsOcean(current) && IsOcean(next)) ||
         (HasPort(current) && current.GetPortSeaZone() == next.GetNumber()) ||
         (HasPort(next) && next.GetPortSeaZone() == current.GetNumber());
}
}  // namespace

bool CVXNavalPath::IsValidArgument(CVXUnit* unit, CProvince& from, CProvince& to) {
  return CVXPath::IsValidArgument(unit, from, to) && Accessible(unit, to);
}

bool CVXNavalPath::IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current,
                                 CProvince& next, Adjacent& link) {
  return CVXPath::IsValidTarget(unit, target, current, next, link) &&
         NavalStep(unit, current, next);
}

float CVXNavalPath::CalcCost(CVXUnit* unit, CProvince& current, CProvince& next, Adjacent& link) {
  return CVXPath::CalcCost(unit, current, next, link) + (Ignored(unit, next) ? 10000.0f : 0.0f);
}

bool CVXSafeNavalPath::IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current,
                                     CProvince& next, Adjacent& link) {
  if (!CVXNavalPath::IsValidTarget(unit, target, current, next, link)) return false;
  return &next == &target || !next.HasEnemyUnits(Id(OwnerOf(unit)));
}

bool CVXNavalAttackPath::IsValidArgument(CVXUnit* unit, CProvince& from, CProvince& to) {
  if (!CVXPath::IsValidArgument(unit, from, to)) return false;
  return Accessible(unit, to) || (HasPort(to) && EnemyOf(OwnerOf(unit), to));
}

bool CVXNavalAttackPath::IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current,
                                       CProvince& next, Adjacent& link) {
  return CVXPath::IsValidTarget(unit, target, current, next, link) &&
         NavalStep(unit, current, next);
}

float CVXNavalAttackPath::CalcCost(CVXUnit* unit, CProvince& current, CProvince& next,
                                   Adjacent& link) {
  return CVXPath::CalcCost(unit, current, next, link) + (Ignored(unit, next) ? 10000.0f : 0.0f);
}

// ---- Transport -------------------------------------------------------------------------------

bool CVXTransportPath::IsValidArgument(CVXUnit* unit, CProvince& from, CProvince& to) {
  if (!CVXPath::IsValidArgument(unit, from, to) || !to.IsLand()) return false;
  CVXCountry* owner = OwnerOf(unit);
  // Without a country none of the tests below has a meaning, so this kind, unlike the base, finds
  // nothing without a unit.
  if (owner == nullptr) return false;
  return owner->HaveAccess(to, false) || to.GetController() == nullptr || EnemyOf(owner, to);
}

bool CVXTransportPath::IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current,
                                     CProvince& next, Adjacent& link) {
  if (!CVXPath::IsValidTarget(unit, target, current, next, link)) return false;
  if (next.GetArea() == AREA_LAKE) return false;
  if (&next == &target) return true;
  // Landing on enemy ground needs a beach, but the target has already passed above and is not held
  // to this.
  if (IsOcean(current) && next.IsLand() && !next.HasBeach() && EnemyOf(OwnerOf(unit), next))
    return false;
  // Land that carries the mark was reached by way of the sea. Refusing to put to sea again from
  // there limits a route to one voyage.
  if (current._TransportScratch && current.IsLand() && IsOcean(next)) return false;
  return Accessible(unit, next);
}

// Sea steps cost a twentieth and enemy land three times the base price, so a step of 2.0 counts
// 0.1 on the ocean and 6.0 on enemy land.
float CVXTransportPath::CalcCost(CVXUnit* unit, CProvince& current, CProvince& next,
                                 Adjacent& link) {
  float c = CVXPath::CalcCost(unit, current, next, link);
  if (IsOcean(next)) return c / 20.0f;
  if (EnemyOf(OwnerOf(unit), next)) c *= 3.0f;
  return c;
}

// Land before the voyage is rated at a tenth of the base estimate, or five times it when
// enemy-held; ocean at two thirds, and land after the voyage in full. The mark read here must
// already have been set by NewHead.
float CVXTransportPath::EstimateDistCost(CVXUnit* unit, CProvince& province, CProvince& target) {
  const float e = CVXPath::EstimateDistCost(unit, province, target);
  if (province.IsLand() && !province._TransportScratch)
    return EnemyOf(OwnerOf(unit), province) ? e * 5.0f : e / 10.0f;
  return IsOcean(province) ? e / 1.5f : e;
}

// The mark starts on the ocean and is handed on from predecessor to successor. For land A, sea B
// and land C it is 0, 1, 1, which is how the other answers tell the shore of departure from that
// of arrival.
void CVXTransportPath::NewHead(CProvince& province) {
  if (IsOcean(province) || (province._pPathPrevious && province._pPathPrevious->_TransportScratch))
    province._TransportScratch = 1;
}

// ---- Convoys ---------------------------------------------------------------------------------

bool CVXConvoyPath::IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current,
                                  CProvince& next, Adjacent& link) {
  if (&next != &target && !next.IsWater()) return false;
  CVXCountry* receiver = target.GetController();
  // Access is asked for the country that controls the target, not for the unit's owner, and a
  // target without a controller can have no convoy route.
  if (receiver == nullptr || !receiver->HaveAccess(next, false)) return false;
  return CVXPath::IsValidTarget(unit, target, current, next, link);
}

// Each province costs 1, plus the size of every enemy naval unit on convoy raiding there, plus a
// share for a recent convoy date. Enemies are those of m_Country, so it has to be set before the
// search for raiders to count.
float CVXConvoyPath::CalcCost(CVXUnit*, CProvince&, CProvince& next, Adjacent&) {
  float c = 1.0f;
  CVXCountry* routed = CVXCountry::Get(m_Country);
  for (auto it = next.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* u = *it;
    if (!UnitIsNaval(u)) continue;
    CVXCountry* other = u->GetCountry();
    if (routed == nullptr || other == nullptr || !routed->IsEnemy(other->GetCountryID())) continue;
    if (u->GetMission().type == MISSION_CONVOY_RAIDING) c += static_cast<float>(u->GetSize());
  }
  if (const CDate* today = MapGameDate()) {
    const int since = DayCount(*today) - DayCount(next.GetConvoyDate());
    // The surcharge fades by 5 a day: 70 on the day itself, 50 after 4 days, nothing from day 14
    // on.
    if (since < 14) c += 5.0f * static_cast<float>(14 - since);
  }
  return c;
}

bool CVXQuickConvoyPath::IsValidTarget(CVXUnit* unit, CProvince& target, CProvince& current,
                                       CProvince& next, Adjacent& link) {
  if (&next != &target && !next.IsWater()) return false;
  return CVXPath::IsValidTarget(unit, target, current, next, link);
}

namespace {

// What the quick convoy search without a unit reads of the map, laid out by slot: built from the
// provinces when their route data has changed since (map/Generations.h).
struct QuickStep {
  int32_t slot;     // the neighbour's slot, -1 when the record names none
  uint8_t kind;     // kNever, kWater or kTargetOnly
  uint8_t terrain;  // the neighbour's terrain, as the step cost clamps it
  float crossing;   // what the crossing adds to the step: 0.5, 0.75 or nothing
};
// kNever covers records without a usable neighbour. kTargetOnly marks a step out of the water
// rules, which counts only when the neighbour is the very target of the search.
enum : uint8_t { kNever = 0, kWater = 1, kTargetOnly = 2 };

// A step into water, the only kind a province other than the target's neighbours takes: the
// neighbour's slot, its terrain and the crossing's surcharge, one of kCrossing.
struct QuickWaterStep {
  uint16_t slot;
  uint8_t terrain;
  uint8_t crossing;
};
constexpr float kCrossing[3] = {0.0f, 0.5f, 0.75f};

// The step lists of all slots lie end to end. With first[s] at 10 and first[s + 1] at 14, slot s
// owns steps 10 to 13; equal values mean it has none. The extra entry at the end closes the list
// of the last slot.
struct QuickTables {
  uint64_t generation = 0;
  bool built = false;
  std::vector<int32_t> first;  // by slot: its steps are first[s] .. first[s + 1] - 1
  std::vector<QuickStep> steps;
  // By slot, its steps into water alone, in the order of its records: wfirst[s] ..
  // wfirst[s + 1] - 1; and the slots with a step that only a target may take into each slot.
  std::vector<int32_t> wfirst;
  std::vector<QuickWaterStep> wsteps;
  std::vector<int32_t> intoFirst;
  std::vector<uint16_t> into;
  std::vector<int32_t> number;
  std::vector<uint8_t> water;
  std::vector<CMapPoint> point;
};
QuickTables gQuick;

// The search's own fields by slot, beside the provinces' (which it leaves as they are: 0).
struct QuickSearch {
  uint32_t stamp[MAP_PROVINCE_SLOTS];
  int32_t previous[MAP_PROVINCE_SLOTS];
  float cost[MAP_PROVINCE_SLOTS];
  float estimate[MAP_PROVINCE_SLOTS];
  uint8_t open[MAP_PROVINCE_SLOTS];
  uint32_t nextToTarget[MAP_PROVINCE_SLOTS];  // stamped: a step into the target
  int32_t heap[PROVINCE_ROWS + 1];
  uint32_t search = 0;
};
QuickSearch gQuickSearch;

const QuickTables& QuickTablesNow() {
  // The result refers to gQuick itself, so its contents are replaced when a later call finds a new
  // generation.
  const uint64_t generation = ProvinceRouteDataGeneration();
  if (gQuick.built && gQuick.generation == generation) return gQuick;
  QuickTables& t = gQuick;
  t.first.assign(MAP_PROVINCE_SLOTS + 1, 0);
  t.steps.clear();
  t.number.assign(MAP_PROVINCE_SLOTS, 0);
  t.water.assign(MAP_PROVINCE_SLOTS, 0);
  t.point.assign(MAP_PROVINCE_SLOTS, CMapPoint{});
  for (int s = 0; s < MAP_PROVINCE_SLOTS; ++s) {
    t.first[s] = static_cast<int32_t>(t.steps.size());
    const CProvince& c = CGameMapProvince::Province[s];
    t.number[s] = c.GetNumber();
    t.water[s] = c.IsWater() ? 1 : 0;
    t.point[s] = c.GetUnitPoint();
    for (int i = 0; i < c.GetUsableNeighborCount(); ++i) {
      const Adjacent& link = c.GetNeighborRecord(i);
      QuickStep step{-1, kNever, 0, 0.0f};
      if (const CProvince* n = CProvince::GetProvince(link.neighbor)) {
        step.slot = static_cast<int32_t>(Slot(*n));
        const bool usable = n->GetNumber() > 0 && n->GetNumber() < PROVINCE_ROWS && !n->IsOffMap();
        step.kind = !usable ? kNever : n->IsWater() ? kWater : kTargetOnly;
        step.terrain = static_cast<uint8_t>(std::clamp(n->GetTerrain(), 0, TERRAIN_COUNT - 1));
        if (link.crossing == CROSSING_RIVER)
          step.crossing = 0.5f;
        else if (link.crossing == CROSSING_SEA || link.crossing == CROSSING_CANAL)
          step.crossing = 0.75f;
      }
      t.steps.push_back(step);
    }
  }
  t.first[MAP_PROVINCE_SLOTS] = static_cast<int32_t>(t.steps.size());
  t.wfirst.assign(MAP_PROVINCE_SLOTS + 1, 0);
  t.wsteps.clear();
  std::vector<std::vector<uint16_t>> into(MAP_PROVINCE_SLOTS);
  for (int s = 0; s < MAP_PROVINCE_SLOTS; ++s) {
    t.wfirst[s] = static_cast<int32_t>(t.wsteps.size());
    for (int e = t.first[s]; e < t.first[s + 1]; ++e) {
      const QuickStep& step = t.steps[e];
      // This is the reverse index: it answers which slots can step onto a given piece of land. A
      // water target has no entries, since steps into it are of kind kWater.
      if (step.kind == kTargetOnly) into[step.slot].push_back(static_cast<uint16_t>(s));
      if (step.kind != kWater) continue;
      // Comparing floats for equality is exact here, as the values were assigned from the same
      // literals, and 0.5 and 0.75 have exact binary forms.
      const uint8_t crossing = step.crossing == 0.5f ? 1 : step.crossing == 0.75f ? 2 : 0;
      t.wsteps.push_back(QuickWaterStep{static_cast<uint16_t>(step.slot), step.terrain, crossing});
    }
  }
  t.wfirst[MAP_PROVINCE_SLOTS] = static_cast<int32_t>(t.wsteps.size());
  t.intoFirst.assign(MAP_PROVINCE_SLOTS + 1, 0);
  t.into.clear();
  for (int s = 0; s < MAP_PROVINCE_SLOTS; ++s) {
    t.intoFirst[s] = static_cast<int32_t>(t.into.size());
    t.into.insert(t.into.end(), into[s].begin(), into[s].end());
  }
  t.intoFirst[MAP_PROVINCE_SLOTS] = static_cast<int32_t>(t.into.size());
  t.generation = generation;
  t.built = true;
  return t;
}

}  // namespace

namespace {

// What the search's keys are made of besides the route data: the step price of each terrain and
// the estimate's two weights.
constexpr int kPriceCount = TERRAIN_COUNT + 2;
// The terrain prices and the two weights are not part of the tables' generation, so they are read
// afresh for each request and handed to the kept answers along with it.
void QuickPrices(float* prices) {
  for (int k = 0; k < TERRAIN_COUNT; ++k) {
    float c = static_cast<float>(CTerrain::TerrainMoveCost[k]);
    if (c <= 0.00001f) c = 1.0f;
    prices[k] = c;
  }
  prices[TERRAIN_COUNT] = LANDPATH_PROV_WEIGHT;
  prices[TERRAIN_COUNT + 1] = NAVALPATH_PROV_WEIGHT;
}

// The answers found so far under the route data and prices of now.
CQuickConvoyRoutes gQuickRoutes;

// Find's search with no unit: IsValidArgument and IsTargetReached of the base, IsValidTarget of
// the quick convoy kind and the base's without a unit's checks (no guard, no controllers, no
// crossing refused), the base's CalcCost without surcharge (TerrainStepCost), the base's
// estimate (CVXCountry::GetDistance's measure), no NewHead; the same open set, by the same moves
// and comparisons. Its fields lie in arrays by slot instead of in the provinces, whose fields
// are 0 outside a search: a province counts as reached exactly when this search stamped it.
// The route's slots after the start, the target last, go to route; false when there is none.
bool QuickSearchRoute(const QuickTables& t, const float* prices, CProvince& from, CProvince& to,
                      std::vector<int32_t>& route) {
  route.clear();
  QuickSearch& q = gQuickSearch;
  if (++q.search == 0) {
    for (uint32_t& stamp : q.stamp) stamp = 0;
    // nextToTarget is stamped with the same counter as stamp, so both have to be cleared when it
    // wraps.
    for (uint32_t& stamp : q.nextToTarget) stamp = 0;
    q.search = 1;
  }
  const uint32_t search = q.search;
  const float* terrainCost = prices;
  const int targetSlot = static_cast<int>(Slot(to));
  const int target = to.GetNumber();
  const bool targetIsSlot = IsProvinceSlot(target);
  const float landWeight = prices[TERRAIN_COUNT];
  const float waterWeight = prices[TERRAIN_COUNT + 1];
  // Points are stored by slot but looked up by province number, which rests on a province's number
  // being its slot. An end that is no province slot is estimated at distance 0.
  auto estimate = [&](int s) {
    const int a = t.number[s];
    float distance = 0.0f;
    if (a != target && IsProvinceSlot(a) && targetIsSlot)
      distance = PointDistance(t.point[a], t.point[target]);
    return distance * (t.water[s] ? waterWeight : landWeight);
  };
  int count = 0;
  auto before = [&](int a, int b) { return q.estimate[b] > q.estimate[a]; };
  auto insert = [&](int item) {
    if (count >= PROVINCE_ROWS) _AssertRelease("Heap full (capacity %d)", PROVINCE_ROWS);
    // The heap starts at index 1, so the parent of i is i / 2 and its children are 2i and 2i + 1.
    // An item with an equal estimate stays below the one already there.
    int i = ++count;
    while (i > 1 && before(item, q.heap[i / 2])) {
      q.heap[i] = q.heap[i / 2];
      i /= 2;
    }
    q.heap[i] = item;
  };
  auto removeFirst = [&] {
    const int first = q.heap[1];
    const int last = q.heap[count];
    --count;
    int i = 1;
    // With fewer than two items left there is nothing to compare, and the last one goes straight
    // to the root. Otherwise the smaller child moves up until the last item is strictly better
    // than it or no child remains.
    if (count >= 2) {
      for (;;) {
        int child = 2 * i;
        if (child < count && before(q.heap[child + 1], q.heap[child])) ++child;
        if (before(last, q.heap[child])) break;
        q.heap[i] = q.heap[child];
        i = child;
        if (i > count / 2) break;
      }
    }
    q.heap[i] = last;
    return first;
  };
  // Only the provinces with a step into the target look at their steps onto land.
  for (int i = t.intoFirst[targetSlot]; i < t.intoFirst[targetSlot + 1]; ++i)
    q.nextToTarget[t.into[i]] = search;
  const int start = static_cast<int>(Slot(from));
  q.stamp[start] = search;
  // -1 marks the start, and the walk back over the predecessors at the end stops on it.
  q.previous[start] = -1;
  q.cost[start] = 0.0f;
  q.estimate[start] = estimate(start);
  insert(start);
  q.open[start] = 1;
  // A step's province takes the cost g by way of c when it is new to the search or g is below its
  // cost so far; an open one keeps its place in the heap.
  auto relax = [&](int n, int c, float g) {
    if (q.stamp[n] == search && !(g < q.cost[n])) return;
    q.stamp[n] = search;
    q.previous[n] = c;
    q.cost[n] = g;
    q.estimate[n] = g + estimate(n);
    if (q.open[n]) return;
    insert(n);
    q.open[n] = 1;
  };
  int reached = -1;
  while (count > 0) {
    const int c = removeFirst();
    q.open[c] = 0;
    if (t.number[c] == target) {
      reached = c;
      break;
    }
    const int previous = q.previous[c];
    const float here = q.cost[c];
    // A province with no land step into the target needs only the compact list of water steps. The
    // others go through the full list in record order, so that equal costs are settled in the same
    // order as in Find.
    if (q.nextToTarget[c] != search) {
      for (int e = t.wfirst[c]; e < t.wfirst[c + 1]; ++e) {
        const QuickWaterStep step = t.wsteps[e];
        const int n = step.slot;
        if (n == previous) continue;
        // The step price is summed before it is added to the cost so far, as Find does with
        // CalcCost. Adding the parts one by one could round differently and tip the choice between
        // nearly equal routes.
        relax(n, c, here + (terrainCost[step.terrain] + kCrossing[step.crossing]));
      }
      continue;
    }
    for (int e = t.first[c]; e < t.first[c + 1]; ++e) {
      const QuickStep& step = t.steps[e];
      if (step.kind == kNever) continue;
      const int n = step.slot;
      if (step.kind != kWater && n != targetSlot) continue;
      if (n == previous) continue;
      relax(n, c, here + (terrainCost[step.terrain] + step.crossing));
    }
  }
  // What is still open is closed for the next search.
  for (int i = 1; i <= count; ++i) q.open[q.heap[i]] = 0;
  if (reached < 0) return false;
  // The slots are gathered from the target back and then reversed; the start is left out, as in
  // ConstructPath.
  for (int p = reached; q.previous[p] >= 0; p = q.previous[p]) route.push_back(p);
  std::reverse(route.begin(), route.end());
  return true;
}

// One buffer serves every search and is overwritten by the next one, so its contents must be used
// right after SearchAndKeep.
std::vector<int32_t> gQuickRoute;

// The kept answers made those of the route data and the prices of now, which prices receives.
void KeepAnswersOfNow(const QuickTables& t, float* prices) {
  // This has to run before any Get, Has or Put, so that an answer is neither read nor stored under
  // other route data or prices.
  QuickPrices(prices);
  gQuickRoutes.Keep(t.generation, prices, kPriceCount);
}

// Searches from → to into gQuickRoute and keeps the answer.
bool SearchAndKeep(const QuickTables& t, const float* prices, CProvince& from, CProvince& to) {
  const bool found = QuickSearchRoute(t, prices, from, to, gQuickRoute);
  // A failed search is stored too, with found false and no slots, so the same pair need not be
  // searched again.
  gQuickRoutes.Put(static_cast<int>(Slot(from)), static_cast<int>(Slot(to)), found,
                   gQuickRoute.data(), static_cast<int>(gQuickRoute.size()));
  return found;
}

}  // namespace

bool CVXQuickConvoyPath::FindWithoutUnit(CProvince& from, CProvince& to) {
  RemoveAll();
  if (!AreValidEnds(from, to)) return false;
  const QuickTables& t = QuickTablesNow();
  // The path remembers its last failed pair and answers it without reading prices. Prices can be
  // left out of the test because they change which route is best, not whether one exists; that
  // depends on the route data alone.
  if (m_NoRouteFrom == &from && m_NoRouteTo == &to && m_NoRouteGeneration == t.generation)
    return false;
  float prices[kPriceCount];
  KeepAnswersOfNow(t, prices);
  bool found;
  CQuickConvoyRoutes::Route known;
  if (gQuickRoutes.Get(static_cast<int>(Slot(from)), static_cast<int>(Slot(to)), known)) {
    found = known.found;
    for (int i = 0; i < known.count; ++i) AddTail(CGameMapProvince::Province[known.slots[i]]);
  } else {
    found = SearchAndKeep(t, prices, from, to);
    for (const int32_t slot : gQuickRoute) AddTail(CGameMapProvince::Province[slot]);
  }
  if (!found) {
    m_NoRouteFrom = &from;
    m_NoRouteTo = &to;
    m_NoRouteGeneration = t.generation;
  }
  return found;
}

bool CVXQuickConvoyPath::Prepare(CProvince& from, CProvince& to) {
  if (!AreValidEnds(from, to)) return false;
  const QuickTables& t = QuickTablesNow();
  float prices[kPriceCount];
  KeepAnswersOfNow(t, prices);
  // True means that a search was run, not that a route was found. An answer already kept, a full
  // store or unusable ends all give false without searching.
  if (gQuickRoutes.Full() ||
      gQuickRoutes.Has(static_cast<int>(Slot(from)), static_cast<int>(Slot(to))))
    return false;
  SearchAndKeep(t, prices, from, to);
  return true;
}

size_t CVXQuickConvoyPath::PreparedCount() { return gQuickRoutes.Count(); }

void CVXQuickConvoyPath::ForgetPrepared() { gQuickRoutes.Clear(); }

bool CVXFriendlySeaPath::IsTargetReached(CVXUnit*, CProvince&, CProvince& current) {
  // The target is not looked at: the search ends at the first ocean province it takes that has no
  // enemy units, and the target only draws the search in its direction. The start itself may
  // qualify.
  return IsOcean(current) && !current.HasEnemyUnits(m_Country);
}

// ---- Attrition and movement time -------------------------------------------------------------

int CVXPath::CalcAttrition(CVXUnit& unit) {
  int total = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    // The sum is cut to whole numbers after every step, so fractions do not add up: three steps of
    // 0.6 give 0, while three of 1.6 give 3.
    total = Hours(static_cast<float>(total) + unit.GetAttritionValue(*it));
  }
  return total;
}

int CVXPath::CalcMovementTime(CVXUnit& unit, CProvince& from, CProvince& to, Adjacent& link) {
  CVXUnit* u = &unit;
  CVXCountry* owner = OwnerOf(u);
  const bool naval = UnitIsNaval(u);
  const bool land = UnitIsLand(u);
  // Entering or leaving port takes a fixed 100 over the speed, whatever the distance, and returns
  // before the mission and fuel factors below.
  if (naval && IsOcean(from) != IsOcean(to)) return Hours(100.0f / Speed(u, to));
  float t = CVXCountry::GetDistance(from.GetNumber(), to.GetNumber()) * 100.0f;
  if (land && to.IsLand()) {
    // Even full infrastructure leaves a factor of 1.4, and none at all gives 2.4.
    t = (2.4f - to.GetInfrastructure()) * t;
    if (link.crossing == CROSSING_RIVER)
      t *= 1.25f;
    else if (link.crossing == CROSSING_SEA || link.crossing == CROSSING_CANAL)
      t *= 1.33f;
  }
  t = std::max(1.0f, t);
  float speed;
  // Going between land and water replaces the time worked out from the distance, and a fixed speed
  // of 4 replaces the unit's own. The port of the province left is considered before that of the
  // one entered.
  if (land && from.IsLand() != to.IsLand()) {
    if (HasPort(from))
      t = FriendOf(owner, from) ? 50.0f : 100.0f;
    else if (HasPort(to))
      t = FriendOf(owner, to) ? 50.0f : 100.0f;
    else
      t = 100.0f;
    // Landing against an enemy grows with the unit's size: without a port, size 10 gives 2 * 100 *
    // 2 = 400, which at speed 4 is 100 hours.
    if (EnemyOf(owner, to)) t = 2.0f * t * (1.0f + 0.1f * static_cast<float>(u->GetSize()));
    speed = 4.0f;
  } else {
    speed = Speed(u, to);
    if (land && from.IsLand() && to.IsLand() && EnemyOf(owner, to)) t *= 1.25f;
  }
  const int mission = u->GetMission().type;
  const bool retreating = u->isRetreating;
  const bool friendlyGround = to.GetController() != nullptr && !EnemyOf(owner, to);
  // For missions 5 and 6 an efficiency of 0.5 changes nothing and 1.0 halves the time, but only on
  // ground that has a controller who is no enemy. Missions 1 and 4 below apply on any ground and
  // also in retreat.
  if (!retreating && friendlyGround) {
    if (mission == 6) t *= 0.5f / Efficiency(owner, 6);
    if (mission == 5) t *= 0.5f / Efficiency(owner, 5);
  }
  if (mission == 1) t /= Efficiency(owner, 1);
  if (mission == 4) t /= Efficiency(owner, 4);
  if (u->HasFuelProblems() && !retreating) {
    const int id = Id(owner);
    const bool computerFleet = naval && id >= 0 && id < COUNTRY_COUNT && gCountryControl[id] == 0;
    // Fuel trouble triples the time, except for retreating units and for naval units of a country
    // whose gCountryControl is 0.
    if (!computerFleet) t *= 3.0f;
  }
  return std::max(1, Hours(t / speed));
}

int CVXPath::CalcMovementTime(CVXUnit& unit, CProvince& from, CProvince& to) {
  for (int i = 0; i < from.GetUsableNeighborCount(); ++i) {
    Adjacent link = from.GetNeighborRecord(i);
    if (link.neighbor == to.GetNumber()) return CalcMovementTime(unit, from, to, link);
  }
  // Without a direct link the route is searched into this same path, replacing what it held. When
  // none exists the answer is 1, so the result does not tell a caller that the province cannot be
  // reached.
  if (!Find(&unit, from, to)) return 1;
  int total = 0;
  CProvince* previous = &from;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CProvince& step = *it;
    int hours = 1;
    for (int i = 0; i < previous->GetUsableNeighborCount(); ++i) {
      Adjacent link = previous->GetNeighborRecord(i);
      if (link.neighbor == step.GetNumber()) {
        hours = CalcMovementTime(unit, *previous, step, link);
        break;
      }
    }
    // Each step counts at least one hour, so a route of five steps never takes less than 5.
    total += std::max(1, hours);
    previous = &step;
  }
  return total;
}

int FindSeaPath(int from, int to, int* provinces, int max) {
  CProvince* a = CProvince::GetProvince(from);
  CProvince* b = CProvince::GetProvince(to);
  if (a == nullptr || b == nullptr) return 0;
  CVXSeaPath path;
  if (!path.Find(nullptr, *a, *b)) return 0;
  int count = 0;
  // The start is not written and the target comes last. A longer route is cut at max entries, so a
  // result equal to max may stop short of the target; 0 means no route or a province that does not
  // exist.
  for (auto it = path.Head(); !it.IsNone() && count < max; it = it.Next())
    provinces[count++] = (*it).GetNumber();
  return count;
}
