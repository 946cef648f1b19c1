// Fleets: transport and carriers, arrival in port, range and base, speed, attrition, their kind,
// whom they engage and where they fall back to.
#include "military/NavalUnit.h"

#include <algorithm>
#include <cmath>

#include "combat/CombatServer.h"
#include "core/Random.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/Port.h"
#include "military/UnitRules.h"
#include "politics/Building.h"
#include "savefiles/SaveBlocks.h"
#include "session/Difficulty.h"
#include "session/EventClasses.h"

using namespace unitrules;

namespace {
// Light and heavy cruisers count as capital ships here, for the share tested in GetUnitType;
// CalcCombinedArmsLevel counts them as a group of their own.
bool IsCapital(VLTDivisionType t) {
  return t == DIV_BATTLESHIP || t == DIV_LIGHT_CRUISER || t == DIV_HEAVY_CRUISER ||
         t == DIV_BATTLECRUISER;
}
long long Squared(const CMapPoint& a, const CMapPoint& b) {
  // The differences are widened to 64 bits before they are squared, so distant map points do not
  // overflow. Users only compare the results, so no root is taken.
  const long long dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}
}  // namespace

CVXNavalUnit::CVXNavalUnit(CVXCountry* country) {
  owner = country;
  if (country) ownerIdCopy = IdOf(country);
  SetName("");
  ShowNationality(*this, country, 24);
}

// Clears the back links of everything aboard, so no army or air unit keeps a pointer to a fleet
// that is gone. Air units also hold the fleet's id, which has to be reset with the pointer.
CVXNavalUnit::~CVXNavalUnit() {
  for (auto it = carriedLand.Head(); !it.IsNone(); it = it.Next())
    static_cast<CVXLandUnit*>(it.Get())->carryingFleet = nullptr;
  for (auto it = carriedAir.Head(); !it.IsNone(); it = it.Next()) {
    auto* air = static_cast<CVXAirUnit*>(it.Get());
    air->carrier = nullptr;
    air->carrierId = NOID;
  }
  carriedLand.RemoveAll();
  carriedAir.RemoveAll();
}

int CVXNavalUnit::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  switch (event->GetType()) {
    case _CVXEVT_TIMER_TICK_LOOP_:
      // The fleet's own question first: it answers no for nearly every fleet.
      if (CanAttackConvoys() && IsHost()) {
        // The next raid is due in 24 to 28 hours less the commander's skill: skill 3 gives 21 to
        // 25. It is set before the attack, so the delay holds whatever the attack brings.
        nextConvoyAttack = Now();
        nextConvoyAttack.AddHours(static_cast<int>(vxrand() % 5) + 24 - GetCommander()->skill);
        (void)TryAttackingConvoys();
        // The fleet may have no divisions left after the attack; the base update is then skipped.
        if (IsEmpty()) return 0;
      }
      break;
    case _CVXEVT_UNIT_UNLOADONARRIVAL_: remainOnBoard = false; break;
    case _CVXEVT_UNIT_REMAINONBOARD_: remainOnBoard = true; break;
    default: break;
  }
  // The two unloading events only set a flag and still go on to the base class.
  return CVXUnit::Update(event);
}

CList<CVXUnit*>* CVXNavalUnit::GetProvinceUnitList() {
  CProvince* here = GetProvince();
  // A fleet in a land province lies in the port, so it belongs to the port's unit list and not to
  // the province's.
  if (here && here->IsLand() && here->GetPort()) return &here->GetPort()->GetUnits();
  return CVXUnit::GetProvinceUnitList();
}

// Each transport division gives one point of capacity.
int CVXNavalUnit::GetTPC() const { return GetDivTypeCount(DIV_TRANSPORT); }

int CVXNavalUnit::GetUsedTPC() const {
  int used = 0;
  for (auto it = carriedLand.Head(); !it.IsNone(); it = it.Next()) used += it.Get()->GetSize();
  return used;
}

