// The transport minister's records, loading zones and fleets: the queries the king and the main
// loop ask, the hand-over of armies and fleets, splitting, merging and sending fleets home, and
// what it does when its units arrive.
#include "ai/TransportMinister.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "core/Debug.h"
#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "politics/Building.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

bool IsSeaTerrain(int terrain) { return terrain == TERRAIN_OCEAN || terrain == TERRAIN_RIVER; }

}  // namespace

// Units in the list that are not naval are passed over, and an empty list gives 0.
int TotalTPC(const CVXUnitList& list) {
  int capacity = 0;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (const auto* fleet = dynamic_cast<const CVXNavalUnit*>(it.Get()))
      capacity += fleet->GetTPC();
  return capacity;
}

namespace {

// The lost strength in percent: 50 left of 80 is 37.5, above the 33 that marks a ship as worn. A
// ship with no maximum strength counts as undamaged rather than dividing by zero.
float ShipDamage(const CDivision& d) {
  return d.max_strength > 0.0f ? (d.max_strength - d.strength) * 100.0f / d.max_strength : 0.0f;
}

}  // namespace

CAITransportMinister::~CAITransportMinister() { ClearRecords(); }

// The minister owns the records, and the lists hold plain pointers, so each one is deleted before
// its list is emptied. Pointers from GetTransportStop are not valid after this.
void CAITransportMinister::ClearRecords() {
  for (auto it = m_Stops.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Stops.RemoveAll();
  for (auto it = m_Staging.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Staging.RemoveAll();
}

void CAITransportMinister::Start() {
  CAIPlan::Start();
  m_Value = 50.0f;
  // Books the first tick; after that NotifyTick books the next one itself.
  TickOnHour(1, 0);
}

void CAITransportMinister::Cleanup() {
  // Copied first, because handing a fleet to the king may change m_Escorts.
  std::vector<CVXUnit*> escorts;
  for (auto it = m_Escorts.Head(); !it.IsNone(); it = it.Next()) escorts.push_back(it.Get());
  for (CVXUnit* escort : escorts)
    if (auto* fleet = dynamic_cast<CVXNavalUnit*>(escort)) m_pKing->AssignFleet(*fleet);
  m_Escorts.RemoveAll();
  ClearRecords();
  // From here AssignFleet and AssignArmy refuse new units, and MainLoop does no more than clear
  // its records.
  m_Active = false;
  while (!m_SubAgents.IsEmpty()) {
    CAIAgent* sub = m_SubAgents.Head().Get();
    if (sub->IsActive())
      sub->Cancel();
    else
      DestroySubAgent(*sub);
    // Takes the entry out if the call above left it at the head; otherwise the loop would meet the
    // same agent again and not end.
    if (!m_SubAgents.IsEmpty() && m_SubAgents.Head().Get() == sub) m_SubAgents.Remove(sub);
  }
}

// ---- Queries ----

int CAITransportMinister::GetLoadZone(int id) {
  // Gives the first ocean neighbour of a land province, or 0 when there is none, when the province
  // is unknown or when it is itself sea. Rivers and lakes do not count. The search keeps the
  // neighbour order, so a port on two seas gives the same zone each time and zones can be compared
  // by number.
  if (id < 1) return 0;
  const CProvince* p = CProvince::GetProvince(id);
  if (p == nullptr || IsSeaTerrain(p->GetTerrain()) || p->GetNeighborCount() == 0) return 0;
  for (int i = 0; i < p->GetNeighborCount(); ++i) {
    const CProvince* n = p->GetNeighbor(i);
    if (n != nullptr && n->GetTerrain() == TERRAIN_OCEAN && n->GetArea() != AREA_LAKE)
      return n->GetNumber();
  }
  return 0;
}

int CAITransportMinister::GetTargetProv(CVXLandUnit& army) {
  // The journey has two legs. With staging province 120 and target 300, an army at 80 heads for
  // 120, and once at 120 for 300. Without a staging province it heads for the target at once.
  if (army.stagingProvince > 0 && army.GetLocation() != army.stagingProvince)
    return army.stagingProvince;
  return army.attackTarget;
}

bool CAITransportMinister::IsStagingProv(int province) const {
  for (auto it = m_Staging.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->province == province) return true;
  return false;
}

// Holds only once the whole assigned force has arrived. Until then a fleet in that port remains
// free for other work.
bool CAITransportMinister::InStagingProv(CVXNavalUnit& fleet) const {
  for (auto it = m_Staging.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->province == fleet.GetLocation() && it.Get()->present == it.Get()->assigned)
      return true;
  return false;
}

CTransportStop* CAITransportMinister::GetTransportStop(int province) const {
  for (auto it = m_Stops.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->province == province) return it.Get();
  return nullptr;
}

// A province without a stop counts as having no capacity, so callers need no null test.
int CAITransportMinister::GetCapacityAtStop(int province) const {
  const CTransportStop* stop = GetTransportStop(province);
  return stop != nullptr ? stop->capacity : 0;
}

int CAITransportMinister::GetNeededCapacityAtStop(int province) const {
  const CTransportStop* stop = GetTransportStop(province);
  return stop != nullptr ? stop->needed : 0;
}

bool CAITransportMinister::AtSea(const CVXUnit& unit) {
  const CProvince* p = unit.GetProvince();
  return p != nullptr && IsSeaTerrain(p->GetTerrain());
}

float CAITransportMinister::AverageDamage(const CVXUnit& unit) {
  return unit.GetAverageStrengthDamage();
}

// The sea province from which a fleet's routes are judged: its own when at sea, otherwise the zone
// beside its port. It is 0 for a port with no ocean neighbour.
int CAITransportMinister::ReferenceSea(const CVXNavalUnit& fleet) {
  return AtSea(fleet) ? fleet.GetLocation() : GetLoadZone(fleet.GetLocation());
}

// A marching army names a zone and not a ship, so every fleet of this minister in that zone counts
// as loading and is held there.
bool CAITransportMinister::IsFleetLoading(CVXNavalUnit& fleet) const {
  if (!AtSea(fleet)) return false;
  for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->IsMoving() &&
        it.Get()->GetFinalDestination() == fleet.GetLocation())
      return true;
  return false;
}

bool CAITransportMinister::IsFleetUnloading(CVXNavalUnit& fleet) const {
  if (!AtSea(fleet)) return false;
  for (auto it = fleet.carriedLand.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->IsMoving()) return true;
  return false;
}

bool CAITransportMinister::IsRecoveryFleet(CVXNavalUnit& fleet) {
  return !AtSea(fleet) && fleet.GetProvince() != nullptr && AverageDamage(fleet) > 33.0f;
}

bool CAITransportMinister::CanAccept(CVXLandUnit& army, int province) {
  const int zone = GetLoadZone(province);
  // Without transports, or with a target that has no sea beside it, nothing else needs checking.
  if (TotalTPC(m_Fleets) < 1 || zone == 0) return false;
  // A garrison, or an army that cannot move, must already stand beside the sea, since it cannot
  // march to a port.
  if (army.IsGarrison() && GetLoadZone(army.GetLocation()) == 0) return false;
  if (!army.CanMove() && GetLoadZone(army.GetLocation()) == 0) return false;
  CVXAI& c = m_Country;
  // An army already aboard is judged from its ship's position instead of from a port.
  if (auto* fleet = dynamic_cast<CVXNavalUnit*>(army.GetCarrier())) {
    const CProvince* at = fleet->GetProvince();
    return at != nullptr && at->HasNavalAccessFrom(&c, zone);
  }
  const CProvince* at = army.GetProvince();
  if (at == nullptr || at->GetOwnerArea() == nullptr) return false;
  // One port in the army's area with a route to the target zone is enough. MainLoop chooses the
  // actual port later.
  for (auto it = at->GetOwnerArea()->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = it.Get();
    if (p == nullptr || !p->IsCoastal()) continue;
    const CProvince* own = CProvince::GetProvince(GetLoadZone(p->GetNumber()));
    if (own != nullptr && own->HasNavalAccessFrom(&c, zone)) return true;
  }
  return false;
}

int CAITransportMinister::FindTransportFleet() const {
  int province = 0;
  float best = -10000.0f;
  for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* fleet = dynamic_cast<CVXNavalUnit*>(it.Get());
    if (fleet == nullptr || fleet->GetTPC() < 1 || fleet->IsMoving() || fleet->GetSize() == 0)
      continue;
    const float quotient = static_cast<float>(fleet->GetTPC() / fleet->GetSize());
    if (quotient > best) {
      best = quotient;
      province = fleet->GetLocation();
    }
  }
  return province;
}

