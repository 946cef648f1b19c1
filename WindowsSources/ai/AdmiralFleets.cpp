// The admiral's fleet building: a reservoir fleet in every base, transport fleets and wolf packs
// trimmed to their ships, anti-submarine and attack fleets formed, filled, culled and sent home,
// and the rules that pick the ship to move.
#include "ai/AI.h"
#include "ai/Admiral.h"
#include "ai/Preferences.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/NavalUnit.h"

namespace {

// Goes by ship type, while the tallies below go by target type. The transport and wolf pack
// builders and the screensOnly filter use this test.
bool IsScreen(const CDivision* ship) {
  return ship->type == DIV_LIGHT_CRUISER || ship->type == DIV_DESTROYER;
}

// Capital ships and screens, transports left out.
void CountClasses(const CVXUnit& fleet, int& capital, int& screens) {
  // Target type 0 counts as capital and 2 as screen. A ship with another target type is in neither
  // tally, so the two need not add up to the fleet's size.
  capital = screens = 0;
  for (auto it = fleet.Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* ship = it.Get();
    if (ship->type == DIV_TRANSPORT) continue;
    if (ship->GetTargetType() == 0) ++capital;
    if (ship->GetTargetType() == 2) ++screens;
  }
}

// Keeps tallies made by CountClasses in step as single ships move, +1 for one joining and -1 for
// one leaving. It must apply the same class rules, or the running numbers drift from the fleet.
void Count(const CDivision* ship, int& capital, int& screens, int delta) {
  if (ship->type == DIV_TRANSPORT) return;
  if (ship->GetTargetType() == 0) capital += delta;
  if (ship->GetTargetType() == 2) screens += delta;
}

// A busy fleet gets no new sailing order from the builders that ask this.
bool Busy(const CVXUnit& fleet) { return fleet.IsMoving() || fleet.InCombat(); }

// Two to four ships, both ends included. UpdateASW takes only fleets in this range for its plans,
// so BuildASWFleets works towards it.
bool SmallForce(const CVXUnit& fleet) { return fleet.GetSize() >= 2 && fleet.GetSize() <= 4; }

// A copy of the fleet's ships, to walk while ships leave it.
void ShipsOf(const CVXUnit& fleet, CList<CDivision*>& ships) {
  ships.RemoveAll();
  for (auto it = fleet.Head(); !it.IsNone(); it = it.Next()) ships.AddTail(it.Get());
}

}  // namespace

// The id is reserved first because it is the only handle on the new fleet: the country makes the
// fleet under it and the lookup then finds it. AssignFleet has already given a role, so a caller
// wanting another one must first drop the fleet from its roles, as UpdateWolfpack does.
CVXNavalUnit* CAIAdmiral::CreateFleetIn(int province) {
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  m_Country.CreateFleet(id, province, NOID, "");
  auto* fleet = dynamic_cast<CVXNavalUnit*>(CVXDynamicObject::GetObjectFromID(id));
  if (fleet != nullptr) AssignFleet(*fleet);
  return fleet;
}

// Does nothing when either pointer is null. The filling and trimming loops read the fleets' sizes
// again after each move and count on them having changed.
void CAIAdmiral::MoveShip(CDivision* ship, CVXNavalUnit* to) {
  if (ship != nullptr && to != nullptr) m_Country.AddDivision(to, ship);
}

// One weak ship is enough to make the whole fleet weak; an empty fleet is never weak. The limits
// are percentages, 25 without preferences: a ship with a default organisation of 60 is weak below
// 15, one with a maximum strength of 100 below 25. Lack of fuel counts by itself.
bool CAIAdmiral::HasWeakShips(CVXNavalUnit* fleet) {
  const CVXAdmiralPrefs* prefs =
      m_Country.m_pPreferences ? &m_Country.m_pPreferences->m_Admiral : nullptr;
  const float org = prefs ? prefs->m_ReturnOrg : 25.0f;
  const float damage = prefs ? prefs->m_ReturnDmg : 25.0f;
  for (auto it = fleet->Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* ship = it.Get();
    if (ship->organisation < org * ship->GetDefaultOrganisation() / 100.0f || ship->HasNoFuel() ||
        ship->strength < damage * ship->max_strength / 100.0f)
      return true;
  }
  return false;
}

bool CAIAdmiral::IsTaskforceBigEnough(CVXNavalUnit* fleet) { return SmallForce(*fleet); }

