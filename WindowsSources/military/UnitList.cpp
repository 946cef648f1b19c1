// Unit lists: totals and questions of a group, the selection rules and group orders.
#include "military/UnitList.h"

#include <map>

#include "country/Country.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "session/EventClasses.h"

// Answers questions about a group of units by walking the linked list of unit pointers, and passes
// orders and selection changes on to its members. Any stops at the first unit that passes a test,
// while Sum, its counterpart for totals, visits the whole list; both step over null entries.
// Questions about the whole group are asked through Any as a double negation, so an empty list
// passes unless the caller rules it out first. The selection methods keep two things in step:
// membership in the list and the unit's own notice through Selected or Deselected.
template <class Test>
bool CVXUnitList::Any(Test test) const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && test(*it.Get())) return true;
  return false;
}

namespace {

// The total takes the type the callback returns, so int callbacks add up as int and float ones as
// float. The null pointer inside decltype is never evaluated; it only names the argument type. An
// empty list gives zero.
template <class Value>
auto Sum(const CList<CVXUnit*>& list, Value value) {
  decltype(value(*static_cast<CVXUnit*>(nullptr))) total{};
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) total += value(*it.Get());
  return total;
}

// Units without a country share the key -1, so they can be grouped without dereferencing a null
// country.
int OwnerId(const CVXUnit& unit) {
  return unit.GetCountry() ? unit.GetCountry()->GetCountryID() : -1;
}

}  // namespace

float CVXUnitList::GetTotalStrength() const {
  return Sum(*this, [](CVXUnit& u) { return u.GetTotalStrength(); });
}

float CVXUnitList::GetAverageOrganisation() const {
  // An empty list has no average, and returning here keeps the division below from dividing by
  // zero.
  if (IsEmpty()) return 0.0f;
  return Sum(*this, [](CVXUnit& u) { return u.GetAverageOrganisation(); }) /
         static_cast<float>(GetSize());
}

float CVXUnitList::GetAverageSpeed() const {
  if (IsEmpty()) return 0.0f;
  return Sum(*this, [](CVXUnit& u) { return u.GetAverageSpeed(); }) / static_cast<float>(GetSize());
}

// Morale is weighted by unit size, so large units pull the result harder. Size 2 at 50 and size 1
// at 20 give (100 + 20) / 3 = 40, not the plain mean of 35.
float CVXUnitList::GetMorale() const {
  const int sizes = GetUnitSize();
  // Testing the summed size rather than IsEmpty also covers a list whose units all have size zero.
  if (sizes == 0) return 0.0f;
  const float weighted =
      Sum(*this, [](CVXUnit& u) { return static_cast<float>(u.GetUnitSize()) * u.retreatMorale; });
  return weighted / static_cast<float>(sizes);
}

void CVXUnitList::SetMorale(float value) {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) it.Get()->retreatMorale = value;
}

int CVXUnitList::GetUnitSize() const {
  return Sum(*this, [](CVXUnit& u) { return u.GetUnitSize(); });
}
int CVXUnitList::GetTotalSize() const {
  return Sum(*this, [](CVXUnit& u) { return u.GetTotalSize(); });
}
int TotalLandSize(const CList<CVXUnit*>& units, bool onlyOriginalOwner) {
  float total = 0.0f;
  for (auto it = units.Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (unit == nullptr || !unit->isLandUnit()) continue;
    // Country pointers are compared, so a unit under someone else's control is left out when the
    // flag is set.
    if (onlyOriginalOwner && unit->GetOriginalOwner() != unit->GetCountry()) continue;
    total += static_cast<float>(unit->GetTotalSize());
  }
  return static_cast<int>(total);
}
int CVXUnitList::GetTotalLandSize(bool onlyOriginalOwner) const {
  return TotalLandSize(*this, onlyOriginalOwner);
}
float CVXUnitList::GetInternalSize() const {
  return Sum(*this, [](CVXUnit& u) { return u.GetInternalUnitSize(); });
}
float CVXUnitList::GetInternalTotalSize() const {
  return Sum(*this, [](CVXUnit& u) { return u.GetInternalTotalSize(); });
}