// The tests run in order and the first that applies decides. The call is not a pure question: it
// can give a tired invasion army back to the king, so callers must expect m_Armies to change.
bool CAITransportMinister::ShouldReturnToBase(CVXNavalUnit& fleet) {
  CVXAI& c = m_Country;
  CProvince* at = fleet.GetProvince();
  if (at == nullptr) return false;
  // A port that does not supply the country is no place to stay for repair.
  if (!AtSea(fleet) && !c.IsProvinceSupplyForUs(*at)) return false;
  if (m_Armies.IsEmpty()) return true;
  if (!fleet.HasTroopsOn() && !IsFleetLoading(fleet)) {
    // An empty fleet is not needed when all the minister's armies are already aboard ships.
    bool allAboard = true;
    for (auto it = m_Armies.Head(); !it.IsNone() && allAboard; it = it.Next())
      allAboard = it.Get() != nullptr && it.Get()->GetCarrier() != nullptr;
    if (allAboard) return true;
  }
  if (fleet.HasTroopsOn()) {
    // Troops that are fighting or going ashore still depend on the ship, so it must not leave.
    for (auto it = fleet.carriedLand.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr && (it.Get()->InCombat() || it.Get()->IsMoving())) return false;
    std::vector<CVXLandUnit*> carried;
    for (auto it = fleet.carriedLand.Head(); !it.IsNone(); it = it.Next())
      if (auto* army = dynamic_cast<CVXLandUnit*>(it.Get())) carried.push_back(army);
    for (CVXLandUnit* army : carried) {
      // Troops that no longer belong to this minister, or whose target has no sea beside it, have
      // no landing ahead of them.
      if (army->agent != this || GetLoadZone(GetTargetProv(*army)) == 0) return true;
      if (army->invasion && army->GetAverageOrganisation() < 15.0f) {
        GiveBack(*army);
        return true;
      }
    }
    // A fleet with troops still bound for a landing carries on, whatever the state of its ships.
    return false;
  }
  // An army is on its way to this zone, so the empty transports wait for it even if they are worn.
  if (fleet.GetTPC() > 0 && AtSea(fleet))
    for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr && it.Get()->IsMoving() &&
          it.Get()->GetFinalDestination() == fleet.GetLocation())
        return false;
  // One worn ship is enough to send the whole fleet. In port any lack of organisation keeps it
  // there; at sea the limit is 0.66 of the default, so a ship with a default of 30 turns back
  // below 19.8.
  for (auto it = fleet.Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* ship = it.Get();
    if (ship == nullptr) continue;
    if (ShipDamage(*ship) > 33.0f) return true;
    const float organisation = ship->GetDefaultOrganisation();
    if (!AtSea(fleet) && ship->organisation < organisation) return true;
    if (AtSea(fleet) && ship->organisation < 0.66f * organisation) return true;
  }
  // What remains is the danger of the place: an ocean zone with a coast held by a country at war
  // with this one, and none of its own.
  if (at->GetTerrain() != TERRAIN_OCEAN) return false;
  bool enemy = false, ours = false;
  for (int i = 0; i < at->GetNeighborCount(); ++i) {
    const CProvince* n = at->GetNeighbor(i);
    if (n == nullptr || IsSeaTerrain(n->GetTerrain())) continue;
    const CVXCountry* holder = n->GetController();
    if (holder == &c) ours = true;
    if (holder != nullptr && holder->m_pDiplomacy != nullptr &&
        holder->m_pDiplomacy->GetRelation(c.GetCountryID())->m_bAtWar)
      enemy = true;
  }
  return enemy && !ours;
}