bool CAIAdmiral::HasTransports(CVXNavalUnit* fleet) {
  return fleet->GetDivision(DIV_TRANSPORT) != nullptr;
}

// Both passes walk from the tail, so the last fitting ship is taken. When submarines are allowed
// they go before everything else, even with screensOnly set. Null means no ship passes the
// filters, and the callers' loops must stop on it.
CDivision* CAIAdmiral::GetBestToTransferFrom(CVXNavalUnit* fleet, bool subsAllowed,
                                             bool screensOnly, bool noCarriers) {
  if (subsAllowed)
    for (auto it = fleet->Tail(); !it.IsNone(); it = it.Previous())
      if (it.Get()->type == DIV_SUBMARINE) return it.Get();
  const bool troops = fleet->HasTroopsOn();
  for (auto it = fleet->Tail(); !it.IsNone(); it = it.Previous()) {
    CDivision* ship = it.Get();
    if (screensOnly && !IsScreen(ship)) continue;
    if (!subsAllowed && ship->type == DIV_SUBMARINE) continue;
    if (noCarriers && ship->type == DIV_CARRIER) continue;
    if (ship->type == DIV_TRANSPORT && !troops) continue;
    return ship;
  }
  return nullptr;
}

// A share from 0 to 1, best when screens number from capitals to capitals plus 2. With 4 capitals,
// 2 screens give 0.5, 5 give 1, and 8 give 6/8 = 0.75. The early return for no ships of either
// class also keeps the first division from dividing by zero.
float CAIAdmiral::GetWellFormedValue(CVXNavalUnit* fleet) {
  int capital = 0, screens = 0;
  CountClasses(*fleet, capital, screens);
  if (capital == 0 && screens == 0) return 0.0f;
  if (screens <= capital) return static_cast<float>(screens) / static_cast<float>(capital);
  if (screens < capital + 2) return 1.0f;
  return static_cast<float>(capital + 2) / static_cast<float>(screens);
}

// The nearest base fleet with at least one ship of the wanted class, or null. At equal distance
// the earlier one in the list stays.
CVXNavalUnit* CAIAdmiral::FindExtraShips(CVXNavalUnit* fleet, bool wantScreens) {
  CVXNavalUnit* best = nullptr;
  float nearest = 9999999.0f;
  for (auto it = m_BaseFleets.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* base = it.Get();
    bool holds = false;
    for (auto d = base->Head(); !d.IsNone() && !holds; d = d.Next())
      holds = wantScreens ? d.Get()->GetTargetType() == 2 : d.Get()->GetTargetType() == 0;
    if (!holds) continue;
    const float distance = CVXCountry::GetDistance(fleet->GetLocation(), base->GetLocation());
    if (distance < nearest) {
      nearest = distance;
      best = static_cast<CVXNavalUnit*>(base);
    }
  }
  return best;
}

// Works in two phases: the base is poured in without regard to the maximum size, then the surplus
// goes back. The overfill gives the trim more ships to choose a balanced fleet from.
void CAIAdmiral::ReinforceAttackFleetFromBase(CVXNavalUnit* attack, CVXNavalUnit* base) {
  int capital = 0, screens = 0;
  CountClasses(*attack, capital, screens);
  while (!base->IsEmpty()) {
    // While screens do not outnumber capitals only a screen will do, so the filling stops when the
    // base has none left, even if other ships remain there.
    CDivision* ship = GetBestToTransferFrom(base, false, capital >= screens, false);
    if (ship == nullptr) break;
    Count(ship, capital, screens, 1);
    MoveShip(ship, attack);
  }
  // At most one more ship than twice the capitals, within the maximum size: 3 capitals and a
  // maximum of 9 allow 7 ships. The limit is fixed before the trim and does not follow later
  // changes of the tally.
  const int limit = 2 * capital + 1 < m_MaxFleetSize ? 2 * capital + 1 : m_MaxFleetSize;
  while (attack->GetSize() > limit) {
    CDivision* ship = GetBestToTransferFrom(attack, true, capital < screens, false);
    if (ship == nullptr) break;
    Count(ship, capital, screens, -1);
    MoveShip(ship, base);
  }
}