bool CVXNavalUnit::CanLoad(CVXLandUnit* army) {
  if (army == nullptr || army->InCombat()) return false;
  const int at = army->GetLocation();
  CProvince* here = GetProvince();
  // The army may stand in the fleet's own province or in a neighbouring one, so a fleet at sea can
  // load from the coast.
  if (at != _Location && !(here && IsNeighbour(*here, at))) return false;
  return army->GetWeight() <= GetFreeTPC();
}

// Tests only the total weight against the free capacity; combat and position are tested in the
// form for a single army.
bool CVXNavalUnit::CanLoad(CVXUnitList* armies) {
  return armies != nullptr && armies->GetWeight() <= GetFreeTPC();
}

bool CVXNavalUnit::LoadArmy(CVXLandUnit& army) {
  // Loading an army that is already aboard changes nothing and counts as success.
  if (carriedLand.Contains(&army)) return true;
  carriedLand.AddTail(&army);
  army.carryingFleet = this;
  army.previousProvince = 0;
  // The army must leave its province's list before its location becomes 0, because GetProvince is
  // what finds that list.
  if (CProvince* from = army.GetProvince()) from->RemoveUnit(&army);
  army.ShowRegularFlag();
  army.SetLocation(0);
  army.digIn = 0.0f;
  army.GetMission().SetMissionLocal(MISSION_NONE, _Location, 0.02f, true, false, CDate{}, CDate{});
  if (IsHost()) {
    // Removal changes the list being walked, so each pass starts again from its head.
    for (auto it = army.combats.Head(); !it.IsNone(); it = army.combats.Head()) {
      CVXCombat* combat = it.Get();
      CVXCombatServer::RemoveUnitFromOneCombatInProv(combat, &army, false);
      // Without a combat server nothing takes the army out: stop rather than loop.
      if (army.combats.Contains(combat)) break;
    }
  }
  return true;
}

// Only cuts the link between army and fleet; it does not place the army anywhere. The link is
// cleared even when the army was not aboard, and the result tells whether it was.
bool CVXNavalUnit::UnloadArmy(CVXLandUnit& army) {
  army.carryingFleet = nullptr;
  army.previousProvince = 0;
  const bool was = carriedLand.Contains(&army);
  carriedLand.Remove(&army);
  return was;
}

bool CVXNavalUnit::CanUnload(CProvince& province) {
  if (!province.IsLand() || !HasTroopsOn()) return false;
  CProvince* here = GetProvince();
  if (here == nullptr || !IsNeighbour(*here, province.GetNumber())) return false;
  // A province with no controller, our own or one that is not an enemy's takes troops freely; an
  // enemy's needs a beach.
  const CVXCountry* controller = province.GetController();
  return controller == nullptr || controller == owner || !Enemy(owner, controller) ||
         province.HasBeach();
}

bool CVXNavalUnit::CanUnload() {
  CProvince* here = GetProvince();
  // A moving fleet cannot unload, even when a neighbouring province would take the troops.
  if (IsMoving() || here == nullptr) return false;
  for (int i = 0; i < here->GetUsableNeighborCount(); ++i) {
    CProvince* n = here->GetNeighbor(i);
    if (n && n->IsLand() && CanUnload(*n)) return true;
  }
  return false;
}

bool CVXNavalUnit::LoadAir(CVXAirUnit& air) {
  if (carriedAir.Contains(&air)) return true;
  carriedAir.AddTail(&air);
  // The air unit is based where the fleet lies; SetInProvince moves that base along with the
  // fleet.
  air.SetBase(_Location);
  air.carrierId = GetID();
  air.carrier = this;
  air.previousProvince = 0;
  // As in LoadArmy, the unit leaves its province's list while its location still leads there.
  if (CProvince* from = air.GetProvince()) from->RemoveUnit(&air);
  air.ShowRegularFlag();
  air.SetLocation(0);
  return true;
}

// Clears both the pointer and the id, and leaves it to the caller to give the air unit a new
// place.
bool CVXNavalUnit::UnloadAir(CVXAirUnit& air) {
  air.carrier = nullptr;
  air.carrierId = NOID;
  air.previousProvince = 0;
  const bool was = carriedAir.Contains(&air);
  carriedAir.Remove(&air);
  return was;
}

