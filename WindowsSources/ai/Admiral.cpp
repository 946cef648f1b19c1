// The admiral's life and ticks, its naval bases, the sea areas it guards, the fleets it wants and
// the rule that puts a fleet into a role; its queries on fleets and bases.
#include "ai/Admiral.h"

#include <cstdlib>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/NavalASWPlan.h"
#include "ai/Preferences.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/AreaDB.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "politics/Diplomacy.h"

namespace {

// Both ends are included; BuildProtectList walks this range of area numbers and also stops at
// AREA_COUNT.
constexpr int kFirstSeaArea = 442;
constexpr int kLastSeaArea = 592;
constexpr int kProvinceSlots = 2608;
constexpr int kNoBase = 1;

// The admiral of each computer-run country, while it runs.
CAIAdmiral* gAdmirals[COUNTRY_COUNT] = {};

// These ids get the short tick intervals even in peace; other countries get the short hourly
// interval only while at war.
bool IsNavalPowerId(int id) {
  switch (id) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 11:
    case 44:
    case 45:
    case 46:
    case 49: return true;
    default: return false;
  }
}

bool AtSea(const CVXUnit& unit) {
  const CProvince* p = unit.GetProvince();
  // A unit without a province counts as not at sea.
  return p != nullptr && p->IsWater();
}

// Cuts towards zero, so 7.9 becomes 7. Base scores and distances are compared after this cut,
// which makes values that differ only in their fraction equal.
int Truncated(float value) { return static_cast<int>(value); }

// The ships of the fleets lying in the province's port.
int ShipsInPort(const CProvince& p) {
  // A province without a port counts 0. Sizes are added up, so two fleets of 3 and 4 give 7.
  int ships = 0;
  if (CVXPort* port = p.GetPort())
    for (auto it = port->GetUnits().Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->isNavalUnit()) ships += it.Get()->GetSize();
  return ships;
}

}  // namespace

CAIAdmiral::CAIAdmiral(CAIKing& king) : CAIMinister(king) {}

CAIAdmiral::~CAIAdmiral() {
  const int id = GetCountryID();
  // The slot is cleared only if it still holds this admiral, so destroying an old one does not
  // unregister a successor that has already started.
  if (id >= 0 && id < COUNTRY_COUNT && gAdmirals[id] == this) gAdmirals[id] = nullptr;
}

CAIAdmiral* CAIAdmiral::Of(int country) {
  // Null for an id out of range and for a country whose admiral has not started or has been
  // cleaned up.
  return country >= 0 && country < COUNTRY_COUNT ? gAdmirals[country] : nullptr;
}

CAIAdmiral* CAIAdmiral::CreateFor(CAIKing& king) {
  auto* admiral = new CAIAdmiral(king);
  admiral->Create(king);
  king.AddAgent(*admiral);
  // Registration in gAdmirals happens in Start, so Of finds the new admiral only from here on.
  admiral->Start();
  return admiral;
}

bool CAIAdmiral::IsNavalPower() const { return IsNavalPowerId(m_Country.GetCountryID()); }

bool CAIAdmiral::Ignores(int area) const {
  // A country without preferences ignores no area.
  return m_Country.m_pPreferences != nullptr && m_Country.m_pPreferences->m_Admiral.Ignores(area);
}

void CAIAdmiral::Start() {
  const int id = GetCountryID();
  if (id >= 0 && id < COUNTRY_COUNT) gAdmirals[id] = this;
  CAIAgent::Start();
  m_WantedAttackFleets = m_WantedASWFleets = m_SpareShips = 0;
  m_MaxFleetSize = 1;
  m_pReturningFleet = nullptr;
  // DetermineNeeds derives the number of ASW fleets from the protect list, so the list has to be
  // built first.
  CalcBases();
  BuildProtectList();
  DetermineNeeds();
  Subscribe(AI_NOTIFY_FLEET_MOVED, IsPlan());
  Subscribe(AI_NOTIFY_CONVOY_ATTACKED, IsPlan());
  // Two tick chains start here: value 0 leads to the strategic tick, value 1 to the frequent check
  // of wolf packs, attacks and retreats.
  TickOnHour(1, 0);
  TickOnHour(1, 1);
}

// Undoes Start: both subscriptions end and the registry slot is given back before the base class
// cleans up.
void CAIAdmiral::Cleanup() {
  Unsubscribe(AI_NOTIFY_FLEET_MOVED);
  Unsubscribe(AI_NOTIFY_CONVOY_ATTACKED);
  const int id = GetCountryID();
  if (id >= 0 && id < COUNTRY_COUNT && gAdmirals[id] == this) gAdmirals[id] = nullptr;
  CAIAgent::Cleanup();
}