int CAITransportMinister::GetBaseClosestTo(CVXNavalUnit& fleet) {
  CVXAI& c = m_Country;
  CProvince* at = fleet.GetProvince();
  if (at == nullptr) return 0;
  if (!AtSea(fleet)) {
    // A fleet already in an own or allied port stays where it is.
    const CVXCountry* holder = at->GetController();
    if (holder == &c || (holder != nullptr && c.IsAllied(holder->GetCountryID())))
      return at->GetNumber();
  }
  // Distances and access are measured from sea zone to sea zone, starting at this one. If it is 0
  // and names no province, no port passes the test below and the fallback decides.
  const int reference = ReferenceSea(fleet);
  const CProvince* sea = CProvince::GetProvince(reference);
  int best = 0;
  int bestDistance = 99999999;
  for (int id = 1; id < COUNTRY_COUNT; ++id) {
    CVXCountry* holder = CVXCountry::Get(id);
    if (holder == nullptr || (holder != &c && !c.HasWarpact(id))) continue;
    for (auto it = holder->m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = CProvince::GetProvince(it.Get());
      if (p == nullptr || !p->HasPort() || p->GetNavalBase() == nullptr) continue;
      if (!c.IsProvinceSupplyForUs(*p)) continue;
      if (c.GetCountryID() == 6 && p->GetRegion() == 30) continue;
      const CProvince* zone = CProvince::GetProvince(GetLoadZone(p->GetNumber()));
      if (zone == nullptr || sea == nullptr || !zone->HasNavalAccessFrom(&c, reference)) continue;
      const int distance = static_cast<int>(sea->GetNavalDistance(zone->GetNumber()));
      if (distance < bestDistance) {
        bestDistance = distance;
        best = p->GetNumber();
      }
    }
  }
  // With no port in reach the biggest one of the home area is taken, without testing its distance,
  // supply or access. 0 means there is none either.
  if (best != 0) return best;
  if (CVXOwnerArea* home = c.GetHomeArea())
    if (CVXLandArea* land = home->GetLandArea())
      if (CProvince* port = land->GetBiggestPort()) return port->GetNumber();
  return 0;
}