bool CVXNavalUnit::HasCarriersWithCag() const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->type == DIV_CARRIER && it.Get()->extra == EXTRA_CAG) return true;
  return false;
}

void CVXNavalUnit::SetInProvince(int province) {
  CProvince* target = CProvince::GetProvince(province);
  if (target == nullptr) return;
  // Land without a port cannot hold a fleet: the call returns and the fleet stays where it was.
  if (target->IsLand() && !target->HasPort()) return;
  for (auto it = carriedAir.Head(); !it.IsNone(); it = it.Next()) it.Get()->SetBase(province);
  // Troops go ashore only when the fleet has stopped in a port other than its previous province. A
  // fleet passing through keeps them aboard.
  if (target->HasPort() && target->IsLand() && !IsMoving() && province != previousProvince) {
    // Land the armies one after the other; a landing that fails must not hold the loop.
    while (!carriedLand.IsEmpty()) {
      auto* army = static_cast<CVXLandUnit*>(carriedLand.Head().Get());
      army->SetInProvince(province, this);
      // If the landing left the army aboard, it is taken off here, so the list shrinks on each
      // pass and the loop ends.
      if (carriedLand.Contains(army)) UnloadArmy(*army);
    }
  }
  // The fleet itself is placed last, after its aircraft are rebased and its armies are put ashore.
  CVXUnit::SetInProvince(province);
}

// A fleet that stops in a port lands its armies there, with the same guard against a failed
// landing as SetInProvince; at sea they stay aboard.
void CVXNavalUnit::CancelAllMovement() {
  CProvince* here = GetProvince();
  if (here && here->IsLand() && here->HasPort()) {
    while (!carriedLand.IsEmpty()) {
      auto* army = static_cast<CVXLandUnit*>(carriedLand.Head().Get());
      army->SetInProvince(_Location, this);
      if (carriedLand.Contains(army)) UnloadArmy(*army);
    }
  }
  CVXUnit::CancelAllMovement();
}

// The ship with the shortest range sets the fleet's. Ships store hundredths: a smallest value of
// 2500 gives 25, or 50 for convoy raiding and 75 for sea transport. Without naval divisions the
// starting value remains and the result is 1000 before the mission factor.
float CVXNavalUnit::GetRange(VLTMissionType mission) const {
  float smallest = 100000.0f;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->IsNaval())
      smallest = std::min(smallest, static_cast<const CNavalDivision*>(it.Get())->range);
  float range = smallest / 100.0f;
  if (mission == MISSION_CONVOY_RAIDING) range *= 2.0f;
  if (mission == MISSION_SEA_TRANSPORT) range *= 3.0f;
  return range;
}

bool CVXNavalUnit::IsOutOfRange() const {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    if (!it.Get()->IsNaval()) continue;
    const auto* ship = static_cast<const CNavalDivision*>(it.Get());
    // One ship past its own range is enough. Both values are in hundredths and no mission factor
    // applies, unlike in GetRange.
    if (ship->travelled > ship->range) return true;
  }
  return false;
}

float CVXNavalUnit::GetMaxTravelled() const {
  float most = 0.0f;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->IsNaval())
      most = std::max(most, static_cast<const CNavalDivision*>(it.Get())->travelled);
  // Scaled down by 100 to the unit GetRange returns.
  return most / 100.0f;
}