int CVXUnitList::GetMyUnitSize(const CVXCountry& country) const {
  return Sum(*this, [&](CVXUnit& u) { return u.GetCountry() == &country ? u.GetUnitSize() : 0; });
}

// A unit without a country counts as zero, and the check comes first because IsEnemy is called on
// that country.
int CVXUnitList::GetEnemyUnitSize(const CVXCountry& country) const {
  return Sum(*this, [&](CVXUnit& u) {
    return u.GetCountry() && u.GetCountry()->IsEnemy(country.GetCountryID()) ? u.GetUnitSize() : 0;
  });
}

int CVXUnitList::GetMyPower(const CVXCountry& country) const {
  return Sum(*this, [&](CVXUnit& u) { return u.GetCountry() == &country ? u.GetSize() : 0; });
}

int EnemyPower(const CList<CVXUnit*>& units, const CVXCountry& country) {
  return Sum(units, [&](CVXUnit& u) {
    return u.GetCountry() && country.IsEnemy(u.GetCountry()->GetCountryID()) ? u.GetSize() : 0;
  });
}

int CVXUnitList::GetEnemyPower(const CVXCountry& country) const {
  return EnemyPower(*this, country);
}

float CVXUnitList::GetPower() const {
  return Sum(*this, [](CVXUnit& u) { return u.GetPower(); });
}
float CVXUnitList::GetMaintenanceCost() const {
  return Sum(*this, [](CVXUnit& u) { return u.GetMaintenanceCost(); });
}

// Compares two groups of divisions across all fleets of the list and returns a factor from 0 to 1.
// With 2 screens and 4 others the result is 0.5; with 3 and 3, or with no others at all, it is 1.
float CVXUnitList::GetFleetCompositionFactor() const {
  int screens = 0, others = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    if (!it.Get()->isNavalUnit()) continue;
    for (auto d = it.Get()->Head(); !d.IsNone(); d = d.Next()) {
      // Transports are left out before the target type is read, so they neither raise nor lower
      // the factor. Divisions with a target type other than 0 or 2 have no effect either.
      if (d.Get()->type == DIV_TRANSPORT) continue;
      const int target = d.Get()->GetTargetType();
      if (target == 2) ++screens;
      if (target == 0) ++others;
    }
  }
  if (others == 0 || others <= screens) return 1.0f;
  if (screens == 0) return 0.0f;
  return static_cast<float>(screens) / static_cast<float>(others);
}

CVXLeader* CVXUnitList::GetHighestRankingLeader() const {
  CVXLeader* best = nullptr;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CVXLeader* leader = it.Get()->GetCommander();
    if (best == nullptr || leader->rank < best->rank) best = leader;
  }
  return best;
}

CVXLeader* CVXUnitList::GetHighestRankingEnemy(const CVXCountry& country) const {
  CVXLeader* best = nullptr;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CVXLeader* leader = it.Get()->GetCommander();
    if (!country.IsEnemy(static_cast<CVXCountryID>(leader->country))) continue;
    if (best == nullptr || leader->rank > best->rank) best = leader;
  }
  return best;
}

// Finds the country with the largest summed unit size in one pass, keeping a running sum per
// owner. Units of A 3, B 2, B 2 make A lead with 3 until B reaches 4 and takes over. On a tie the
// country already leading stays; an empty list gives null.
CVXCountry* CVXUnitList::GetLargestCountry() const {
  std::map<int, int> sums;
  CVXCountry* leader = nullptr;
  int leaderSum = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    const int sum = sums[OwnerId(*unit)] += unit->GetUnitSize();
    if (leader == nullptr) {
      leader = unit->GetCountry();
      leaderSum = sum;
    } else if (unit->GetCountry() == leader) {
      // The leader's own sum has grown, so the value to beat must grow with it, or a smaller
      // country could overtake.
      leaderSum = sum;
    } else if (sum > leaderSum) {
      leader = unit->GetCountry();
      leaderSum = sum;
    }
  }
  return leader;
}