void CAIAdmiral::NotifyTick(int value) {
  // An inactive admiral returns without arming another tick, which ends the chain.
  if (!m_Active) return;
  if (m_Country.IsControlled()) {
    // A controlled country's fleets are left alone. The tick is armed again 24 to 71 hours ahead
    // with the same value, so the admiral resumes if control ends.
    TickOnHour(24 + vxagentrand() % 48, value);
    return;
  }
  if (m_Country.m_NavalBaseCount < 1) {
    TickOnHour(48 + vxagentrand() % 200, 1);
    CleanupEmptyFleets();
    return;
  }
  // The bases are worked out before the evacuation, which picks its destinations from them.
  CalcBases();
  EvacuateEnemyControlled();
  if (value == 0) {
    StrategicTick();
  } else {
    UpdateWolfpack();
    UpdateAttack();
    CheckRetreats();
    const bool busy = IsNavalPower() || m_Country.AmIAtWar();
    // The next check comes after 1 or 2 hours for a naval power or a country at war, otherwise
    // after 48 to 247.
    TickOnHour(busy ? 1 + vxagentrand() % 2 : 48 + vxagentrand() % 200, 1);
  }
  CleanupEmptyFleets();
}

void CAIAdmiral::StrategicTick() {
  if (!m_Bases.IsEmpty()) {
    CheckRetreats();
    BuildProtectList();
    DetermineNeeds();
    SortFleets();
    UpdateWolfpack();
    MoveExtraToBase();
    BuildAttackFleets();
    UpdateAttack();
    MaintainFleets();
    UpdateASW();
  }
  // This stands outside the test for bases, so an admiral without any keeps ticking and takes up
  // its work once it has one. The interval is 1 or 2 for naval powers and 3 to 8 for others.
  Tick(IsNavalPower() ? 1 + vxagentrand() % 2 : 3 + vxagentrand() % 6, 0);
}

void CAIAdmiral::CleanupEmptyFleets() {
  // The fleets are gathered first and demobilized after the walk, because demobilizing could take
  // a fleet off m_Fleets while it is being walked.
  CVXUnitList empty;
  for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* fleet = it.Get();
    if (!fleet->IsEmpty() || fleet->isBeingDeleted) continue;
    // Empty base fleets and wolf packs wait in port for ships; nothing empty stays at sea.
    if (AtSea(*fleet) || (!m_BaseFleets.Contains(fleet) && !m_SubFleets.Contains(fleet)))
      empty.AddTail(fleet);
  }
  for (auto it = empty.Head(); !it.IsNone(); it = it.Next()) m_Country.DemobilizeUnit(it.Get());
}

// ---- Bases, areas and needs --------------------------------------------------------------------

void CAIAdmiral::CalcBases() {
  // Without ports the method returns before clearing, so the former list stays as it was.
  if (m_Country.m_PortCount < 1) return;
  m_Bases.RemoveAll();
  const CVXAdmiralPrefs* prefs =
      m_Country.m_pPreferences ? &m_Country.m_pPreferences->m_Admiral : nullptr;
  const int self = m_Country.GetCountryID();
  // Preferred bases replace the anchorages entirely. Those the country does not control are left
  // out, and as the list is rebuilt on each working tick, a lost base drops out and a regained one
  // returns.
  if (prefs != nullptr && !prefs->m_Bases.IsEmpty()) {
    for (auto it = prefs->m_Bases.Head(); !it.IsNone(); it = it.Next()) {
      const CProvince* p = CProvince::GetProvince(it.Get());
      if (p != nullptr && p->GetController() == &m_Country) m_Bases.AddTail(it.Get());
    }
  } else {
    // Three countries' fleets lie at their historic anchorages.
    const std::initializer_list<int> none{};
    const std::initializer_list<int> england{5, 21, 906, 1353};
    const std::initializer_list<int> france{32, 365};
    const std::initializer_list<int> america{633, 765, 663};
    // The lists are named variables because an initializer_list does not own its numbers: they
    // must live until the loop below has finished.
    const std::initializer_list<int>& anchors = self == 1    ? england
                                                : self == 2  ? france
                                                : self == 49 ? america
                                                             : none;
    // An anchor without any port of the country near it gives no base (province 0 is none).
    for (int anchor : anchors)
      if (const int base = GetBaseClosestTo(anchor); base != 0) m_Bases.AddTail(base);
  }
  // Only the other countries go on to search their home area, and only if the steps above gave no
  // base at all.
  if (self == 1 || self == 2 || self == 49 || !m_Bases.IsEmpty()) return;
  const CVXOwnerArea* home = m_Country.GetHomeArea();
  if (home == nullptr) return;
  int best = 0, bestScore = 0;
  for (auto it = home->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = it.Get();
    const CBuilding* base = p->GetNavalBase();
    if (!p->HasPort() || base == nullptr) continue;
    const int ships = ShipsInPort(*p);
    // The size of the naval base dominates. A maximum IC of 12.7, a base of size 5, 4 ships and
    // anti-air of size 2 give 12 + 500 + 4 + 20 = 536. On a tie the first province found wins.
    const int score =
        Truncated(static_cast<float>(Truncated(static_cast<float>(Truncated(p->GetMaximumIC())) +
                                               100.0f * base->GetSize())) +
                  static_cast<float>(ships) + 10.0f * p->GetBuilding(PROJECT_ANTI_AIR)->GetSize());
    if (score > bestScore) {
      bestScore = score;
      best = p->GetNumber();
    }
  }
  if (best != 0) m_Bases.AddTail(best);
}