bool CVXNavalUnit::WithinRange(CProvince& province, VLTMissionType mission) {
  if (province.GetNavalIndex() < 0) return false;
  CProvince* base = CProvince::GetProvince(baseProvince);
  // Distance is measured from the base, not from the fleet's position; without a base province it
  // is 0 and so within range.
  float d = base ? base->GetNavalDistance(province.GetNumber()) : 0.0f;
  CProvince* here = GetProvince();
  // A fleet already fighting may attack a neighbouring province however far its base is.
  if (mission == MISSION_ATTACK && InCombat() && here && IsNeighbour(*here, province.GetNumber()))
    d = 0.0f;
  if (d > GetRange(mission)) return false;
  // Without a base building there is no starting point for the access test, so distance alone
  // decides.
  if (base == nullptr || base->GetNavalBase() == nullptr) return true;
  // Access is tested between sea zones, so a base on land is replaced by the zone its port opens
  // to; the target's port is treated the same way below.
  const int from = base->IsLand() ? base->GetPortSeaZone() : baseProvince;
  if (province.GetArea() > 441) return province.HasNavalAccessFrom(owner, from);
  const int zone = province.GetPortSeaZone();
  CProvince* seazone = CProvince::GetProvince(zone);
  return zone > 0 && seazone && seazone->HasNavalAccessFrom(owner, from);
}

CBuilding* CVXNavalUnit::GetNavalBase() const {
  CProvince* base = CProvince::GetProvince(baseProvince);
  return base ? base->GetNavalBase() : nullptr;
}

// The base buildings keep the ids of the units based there: off the old one, on to the new.
void CVXNavalUnit::SetBase(int province) {
  // GetNavalBase reads baseProvince, so the id has to come off the old base before the assignment
  // and go on to the new one after it. A province without such a building is passed over.
  if (auto* old = dynamic_cast<CNavalBase*>(GetNavalBase())) old->m_Units.Remove(GetID());
  baseProvince = province;
  if (auto* base = dynamic_cast<CNavalBase*>(GetNavalBase())) base->m_Units.AddTail(GetID());
}

void CVXNavalUnit::AssignNavalBase() {
  CProvince* base = CProvince::GetProvince(baseProvince);
  // The present base is kept while it has its building, a sea zone and a controller who is not an
  // enemy; a nearer one does not replace it.
  if (base && base->GetNavalBase() && base->GetPortSeaZone() > 0 &&
      base->GetController() != nullptr && !Enemy(owner, base->GetController()))
    return;
  CProvince* here = GetProvince();
  int best = -1;
  float bestDistance = 99999.0f;
  for (int id = 0; id < kProvinceSlots && owner; ++id) {
    CProvince* p = CProvince::GetProvince(id);
    if (p == nullptr || p->GetNavalBase() == nullptr || p->GetPortSeaZone() <= 0) continue;
    if (!owner->HaveAccess(*p, false)) continue;
    // A usable base in the fleet's own province wins at once, without measuring distances.
    if (id == _Location) {
      best = id;
      break;
    }
    // With no current province each distance equals the starting limit and fails the strict
    // comparison, so only a base found by location could be taken.
    const float d = here ? here->GetNavalDistance(id) : 99999.0f;
    if (d < bestDistance) {
      bestDistance = d;
      best = id;
    }
  }
  // When nothing qualifies the old base stays, even if it failed the test above.
  if (best >= 0) SetBase(best);
}

// The slowest division sets the pace, with 200 as the upper limit before the difficulty factor. A
// ship past its range is slowed by 1.1, so 33 becomes 30.
float CVXNavalUnit::GetMovementSpeed(CProvince&) {
  float speed = 200.0f;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    float s = it.Get()->GetSpeed();
    if (it.Get()->IsNaval()) {
      const auto* ship = static_cast<const CNavalDivision*>(it.Get());
      if (ship->travelled > ship->range) s /= 1.1f;
    }
    speed = std::min(speed, s);
  }
  return speed * (1.0f + CDifficulty::GetDiffMod(IdOf(owner), DIFF_MOVE_SPEED));
}