// Gives the common province of the group. Locations 7, 7, 9 give null because the units are spread
// out; an empty list or one with only location 0 gives null too.
CProvince* CVXUnitList::GetProvince() const {
  int candidate = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    const int location = it.Get()->GetLocation();
    if (candidate == 0 && location != 0) {
      candidate = location;
    } else if (candidate != 0 && location != candidate) {
      return nullptr;
    }
  }
  return candidate != 0 ? CProvince::GetProvince(candidate) : nullptr;
}

bool CVXUnitList::IsGarrison() const {
  return Any([](CVXUnit& u) { return u.IsGarrison(); });
}
bool CVXUnitList::IsRocket() const {
  return Any([](CVXUnit& u) { return u.IsRocket(); });
}
bool CVXUnitList::IsLockedForMovement() const {
  return Any([](CVXUnit& u) { return u.IsLockedForMovement(); });
}
bool CVXUnitList::HasFuelProblems() const {
  return Any([](CVXUnit& u) { return u.HasFuelProblems(); });
}
bool CVXUnitList::IsSelected() const {
  return Any([](CVXUnit& u) { return u.isSelected; });
}
bool CVXUnitList::IsRetreating() const {
  return Any([](CVXUnit& u) { return u.isRetreating; });
}
bool CVXUnitList::InCombat() const {
  return Any([](CVXUnit& u) { return u.InCombat(); });
}
bool CVXUnitList::InBombartment() const {
  return Any([](CVXUnit& u) { return u.bombardment != nullptr; });
}
bool CVXUnitList::IsAnyMoving() const {
  return Any([](CVXUnit& u) { return u.IsMoving(); });
}
bool CVXUnitList::IsLand() const {
  return Any([](CVXUnit& u) { return u.isLandUnit(); });
}
bool CVXUnitList::IsAir() const {
  return Any([](CVXUnit& u) { return u.isAirUnit(); });
}
bool CVXUnitList::IsNaval() const {
  return Any([](CVXUnit& u) { return u.isNavalUnit(); });
}
bool CVXUnitList::IsParticipating(const CVXCountry* country) const {
  return Any([&](CVXUnit& u) { return u.GetCountry() == country; });
}
// Both conditions must hold for the same unit: an active HQ of another country does not count.
bool CVXUnitList::HasHQ(const CVXCountry* country) const {
  return Any([&](CVXUnit& u) { return u.GetCountry() == country && u.IsActiveHQ(); });
}

// True when no unit fails the test, which makes an empty list count as pure.
bool CVXUnitList::IsPureSubmarine() const {
  return !Any([](CVXUnit& u) { return !u.IsPureSubmarine(); });
}

bool CVXUnitList::IsEnemy(const CVXCountry* country) const {
  // Without the empty check the negated search below would report an empty list as hostile.
  if (country == nullptr || IsEmpty()) return false;
  // One unit that has no country, or whose country is not at enmity with the given one, makes the
  // whole group not an enemy.
  return !Any([&](CVXUnit& u) {
    return u.GetCountry() == nullptr || !u.GetCountry()->IsEnemy(country->GetCountryID());
  });
}

// Does not move the units directly: each unit gets its own request event, handed to
// ProcessToHostEvent.
void CVXUnitList::AddMovementTo(int province, CDate start, bool replace) {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    // Retreating units take no new movement orders; the rest of the group still receives them.
    if (unit->isRetreating) continue;
    auto* request = new CVXUnitMoveAddDestEvent(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
    // The event carries the unit's ID, not its pointer, and the province is narrowed to 16 bits.
    request->GetBlock()->unit = unit->GetID();
    request->GetBlock()->province = static_cast<uint16_t>(province);
    request->GetBlock()->flag = replace ? 1 : 0;
    PutDate(request->GetBlock()->date, start);
    ProcessToHostEvent(request);
  }
}