void CAIAdmiral::BuildProtectList() {
  m_Protect.RemoveAll();
  if (m_Country.GetHomeArea() == nullptr) return;
  for (int area = kFirstSeaArea; area <= kLastSeaArea && area < AREA_COUNT; ++area) {
    if (Ignores(area) || CVXAreaDB::_Areas[area].IsEmpty()) continue;
    AddProtect(area);
  }
}

void CAIAdmiral::AddProtect(int area) {
  const float importance = GetDefensiveImportance(area);
  if (!(importance > 0.0f)) return;
  const CList<CProvince*>& provinces = CVXAreaDB::_Areas[area];
  // An area is known to its plan by its first province. If a blockade plan among the sub-agents
  // already works there, the area is not listed again.
  const int first = provinces.IsEmpty() ? 0 : provinces.Head().Get()->GetNumber();
  for (auto it = m_SubAgents.Head(); !it.IsNone(); it = it.Next()) {
    CAIPlan* plan = it.Get()->GetPlan();
    if (plan != nullptr && plan->GetPlanType() == AI_PLAN_BLOCKADE &&
        static_cast<CAINavalASWPlan*>(plan)->GetProvinceID() == first)
      return;
  }
  const CAIProtectArea record{area, importance};
  if (m_Protect.Contains(record)) return;
  for (auto it = m_Protect.Head(); !it.IsNone(); it = it.Next()) {
    // The list runs from most to least important. With 9, 5, 5 in it, a 7 goes in before the first
    // 5, while another 5 goes to the end because equal values are passed over.
    if (it.Get().importance < importance) {
      m_Protect.InsertBefore(record, it);
      return;
    }
  }
  m_Protect.AddTail(record);
}

// Adds 5 for each entry of an own convoy in the area's provinces and 1 for each allied one, plus
// the size of enemy fleets raiding there. An area without such convoys gives 0, and AddProtect
// then leaves it out.
float CAIAdmiral::GetDefensiveImportance(int area) {
  if (area < 0 || area >= AREA_COUNT) return 0.0f;
  const int self = m_Country.GetCountryID();
  float importance = 0.0f;
  for (auto it = CVXAreaDB::_Areas[area].Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = it.Get();
    for (auto c = p->GetConvoyCountries().Head(); !c.IsNone(); c = c.Next()) {
      if (c.Get() == self)
        importance += 5.0f;
      else if (m_Country.IsAllied(c.Get()))
        importance += 1.0f;
    }
    // The running total is tested, not this province's part. After an own convoy in one province,
    // a raider of 4 in a later one brings 5 to 9, but raiders in provinces before the first convoy
    // add nothing.
    if (!(importance > 0.0f)) continue;
    for (auto u = p->GetUnitList().Head(); !u.IsNone(); u = u.Next()) {
      const CVXUnit* unit = u.Get();
      if (unit->isNavalUnit() && unit->GetCountry() != nullptr &&
          m_Country.IsEnemy(unit->GetCountry()->GetCountryID()) &&
          unit->GetMission().type == MISSION_CONVOY_RAIDING)
        importance += static_cast<float>(unit->GetSize());
    }
  }
  return importance;
}