float CVXNavalUnit::GetAttritionValue(CProvince& p) {
  // The test for an empty fleet also keeps the division by GetSize below from dividing by zero.
  if (p.HasPort() || IsEmpty() || owner == nullptr) return 0.0f;
  for (int i = 0; i < p.GetUsableNeighborCount(); ++i) {
    CProvince* n = p.GetNeighbor(i);
    // Ownership counts here, not control: one neighbouring province owned by the fleet's country
    // removes attrition.
    if (n && n->GetOwner() == owner) return 0.0f;
  }
  const int limit = static_cast<int>(p.GetSupplyLimit(*owner, false));
  const int q = 100 / GetSize();
  // Four divisions give q = 25. A limit of 40 is cut to 25, so the result is 0.25; a limit of 1 is
  // raised to q / 10 = 2, so 0.02. A limit of 0 stays 0 at rest but becomes 0.01 while moving.
  int a = std::min(limit, q);
  if (a > 0 && a < q / 10) a = q / 10;
  if (IsMoving() && a < 1) a = 1;
  return static_cast<float>(a) / 100.0f;
}

float CVXNavalUnit::GetAttritionValue() {
  CProvince* here = GetProvince();
  return here ? GetAttritionValue(*here) : 0.0f;
}

VLTDivisionType CVXNavalUnit::GetUnitType() const {
  const int n = GetSize();
  if (n == 0) return DIV_NONE;
  auto share = [n](int count) { return static_cast<float>(count) / static_cast<float>(n); };
  int capital = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) capital += IsCapital(it.Get()->type);
  // The order decides mixed fleets. Three transports in four reach 0.75 and make a transport
  // fleet, whatever the fourth is. Carriers and submarines must make up the whole fleet.
  // Destroyers come before capital ships, so an even split between the two counts as destroyers.
  if (share(GetDivTypeCount(DIV_TRANSPORT)) >= 0.75f) return DIV_TRANSPORT;
  if (GetDivTypeCount(DIV_CARRIER) == n) return DIV_CARRIER;
  if (GetDivTypeCount(DIV_SUBMARINE) == n) return DIV_SUBMARINE;
  if (share(GetDivTypeCount(DIV_DESTROYER)) >= 0.5f) return DIV_DESTROYER;
  if (share(capital) >= 0.5f) return DIV_BATTLESHIP;
  return DIV_NONE;
}

bool CVXNavalUnit::IsPureSubmarine() const {
  return !IsEmpty() && GetDivTypeCount(DIV_SUBMARINE) == GetSize();
}

bool CVXNavalUnit::ShouldAttack(CVXNavalUnit* other) {
  if (other == nullptr || !Enemy(owner, other->GetCountry())) return false;
  const int n = GetSize(), m = other->GetSize();
  const VLTDivisionType theirs = other->GetUnitType();
  const bool soft = theirs == DIV_TRANSPORT || theirs == DIV_CARRIER;
  // The odds needed depend on both kinds, with n our size and m theirs. Four ships of a battleship
  // fleet take on up to eight of a destroyer fleet, while a submarine fleet needs four to one
  // against anything but submarines, transports and carriers. Transport and carrier fleets reach
  // the default and do not attack.
  switch (GetUnitType()) {
    case DIV_BATTLESHIP:
      if (soft) return true;
      return theirs == DIV_DESTROYER ? 2 * n >= m : n >= m;
    case DIV_DESTROYER:
      if (soft || theirs == DIV_SUBMARINE) return true;
      return theirs == DIV_DESTROYER ? n >= m : n >= 2 * m;
    case DIV_SUBMARINE:
      if (soft) return true;
      return theirs == DIV_SUBMARINE ? n >= m : n >= 4 * m;
    case DIV_NONE: return n >= m;
    default: return false;
  }
}