// Base fleets come first, because the builders draw from them and return ships to them. The spare
// ships are counted before the builders move any, and BuildASWFleets reads that count. Attack
// fleets are not built here.
void CAIAdmiral::SortFleets() {
  m_SpareShips = 0;
  CList<int> bases;
  for (auto it = m_Bases.Head(); !it.IsNone(); it = it.Next()) bases.AddTail(it.Get());
  for (auto it = bases.Head(); !it.IsNone(); it = it.Next())
    if (!HasBaseFleet(it.Get())) CreateFleetIn(it.Get());
  // Spare are the ships above the maximum in attack fleets and all those in base fleets. With a
  // maximum of 6, attack fleets of 8 and 5 and a base fleet of 3 give 2 + 0 + 3 = 5.
  for (auto it = m_AttackFleets.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetSize() > m_MaxFleetSize) m_SpareShips += it.Get()->GetSize() - m_MaxFleetSize;
  for (auto it = m_BaseFleets.Head(); !it.IsNone(); it = it.Next())
    m_SpareShips += it.Get()->GetSize();
  BuildTransportFleets();
  BuildASWFleets();
  BuildWolfpacks();
}

void CAIAdmiral::BuildTransportFleets() {
  CVXUnitList fleets;
  for (auto it = m_TransportFleets.Head(); !it.IsNone(); it = it.Next()) fleets.AddTail(it.Get());
  for (auto it = fleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* fleet = static_cast<CVXNavalUnit*>(it.Get());
    // A fleet with troops or planes aboard keeps its ships as they are.
    if (fleet->HasTroopsOn() || fleet->HasPlanesOn()) continue;
    int transports = 0, escorts = 0, others = 0;
    for (auto d = fleet->Head(); !d.IsNone(); d = d.Next()) {
      if (d.Get()->type == DIV_TRANSPORT)
        ++transports;
      else if (IsScreen(d.Get()))
        ++escorts;
      else
        ++others;
    }
    const int here = fleet->GetLocation();
    CVXNavalUnit* base = GetBaseFleetAt(here);
    // Ships sent away need a fleet to join, so one is made if the province has no base fleet. With
    // 3 transports, 5 escorts and 1 other ship, the other and the last 2 escorts leave.
    if (others > 0 || escorts > transports) {
      if (base == nullptr) base = CreateFleetIn(here);
      if (base != nullptr && base != fleet) {
        CList<CDivision*> ships;
        ShipsOf(*fleet, ships);
        for (auto d = ships.Head(); !d.IsNone(); d = d.Next()) {
          CDivision* ship = d.Get();
          if (ship->type == DIV_TRANSPORT) continue;
          // Each escort met takes a transport to guard; the escorts beyond them go.
          if (IsScreen(ship) && --transports >= 0) continue;
          MoveShip(ship, base);
        }
      }
    }
    if (escorts < transports) {
      base = GetBaseFleetAt(here);
      // With no base fleet here there are no escorts to take, so the fleet sails to the closest
      // base, unless it is already under way.
      if (base == nullptr) {
        if (!fleet->IsMoving()) SendUnit(*fleet, GetBaseClosestTo(here));
      } else if (base != fleet) {
        CList<CDivision*> ships;
        ShipsOf(*base, ships);
        for (auto d = ships.Head(); !d.IsNone() && escorts < transports; d = d.Next()) {
          if (!IsScreen(d.Get())) continue;
          MoveShip(d.Get(), fleet);
          ++escorts;
        }
      }
    }
  }
}

// Ships other than submarines leave the pack first, then it takes every submarine from the base
// fleet in its province. This also fills the empty packs UpdateWolfpack makes. Of several packs in
// one province the first in the list gets them all.
void CAIAdmiral::BuildWolfpacks() {
  CVXUnitList packs;
  for (auto it = m_SubFleets.Head(); !it.IsNone(); it = it.Next()) packs.AddTail(it.Get());
  for (auto it = packs.Head(); !it.IsNone(); it = it.Next()) {
    auto* pack = static_cast<CVXNavalUnit*>(it.Get());
    const int here = pack->GetLocation();
    bool mixed = false;
    for (auto d = pack->Head(); !d.IsNone(); d = d.Next())
      if (d.Get()->type != DIV_SUBMARINE) mixed = true;
    if (mixed) {
      CVXNavalUnit* base = GetBaseFleetAt(here);
      if (base == nullptr) base = CreateFleetIn(here);
      if (base != nullptr && base != pack) {
        CList<CDivision*> ships;
        ShipsOf(*pack, ships);
        for (auto d = ships.Head(); !d.IsNone(); d = d.Next())
          if (d.Get()->type != DIV_SUBMARINE) MoveShip(d.Get(), base);
      }
    }
    // Looked up anew, since the base fleet may have been made just above.
    if (CVXNavalUnit* base = GetBaseFleetAt(here); base != nullptr && base != pack) {
      CList<CDivision*> ships;
      ShipsOf(*base, ships);
      for (auto d = ships.Head(); !d.IsNone(); d = d.Next())
        if (d.Get()->type == DIV_SUBMARINE) MoveShip(d.Get(), pack);
    }
  }
}