void CAIAdmiral::DetermineNeeds() {
  const int self = m_Country.GetCountryID();
  m_WantedAttackFleets = self == 11 ? 2 : (self == 1 || self == 49) ? 3 : 1;
  // One ASW fleet for every two listed areas and one more: 7 areas give 4, and an empty list still
  // gives 1.
  m_WantedASWFleets = m_Protect.GetSize() / 2 + 1;
  int size = 5;
  int capital = 0;
  for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next())
    for (auto d = it.Get()->Head(); !d.IsNone(); d = d.Next())
      if (d.Get()->GetTargetType() == 0) ++capital;
  // The divisor is never zero, since at least one attack fleet is wanted. With 36 capital ships
  // and 3 fleets the share is 12 and the size 24; a share of 5 or less leaves the size at 5.
  const int share = capital / m_WantedAttackFleets;
  if (share > 5) size = 2 * share;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* other = CVXCountry::Get(id);
    const CVXDipRelation* relation =
        m_Country.m_pDiplomacy ? m_Country.m_pDiplomacy->GetRelation(id) : nullptr;
    if (other == nullptr || relation == nullptr || !relation->m_bAtWar) continue;
    // The limit rises to the largest naval unit of any country at war with this one, so own fleets
    // may grow to match it, up to the cap of 30 below.
    for (auto it = other->GetUnits().Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->isNavalUnit() && it.Get()->GetSize() > size) size = it.Get()->GetSize();
  }
  m_MaxFleetSize = size > 30 ? 30 : size;
}

// ---- Roles -----------------------------------------------------------------------------------

bool CAIAdmiral::AssignFleet(CVXNavalUnit& fleet) {
  if (!m_Active) return false;
  AcceptUnit(fleet);
  // Leaving the old roles first keeps a fleet in one role list at a time. It also lets a base
  // fleet be assigned again, since HasBaseFleet below would otherwise find that very fleet.
  DropFromRoles(fleet);
  CVXUnitList* role = &m_AttackFleets;
  // The order of the tests decides: a pure submarine fleet is a wolf pack even in a base, an empty
  // fleet becomes the base fleet where none lies yet, and the ASW mission counts only after that.
  // Whatever fits none of these joins the attack fleets.
  if (fleet.IsPureSubmarine()) {
    role = &m_SubFleets;
  } else if (m_Bases.Contains(fleet.GetLocation()) && !HasBaseFleet(fleet.GetLocation()) &&
             fleet.IsEmpty()) {
    role = &m_BaseFleets;
  } else if (fleet.GetMission().type == MISSION_ASW) {
    role = HasTransports(&fleet) ? &m_TransportFleets : &m_ASWFleets;
  }
  role->AddTail(&fleet);
  return true;
}

void CAIAdmiral::DropFromRoles(CVXNavalUnit& fleet) {
  for (CVXUnitList* role :
       {&m_BaseFleets, &m_AttackFleets, &m_ASWFleets, &m_TransportFleets, &m_SubFleets})
    role->Remove(&fleet);
}

void CAIAdmiral::DetachFleet(CVXNavalUnit& fleet) {
  m_Fleets.Remove(&fleet);
  DropFromRoles(fleet);
  // The pointer must not outlast the fleet's stay with the admiral.
  if (m_pReturningFleet == &fleet) m_pReturningFleet = nullptr;
}

// The admiral keeps no armies and passes them on to the king.
bool CAIAdmiral::AssignArmy(CVXLandUnit& army) { return m_pKing->AssignArmy(army); }

void CAIAdmiral::EvacuateEnemyControlled() {
  if (m_Bases.IsEmpty()) return;
  CVXUnitList leaving;
  for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* fleet = it.Get();
    CProvince* p = fleet->GetProvince();
    // Only fleets lying still in a land province that someone controls are looked at; those at sea
    // or already moving are left alone.
    if (fleet->IsMoving() || p == nullptr || !p->IsLand() || p->GetController() == nullptr)
      continue;
    if (!fleet->HaveAccess(*p)) leaving.AddTail(fleet);
  }
  for (auto it = leaving.Head(); !it.IsNone(); it = it.Next())
    SendUnit(*it.Get(), GetClosestBase(static_cast<CVXNavalUnit*>(it.Get())));
}

// ---- Queries -----------------------------------------------------------------------------------

CVXNavalUnit* CAIAdmiral::RequestAttackFleet(int province) {
  const CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr) return nullptr;
  // The nearest attack fleet by naval distance, or null if there is none closer than the starting
  // limit. The fleet is only looked up: it keeps its role, and a second call can return it again.
  CVXNavalUnit* best = nullptr;
  float shortest = 1000000.0f;
  for (auto it = m_AttackFleets.Head(); !it.IsNone(); it = it.Next()) {
    const float distance = p->GetNavalDistance(it.Get()->GetLocation());
    if (distance < shortest) {
      shortest = distance;
      best = static_cast<CVXNavalUnit*>(it.Get());
    }
  }
  return best;
}