bool CAITransportMinister::IsInvading(int province) const {
  for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next())
    if (auto* army = dynamic_cast<CVXLandUnit*>(it.Get()); army && army->attackTarget == province)
      return true;
  return false;
}

bool CAITransportMinister::IsInvadingArea(CVXLandArea* area) const {
  for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next()) {
    auto* army = dynamic_cast<CVXLandUnit*>(it.Get());
    if (army == nullptr || army->attackTarget <= 0) continue;
    const CProvince* to = CProvince::GetProvince(army->attackTarget);
    if (to != nullptr && to->GetOwnerArea() == area) return true;
  }
  return false;
}

bool CAITransportMinister::EnemiesPresent(int province) const {
  if (province <= 0) return false;
  const CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr) return false;
  for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->isLandUnit() && it.Get()->GetCountry() != nullptr &&
        m_Country.IsEnemy(it.Get()->GetCountry()->GetCountryID()))
      return true;
  return false;
}

// ---- Orders ----

void CAITransportMinister::GiveBack(CVXLandUnit& army) {
  // Detached first, so the king receives the army with no mission, target or staging province left
  // over from this minister.
  DetachArmy(army);
  m_pKing->AssignArmy(army);
}

// 0 means the move was ordered. An unknown province gives 2, and callers treat anything but 0 as a
// failure.
int CAITransportMinister::MoveUnitTo(CVXUnit& unit, int province) {
  CProvince* target = CProvince::GetProvince(province);
  return target != nullptr ? MoveUnit(unit, *target, 0) : 2;
}

// A fleet whose troops are going ashore is refused with 3 and keeps them. If the move itself
// fails, the carried armies go back to the king, so callers need not clean up after it.
int CAITransportMinister::MoveFleet(CVXNavalUnit& fleet, int province) {
  if (IsFleetUnloading(fleet)) return 3;
  const int result = MoveUnitTo(fleet, province);
  if (result != 0) {
    std::vector<CVXLandUnit*> carried;
    // Copied first, because giving armies back may change the fleet's own list.
    for (auto it = fleet.carriedLand.Head(); !it.IsNone(); it = it.Next())
      if (auto* army = dynamic_cast<CVXLandUnit*>(it.Get())) carried.push_back(army);
    for (CVXLandUnit* army : carried) GiveBack(*army);
  }
  return result;
}