// Rates the fleet as it would be with one division type added and one division taken out, without
// changing it; DIV_NONE and null leave it as it is.
float CVXNavalUnit::CalcCombinedArmsLevel(VLTDivisionType added, CDivision* removed) {
  int count = 0, capital = 0, cruisers = 0, carriers = 0;
  auto take = [&](VLTDivisionType t) {
    ++count;
    if (t == DIV_BATTLESHIP || t == DIV_BATTLECRUISER) ++capital;
    if (t == DIV_LIGHT_CRUISER || t == DIV_HEAVY_CRUISER) ++cruisers;
    if (t == DIV_CARRIER) ++carriers;
  };
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != removed) take(it.Get()->type);
  if (added != DIV_NONE) take(added);
  // Added and removed divisions count towards the command limit too, so one ship too many loses
  // the whole bonus.
  if (count == 0 || count > GetCommander()->GetCommandMax()) return 0.0f;
  // The shares are taken over these three groups only; destroyers, for example, count towards the
  // command limit but do not dilute them.
  const int sum = capital + cruisers + carriers;
  if (sum == 0) return 0.0f;
  const float c = static_cast<float>(carriers) / static_cast<float>(sum);
  const float r = static_cast<float>(cruisers) / static_cast<float>(sum);
  const float b = static_cast<float>(capital) / static_cast<float>(sum);
  // One carrier, one cruiser and one battleship give a third each and pass; the cruiser bound of
  // 0.332 lies just low enough for that. Without cruisers r is 0 and the level is 0.
  return c >= 0.2f && c <= 0.4f && r > 0.332f && r <= 0.6f && b >= 0.2f && b <= 0.4f ? 1.0f : 0.0f;
}

bool CVXNavalUnit::CanRetreatTo(int province) {
  CProvince* here = GetProvince();
  CProvince* p = CProvince::GetProvince(province);
  if (here == nullptr || p == nullptr || !IsNeighbour(*here, province)) return false;
  if (p->IsBlockedForUs(owner) || !HaveAccess(*p)) return false;
  // Open sea needs no more than access; any other province must have a port held by a friend.
  if (IsOcean(*p)) return true;
  return p->HasPort() && Friend(owner, p->GetController());
}

int CVXNavalUnit::GetRetreatProvinceID(bool) {
  // The choice is made on the host alone. Here and below, 0 means that no retreat province was
  // found.
  if (!IsHost()) return 0;
  CProvince* here = GetProvince();
  if (here == nullptr || owner == nullptr) return 0;
  int candidates[50];
  int count = 0;
  // The count in the loop condition keeps the candidates within their array.
  for (int i = 0; i < here->GetUsableNeighborCount() && count < 50; ++i) {
    const int id = here->GetNeighborRecord(i).neighbor;
    if (CanRetreatTo(id)) candidates[count++] = id;
  }
  if (count == 0) return 0;
  CProvince* home = nullptr;
  double bestRating = 0.0;
  for (auto it = owner->GetControlledProvinces().Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr || !p->HasPort()) continue;
    double rating = static_cast<double>(Squared(p->GetPortPoint(), here->GetUnitPoint()));
    // A larger base makes a port count as nearer. A squared distance of 900 with a base of size 4
    // rates 900 / 6 = 150 and beats a port without a base at 400.
    if (CBuilding* base = p->GetNavalBase()) rating /= base->GetCurrentSize() + 2.0;
    if (home == nullptr || rating < bestRating) {
      home = p;
      bestRating = rating;
    }
  }
  // With no controlled port to head for, any candidate will do; count is above 0 here, so the
  // remainder is valid.
  if (home == nullptr) return candidates[vxrand() % count];
  int best = candidates[0];
  long long bestDistance = -1;
  for (int i = 0; i < count; ++i) {
    CProvince* p = CProvince::GetProvince(candidates[i]);
    const long long d = Squared(p->GetUnitPoint(), home->GetPortPoint());
    // Takes the neighbour closest to the chosen port, not the one closest to the fleet; the first
    // one wins a tie.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = candidates[i];
    }
  }
  return best;
}

bool CVXNavalUnit::CanAttackConvoys() const {
  // Asked at every tick of every fleet, and few raid: the fleet's own fields before its
  // province, the game and the date (every question only reads).
  if (mission.type != MISSION_CONVOY_RAIDING) return false;
  if (InCombat() || bombardment != nullptr) return false;
  CProvince* here = GetProvince();
  if (here == nullptr || !here->IsWater()) return false;
  if (gpGame == nullptr || !gpGame->m_Started) return false;
  CDate due = nextConvoyAttack;
  // The raid becomes possible one hour after the stored time, not at it.
  due.AddHours(1);
  if (due > Now()) return false;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->type != DIV_TRANSPORT) return true;
  return false;
}