int CAIAdmiral::GetClosestBase(CVXNavalUnit* fleet) {
  // The value for "no base" is a positive number that SendUnit would take for a province, so
  // callers check m_Bases first, as EvacuateEnemyControlled does.
  if (m_Bases.IsEmpty()) return kNoBase;
  // A single base is returned without measuring, however far away it is.
  if (m_Bases.GetSize() == 1) return m_Bases.Head().Get();
  int best = kNoBase, shortest = 999999;
  for (auto it = m_Bases.Head(); !it.IsNone(); it = it.Next()) {
    const int distance =
        Truncated(CVXCountry::GetDistance(it.Get(), fleet ? fleet->GetLocation() : 0));
    if (distance < shortest) {
      shortest = distance;
      best = it.Get();
    }
  }
  return best;
}

CProvince* CAIAdmiral::GetClosestPort(int province) {
  CProvince* best = nullptr;
  float shortest = 1000000000.0f;
  for (auto it = m_Country.GetControlledProvinces().Head(); !it.IsNone(); it = it.Next()) {
    const float distance = CVXCountry::GetDistance(it.Get(), province);
    if (distance < shortest) {
      shortest = distance;
      best = CProvince::GetProvince(it.Get());
    }
  }
  if (best != nullptr) return best;
  // Reached only when no controlled province lies within the limit; a country without a home area
  // then gets null.
  const CVXOwnerArea* home = m_Country.GetHomeArea();
  return home ? CProvince::GetProvince(home->GetPortProvince()) : nullptr;
}

int CAIAdmiral::GetBaseClosestTo(int province) {
  const CProvince* target = CProvince::GetProvince(province);
  // A province the country controls is its own answer, and no search is made.
  if (target != nullptr && target->GetController() == &m_Country) return province;
  int best = 0;
  int bestValue = 99999999;
  for (auto it = m_Country.GetControlledProvinces().Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr || !p->HasPort() || p->GetNavalBase() == nullptr) continue;
    const int ships = ShipsInPort(*p);
    // Ships in port make it seem nearer: 20 ships halve the distance, so such a port at 300 counts
    // as 150 and beats an empty one at 200.
    const float value =
        CVXCountry::GetDistance(it.Get(), province) / (static_cast<float>(ships) * 0.05f + 1.0f);
    if (value < static_cast<float>(bestValue)) {
      bestValue = Truncated(value);
      best = it.Get();
    }
  }
  if (best != 0) return best;
  const CVXOwnerArea* home = m_Country.GetHomeArea();
  // The last resort is the home area's port province; 0 means there is none, and CalcBases skips
  // it.
  return home ? home->GetPortProvince() : 0;
}

CVXNavalUnit* CAIAdmiral::GetBaseFleetAt(int province) {
  CVXNavalUnit* first = nullptr;
  for (auto it = m_BaseFleets.Head(); !it.IsNone(); it = it.Next()) {
    if (it.Get()->GetLocation() != province) continue;
    // A fleet with ships is preferred at once. An empty one is remembered and returned only if no
    // other lies there, and null means the province has no base fleet.
    if (!it.Get()->IsEmpty()) return static_cast<CVXNavalUnit*>(it.Get());
    if (first == nullptr) first = static_cast<CVXNavalUnit*>(it.Get());
  }
  return first;
}

CVXNavalUnit* CAIAdmiral::GetAttackFleetAt(int province) {
  for (auto it = m_AttackFleets.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetLocation() == province) return static_cast<CVXNavalUnit*>(it.Get());
  return nullptr;
}

bool CAIAdmiral::HasBaseFleet(int province) {
  for (auto it = m_BaseFleets.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetLocation() == province) return true;
  return false;
}

bool CAIAdmiral::IsAtABase(CVXNavalUnit* fleet) {
  // A null fleet is at no base.
  return fleet != nullptr && m_Bases.Contains(fleet->GetLocation());
}

// ---- Orders ----------------------------------------------------------------------------------

void CAIAdmiral::SendFleet(CVXNavalUnit& fleet, int province) {
  // Zero, negative and unknown province numbers give no order at all, so a caller may pass on a
  // failed search that returned 0.
  CProvince* target = province > 0 ? CProvince::GetProvince(province) : nullptr;
  if (target != nullptr) MoveFleet(fleet, *target, 0);
}

void CAIAdmiral::SendUnit(CVXUnit& unit, int province) {
  // Follows the same rule as SendFleet, but takes any unit and moves it through MoveUnit.
  CProvince* target = province > 0 ? CProvince::GetProvince(province) : nullptr;
  if (target != nullptr) MoveUnit(unit, *target, 0);
}