DynamicID CAITransportMinister::CreateNewFleet(int province) {
  // The number is drawn first and the fleet created under it. Callers look the fleet up by this
  // number and must allow for finding none.
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  m_Country.CreateFleet(id, province, NOID, "");
  return id;
}

DynamicID CAITransportMinister::CreateNewArmy(int province, CVXCountry* owner) {
  return CreateArmyFor(province, owner);
}

// Moves n transports and a matching share of the other ships into a new fleet, which joins this
// minister. Callers pass a difference in TPC for n, so one transport stands for one TPC.
CVXNavalUnit* CAITransportMinister::SplitFleet(CVXNavalUnit& fleet, int n) {
  CVXAI& c = m_Country;
  const DynamicID id = CreateNewFleet(fleet.GetLocation());
  auto* split = dynamic_cast<CVXNavalUnit*>(c.GetUnit(id));
  if (split == nullptr) return nullptr;
  int transports = 0, others = 0;
  for (auto it = fleet.Head(); !it.IsNone(); it = it.Next())
    (it.Get()->type == DIV_TRANSPORT ? transports : others) += 1;
  // The share is rounded down: splitting 2 of 8 transports with 6 other ships gives 1.5, so 1 goes
  // along. Without transports the share is 0, which avoids a division by zero.
  float escorts = transports > 0
                      ? std::trunc(static_cast<float>(n) / static_cast<float>(transports) *
                                   static_cast<float>(others))
                      : 0.0f;
  float left = static_cast<float>(n);
  // Listed before they are moved, since AddDivision changes the fleet being walked.
  std::vector<CDivision*> moving;
  for (auto it = fleet.Head(); !it.IsNone(); it = it.Next()) {
    if (escorts < 1.0f && left < 1.0f) break;
    CDivision* ship = it.Get();
    if (ship->type != DIV_TRANSPORT && escorts >= 1.0f) {
      moving.push_back(ship);
      escorts -= 1.0f;
    } else if (ship->type == DIV_TRANSPORT && left >= 1.0f) {
      moving.push_back(ship);
      left -= 1.0f;
    }
  }
  for (CDivision* ship : moving) c.AddDivision(split, ship);
  AssignFleet(*split);
  return split;
}

// Keeps the transports and at most one light cruiser or destroyer for each; the other ships go to
// a new fleet that is not taken on here. With 3 transports, 5 destroyers and a battleship, 3
// destroyers stay and 3 ships leave.
bool CAITransportMinister::AssignFleet(CVXNavalUnit& fleet) {
  if (!m_Active) return false;
  CVXAI& c = m_Country;
  CMission::ClearMission(fleet);
  int transports = 0;
  for (auto it = fleet.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->type == DIV_TRANSPORT) ++transports;
  int escortsKept = 0;
  std::vector<CDivision*> away;
  for (auto it = fleet.Head(); !it.IsNone(); it = it.Next()) {
    CDivision* ship = it.Get();
    if (ship->type == DIV_TRANSPORT) continue;
    const bool escort = ship->type == DIV_LIGHT_CRUISER || ship->type == DIV_DESTROYER;
    if (escort && escortsKept < transports) {
      ++escortsKept;
      continue;
    }
    away.push_back(ship);
  }
  if (!away.empty()) {
    const DynamicID id = CreateNewFleet(fleet.GetLocation());
    if (CVXUnit* rest = c.GetUnit(id))
      for (CDivision* ship : away) c.AddDivision(rest, ship);
  }
  AcceptUnit(fleet);
  return true;
}

bool CAITransportMinister::AssignArmy(CVXLandUnit& army) {
  // Refuses an army that is being deleted. No target is set here: an army that still has none when
  // MainLoop reaches step 7 is given back.
  if (!m_Active || army.isBeingDeleted) return false;
  CMission::ClearMission(army);
  AcceptUnit(army);
  return true;
}

void CAITransportMinister::DetachArmy(CVXLandUnit& army) {
  m_Armies.Remove(&army);
  CMission::ClearMission(army);
  // These fields steer GetTargetProv and the staging records, so an army leaving the minister must
  // not keep them.
  army.stagingProvince = 0;
  army.attackTarget = 0;
  army.invasion = false;
}