void CAIAdmiral::BuildASWFleets() {
  // Every base gets a new fleet, not just as many as are lacking: with 2 fleets, 3 wanted and 4
  // bases, four are made.
  if (m_ASWFleets.GetSize() < m_WantedASWFleets && m_SpareShips > 0) {
    CList<int> bases;
    for (auto it = m_Bases.Head(); !it.IsNone(); it = it.Next()) bases.AddTail(it.Get());
    for (auto it = bases.Head(); !it.IsNone(); it = it.Next()) CreateFleetIn(it.Get());
  }
  CVXUnitList fleets;
  for (auto it = m_ASWFleets.Head(); !it.IsNone(); it = it.Next()) fleets.AddTail(it.Get());
  for (auto it = fleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* fleet = static_cast<CVXNavalUnit*>(it.Get());
    CVXNavalUnit* base = GetBaseFleetAt(GetClosestBase(fleet));
    if (base == nullptr) continue;
    if (fleet->GetLocation() != base->GetLocation()) {
      // Ships change fleets only in the same province, so a fleet of the wrong size must first
      // sail to its base fleet.
      if (!SmallForce(*fleet) && !Busy(*fleet)) SendFleet(*fleet, base->GetLocation());
      continue;
    }
    // Stops as soon as the size is in range: a fleet of 1 grows to 2, not 4, and one of 6 shrinks
    // to 4. Carriers and submarines are not taken from the base.
    while (!SmallForce(*fleet) && !base->IsEmpty()) {
      if (fleet->GetSize() < 4) {
        CDivision* ship = GetBestToTransferFrom(base, false, false, true);
        if (ship == nullptr) break;
        MoveShip(ship, fleet);
      } else {
        CDivision* ship = GetBestToTransferFrom(fleet, true, true, false);
        if (ship == nullptr) break;
        MoveShip(ship, base);
      }
    }
  }
}