void CVXUnitList::AssignMission(VLTMissionType type, int target, int share, bool day, bool night,
                                CDate start, CDate end, bool replace) {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    if (it.Get()->isRetreating) continue;
    CMission::AssignMission(*it.Get(), type, target, static_cast<float>(share), day, night, start,
                            end, replace);
  }
}

// Appends the units to the other list in their present order, then empties this one. The other
// list must not be this same list, since the loop would keep meeting the entries it adds.
void CVXUnitList::MoveTo(CVXUnitList& other) {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) other.AddTail(it.Get());
  Erase();
}

void CVXUnitList::Delete(CVXUnit* unit) {
  // The unit is taken out before it is destroyed, so this list keeps no dangling pointer. If
  // Remove reports failure, the unit is left alive.
  if (!Remove(unit) || unit == nullptr) return;
  delete unit;
}

void UpdateExiled(const CList<CVXUnit*>& units) {
  for (auto it = units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    // Units at location 0 keep their exiled mark untouched.
    if (unit->GetLocation() == 0) continue;
    unit->isExiled = false;
    // A retreating unit has already lost its exiled mark here, but its regular flag is not shown.
    if (unit->isRetreating) continue;
    unit->ShowRegularFlag();
  }
}

// The leading :: is needed because plain name lookup would stop at this member, which takes no
// argument.
void CVXUnitList::UpdateExiled() { ::UpdateExiled(*this); }

// Expects a unit that is not null and not yet selected, as neither is checked here; CanSelect
// refuses null.
void CVXSelectedUnitList::SelectUnit(CVXUnit* unit) {
  AddTail(unit);
  unit->Selected();
}

void CVXSelectedUnitList::DeSelectUnit(CVXUnit* unit) {
  Remove(unit);
  if (unit != nullptr) unit->Deselected();
}

// Units are notified before the list is erased, since the loop needs the entries. The destructor
// also comes through here, so selected units must still be alive when the selection goes away.
void CVXSelectedUnitList::DeSelectAll() {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) it.Get()->Deselected();
  Erase();
}

bool CVXSelectedUnitList::CanSelect(CVXUnit* unit, const CVXCountry* player, bool adding) const {
  if (unit == nullptr || player == nullptr) return false;
  const CVXCountry* owner = unit->GetCountry();
  const int playerId = player->GetCountryID();
  // Three ways lead to control: the player owns the unit, its owner has an entry for the player in
  // m_MilitaryControl, or the player was its original owner.
  const bool mine = owner == player || (owner != nullptr && owner->m_MilitaryControl[playerId]) ||
                    unit->GetOriginalOwner() == player;
  if (!mine) return false;
  // The kind of unit matters only when adding to an existing selection; otherwise any controlled
  // unit will do.
  if (IsEmpty() || !adding) return true;
  // The first unit stands for the whole selection: with a fleet selected, another fleet can join
  // but an army cannot.
  const CVXUnit* first = Head().Get();
  return (unit->isNavalUnit() && first->isNavalUnit()) ||
         (unit->isAirUnit() && first->isAirUnit()) || (unit->isLandUnit() && first->isLandUnit());
}

bool CVXSelectedUnitList::InSameProvince() const {
  if (IsEmpty()) return false;
  const int first = Head().Get()->GetLocation();
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetLocation() != first) return false;
  return true;
}

// An empty selection fails here, because InSameProvince returns false for it.
bool CVXSelectedUnitList::CanReorganise() const {
  return InSameProvince() && !InCombat() && !IsAnyMoving();
}

// Returns the first unit whose commander has this ID number, not the leader itself, or null if
// there is none. Only the number part of the ID is compared.
CVXUnit* CVXSelectedUnitList::IsLeaderHere(int id) const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (static_cast<int>(it.Get()->GetCommander()->GetID().number) == id) return it.Get();
  return nullptr;
}