bool CVXNavalUnit::TryDetect(CVXNavalUnit* other) {
  if (other == nullptr) return false;
  // A fleet already shown in combat to our country, or one that is bombarding, is seen without a
  // roll.
  if (other->CombatShowFor(owner) || other->bombardment != nullptr) return true;
  if (IsEmpty() || other->IsEmpty()) return false;
  const VLTMissionType m = mission.type;
  if (m != MISSION_NONE && m != MISSION_ATTACK && mission.ShouldReturnToBase(*this)) return false;
  if (m == MISSION_SEA_TRANSPORT || m == MISSION_REBASE || m == MISSION_AMPHIBIOUS_ASSAULT ||
      m == MISSION_CONVOY_RAIDING)
    return false;
  const bool hunting = m == MISSION_ASW && other->GetMission().type == MISSION_CONVOY_RAIDING;
  // On an ASW mission only pure submarine fleets on convoy raiding can be found; all others are
  // passed over.
  if (m == MISSION_ASW && !(other->IsPureSubmarine() && hunting)) return false;
  CProvince* here = GetProvince();
  const bool night = here && here->IsNight();
  // The mission's day and night flags decide when the fleet searches; without a province it counts
  // as day.
  if ((!night && !mission.day) || (night && !mission.night)) return false;
  float factor = 1.0f, bonus = 0.0f, ratio = 1.0f;
  if (hunting && owner) {
    factor = 1.0f + owner->m_MissionEfficiency[MISSION_ASW];
    const int hours = Now().GetHours() - other->lastAttackDate.GetHours();
    // A difference of 2 hours adds 200 to the chance and one of 5 adds 50. From 6 on the bonus is
    // gone and the factor is halved as well.
    if (hours < 6)
      bonus = static_cast<float>(6 - hours) * 50.0f;
    else
      factor *= 0.5f;
    // Few raiders are harder to find for a large hunting fleet: two against eight give 0.25. The
    // ratio stops at 1, so a larger target gains nothing here.
    ratio = std::min(1.0f, static_cast<float>(other->GetSize()) / static_cast<float>(GetSize()));
  }
  const CVXCountry* theirs = other->GetCountry();
  const CVXCountry* original = GetOriginalOwner();
  const bool intelligence = original && original->GetMinisterPersonality(5) == 32;
  for (auto s = other->Head(); !s.IsNone(); s = s.Next()) {
    if (!s.Get()->IsNaval()) continue;
    const auto* target = static_cast<const CNavalDivision*>(s.Get());
    for (auto d = Head(); !d.IsNone(); d = d.Next()) {
      if (!d.Get()->IsNaval()) continue;
      const auto* ship = static_cast<const CNavalDivision*>(d.Get());
      const float capability = target->type == DIV_SUBMARINE
                                   ? ship->GetSubDetectionCapability()
                                   : ship->GetSurfaceDetectionCapability();
      float v = std::round(capability * target->GetVisibility()) * ratio;
      v = other->IsMoving() ? v / 3.0f : v / 2.0f;
      const VLTMissionType their = other->GetMission().type;
      if (theirs && their == MISSION_SEA_TRANSPORT)
        v /= std::max(theirs->m_MissionEfficiency[MISSION_SEA_TRANSPORT], 0.0001f);
      if (theirs && their == MISSION_REBASE)
        v /= std::max(theirs->m_MissionEfficiency[MISSION_REBASE], 0.0001f);
      if (intelligence) v = std::round(v * 1.2f);
      // The floor of 1 leaves each pair a slight chance, met only by a roll of 0. With v at 40,
      // factor 1 and no bonus the chance is 20, met by rolls 0 to 19. Every pair of ships rolls
      // until one succeeds, so more ships on either side mean more tries.
      const float chance = std::max(1.0f, v * 0.5f * factor + bonus);
      if (chance > static_cast<float>(vxrand() % 10000)) return true;
    }
  }
  return false;
}

int CVXNavalUnit::ParseFields(CVXParser& parser) { return ReadUnitBlock(*this, parser); }