// Takes the fleet out of both lists, so it serves for transports and escorts alike.
void CAITransportMinister::DetachFleet(CVXNavalUnit& fleet) {
  m_Fleets.Remove(&fleet);
  m_Escorts.Remove(&fleet);
}

// Escorts are not included; Cleanup hands those back.
void CAITransportMinister::ReturnUnits() {
  GiveUnits(*m_pKing, m_Armies);
  GiveUnits(*m_pKing, m_Fleets);
}

void CAITransportMinister::TryMergeInProv(CVXNavalUnit& fleet) {
  CProvince* at = fleet.GetProvince();
  // In port a worn fleet does not take in others, so that it can be repaired apart from them. At
  // sea damage does not matter.
  if (at == nullptr || !(AtSea(fleet) || AverageDamage(fleet) <= 33.0f) || fleet.IsMoving() ||
      at->HasCombat())
    return;
  CVXUnitList collected;
  for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* other = dynamic_cast<CVXNavalUnit*>(it.Get());
    if (other == nullptr || other == &fleet || other->GetLocation() != fleet.GetLocation() ||
        other->IsMoving() || IsRecoveryFleet(*other) ||
        (fleet.HasTroopsOn() && other->HasTroopsOn()))
      continue;
    collected.AddTail(other);
  }
  if (collected.IsEmpty()) return;
  // Taken out of the minister's lists before the merge, so these do not hold fleets that it uses
  // up. What the collected list still holds afterwards is added again.
  for (auto it = collected.Head(); !it.IsNone(); it = it.Next())
    DetachFleet(*static_cast<CVXNavalUnit*>(it.Get()));
  MergeTheseUnits(fleet, &collected);
  for (auto it = collected.Head(); !it.IsNone(); it = it.Next()) m_Fleets.AddTail(it.Get());
}

// ---- Arrivals ----

void CAITransportMinister::NotifyArmyMoved(CVXLandUnit& army) {
  if (!m_Active) return;
  if (army.IsMoving()) {
    LogAI("AITransportMinister #%d: Army #%d (%s) moved to %s!", 0, 0, m_Country.GetName(), "");
    return;
  }
  const int target = GetTargetProv(army);
  // The journey is over, or can no longer go by sea, so the king takes the army on.
  if (GetLoadZone(target) == 0 || army.GetLocation() == army.attackTarget) {
    m_pKing->AssignArmy(army);
    return;
  }
  auto* fleet = dynamic_cast<CVXNavalUnit*>(army.GetCarrier());
  // On land there is no ship to send. If the fleet already lies beside the target, the landing is
  // ordered by step 11 of MainLoop.
  if (fleet == nullptr || fleet->GetLocation() == GetLoadZone(target) || IsFleetUnloading(*fleet))
    return;
  // Unused ships stay behind for other armies: a fleet of 6 with 4 in use leaves 2, and only then
  // does it sail.
  if (fleet->GetUsedTPC() < fleet->GetTPC())
    SplitFleet(*fleet, fleet->GetTPC() - fleet->GetUsedTPC());
  MoveFleet(*fleet, GetLoadZone(target));
}

void CAITransportMinister::NotifyFleetMoved(CVXNavalUnit& fleet) {
  if (fleet.IsMoving()) return;
  CVXAI& c = m_Country;
  if (!AtSea(fleet) && fleet.GetProvince() != nullptr) {
    CMission::ClearMission(fleet);
    std::vector<CDivision*> damaged;
    for (auto it = fleet.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr && ShipDamage(*it.Get()) > 33.0f) damaged.push_back(it.Get());
    // Worn ships are set apart only if some are sound and some are not: 2 of 5 are split off,
    // while a fleet worn throughout stays whole.
    if (fleet.GetSize() > 1 && !damaged.empty() &&
        static_cast<int>(damaged.size()) < fleet.GetSize()) {
      const DynamicID id = CreateNewFleet(fleet.GetLocation());
      if (CVXUnit* repair = c.GetUnit(id))
        for (CDivision* ship : damaged) c.AddDivision(repair, ship);
    }
  }
  // Done last, so that the ships split off above no longer weigh on the average damage that
  // decides whether the rest may merge in port.
  TryMergeInProv(fleet);
}