void CAIAdmiral::BuildAttackFleets() {
  if (m_AttackFleets.GetSize() < m_WantedAttackFleets) {
    CList<int> bases;
    for (auto it = m_Bases.Head(); !it.IsNone(); it = it.Next()) bases.AddTail(it.Get());
    for (auto it = bases.Head(); !it.IsNone(); it = it.Next()) CreateFleetIn(it.Get());
  }
  // Spare attack fleets fit for hunting submarines become anti-submarine fleets.
  while (m_AttackFleets.GetSize() > m_WantedAttackFleets &&
         m_ASWFleets.GetSize() < m_WantedASWFleets) {
    // The smallest suitable fleet goes first; at equal size the one nearer the tail. It only
    // changes role lists and stays in m_Fleets.
    CVXUnit* pick = nullptr;
    int fewest = 100;
    for (auto it = m_AttackFleets.Tail(); !it.IsNone(); it = it.Previous())
      if (it.Get()->IsGoodAtASW() && it.Get()->GetSize() < fewest) {
        fewest = it.Get()->GetSize();
        pick = it.Get();
      }
    if (pick == nullptr) break;
    m_AttackFleets.Remove(pick);
    m_ASWFleets.AddTail(pick);
  }
  // The least useful attack fleets go back into their base fleets.
  while (m_AttackFleets.GetSize() > m_WantedAttackFleets) {
    CVXNavalUnit* pick = nullptr;
    float lowest = 100.0f;
    for (auto it = m_AttackFleets.Tail(); !it.IsNone(); it = it.Previous()) {
      auto* fleet = static_cast<CVXNavalUnit*>(it.Get());
      // Size times balance: 8 ships with 6 capitals and 2 screens are worth about 2.7, while 6
      // ships with 2 capitals and 4 screens are worth 6, so the larger fleet goes first.
      const float worth = static_cast<float>(fleet->GetSize()) * GetWellFormedValue(fleet);
      if (worth < lowest) {
        lowest = worth;
        pick = fleet;
      }
    }
    if (pick == nullptr) break;
    CVXNavalUnit* base = GetBaseFleetAt(GetClosestBase(pick));
    if (base == nullptr) break;
    // Merging needs both fleets in one province. A fleet elsewhere is sent home and remembered,
    // and the culling ends for this call, so at most one is sent back each time.
    if (pick->GetLocation() != base->GetLocation()) {
      SendFleet(*pick, base->GetLocation());
      m_pReturningFleet = pick;
      break;
    }
    MergeIntoBase(*pick, *base);
  }
  CVXUnitList fleets;
  for (auto it = m_AttackFleets.Head(); !it.IsNone(); it = it.Next()) fleets.AddTail(it.Get());
  for (auto it = fleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* fleet = static_cast<CVXNavalUnit*>(it.Get());
    // Fleets whose country is not their original owner are neither filled, trimmed nor sent to a
    // base here.
    if (fleet->GetCountry() != fleet->GetOriginalOwner()) continue;
    CVXNavalUnit* base = GetBaseFleetAt(GetClosestBase(fleet));
    if (base == nullptr) continue;
    if (fleet->GetLocation() != base->GetLocation()) {
      if (!Busy(*fleet) && fleet->GetSize() < m_MaxFleetSize)
        SendFleet(*fleet, base->GetLocation());
      continue;
    }
    int capital = 0, screens = 0;
    CountClasses(*fleet, capital, screens);
    // Unlike ReinforceAttackFleetFromBase, this never fills past the maximum size. On a tie
    // between the classes a screen is taken.
    while (fleet->GetSize() < m_MaxFleetSize && !base->IsEmpty()) {
      CDivision* ship = GetBestToTransferFrom(base, false, screens <= capital, false);
      if (ship == nullptr) break;
      Count(ship, capital, screens, 1);
      MoveShip(ship, fleet);
    }
    // With a maximum of 10, a fleet of 2 capitals and 6 screens has a limit of 5 and gives back 3
    // screens.
    const int limit = 2 * capital + 1 < m_MaxFleetSize ? 2 * capital + 1 : m_MaxFleetSize;
    while (fleet->GetSize() > limit) {
      CDivision* ship = GetBestToTransferFrom(fleet, true, capital < screens, false);
      if (ship == nullptr) break;
      Count(ship, capital, screens, -1);
      MoveShip(ship, base);
    }
    if (static_cast<float>(fleet->GetSize()) * GetWellFormedValue(fleet) <
            static_cast<float>(m_MaxFleetSize) &&
        !HasWeakShips(fleet) && FindExtraShips(fleet, screens < capital) != nullptr)
      SendFleet(*fleet, GetBaseClosestTo(fleet->GetLocation()));
  }
}

void CAIAdmiral::MoveExtraToBase() {
  // A copy is walked because merging takes fleets out of m_ASWFleets.
  CVXUnitList fleets;
  for (auto it = m_ASWFleets.Head(); !it.IsNone(); it = it.Next()) fleets.AddTail(it.Get());
  for (auto it = fleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* fleet = static_cast<CVXNavalUnit*>(it.Get());
    const CMission& mission = fleet->GetMission();
    // Only a fleet in a base with its mission over, or with none, is merged; a running mission
    // keeps it whole.
    if (IsAtABase(fleet) && (mission.IsEnded() || mission.type == MISSION_NONE)) {
      if (CVXNavalUnit* base = GetBaseFleetAt(GetClosestBase(fleet))) MergeIntoBase(*fleet, *base);
    } else if (!Busy(*fleet)) {
      SendUnit(*fleet, GetClosestBase(fleet));
    } else if (fleet->IsEmpty()) {
      m_Country.DemobilizeUnit(fleet);
    }
  }
}

void CAIAdmiral::MergeIntoBase(CVXNavalUnit& fleet, CVXNavalUnit& base) {
  if (&fleet == &base) return;
  // The admiral forgets the fleet before the merge is tried, so no role list and no
  // m_pReturningFleet still points to it afterwards. If the merge is refused, the fleet stays with
  // the country, outside the admiral's lists.
  DropFromRoles(fleet);
  m_Fleets.Remove(&fleet);
  fleet.SetAgent(nullptr);
  if (m_pReturningFleet == &fleet) m_pReturningFleet = nullptr;
  // A merge is refused while the province has a battle; the fleet has left the admiral anyway.
  const CProvince* here = fleet.GetProvince();
  if (here == nullptr || here->HasCombat() || fleet.isRetreating ||
      fleet.GetLocation() != base.GetLocation())
    return;
  CList<CVXUnit*> pair;
  pair.AddTail(&base);
  pair.AddTail(&fleet);
  m_Country.Merge(&pair);
}
