// The unit object: construction, owner, commander and the questions asked of its divisions.
#include "military/Unit.h"

#include <vector>

#include "ai/AIAgent.h"
#include "combat/Combat.h"
#include "country/Country.h"
#include "map/Generations.h"
#include "map/Province.h"
#include "military/LeaderServer.h"
#include "military/Port.h"
#include "savefiles/SaveBlocks.h"
#include "session/EventClasses.h"
#include "session/Game.h"

int CVXUnit::unit_counter = 0;

namespace {

constexpr int kProvinceSlots = 2608;

bool CountryExists(int id) { return CVXCountry::Get(id) != nullptr; }

bool IsFastType(VLTDivisionType type) {
  return type == DIV_MOTORIZED || type == DIV_MECHANIZED || type == DIV_LIGHT_ARMOR ||
         type == DIV_ARMOR;
}

// The map's unit lists by slot. Each province makes its list when it is made and keeps it: the
// table holds while the map's slots are the same, and the search reads it in order instead of
// every province in turn.
struct SUnitLists {
  uint64_t generation = 0;
  const CProvince* first = nullptr;
  CList<CVXUnit*>* lists[kProvinceSlots] = {};
};

const SUnitLists& UnitListsNow() {
  static SUnitLists table;
  const uint64_t generation = ProvinceSlotsGeneration();
  const CProvince* first = CProvince::GetProvince(0);
  if (table.first != first || table.generation != generation) {
    for (int id = 0; id < kProvinceSlots; ++id) {
      CProvince* province = CProvince::GetProvince(id);
      table.lists[id] = province != nullptr ? &province->GetUnitList() : nullptr;
    }
    table.first = first;
    table.generation = generation;
  }
  return table;
}

// Takes a unit that goes out of every province's list and battles. The few provinces with a
// battle are found from the map's note of them; nearly every province's list is empty and is
// passed over on its head alone. A list is searched node by node, and each node, lying apart in
// memory, is waited for in turn: the lists are searched several at once, a node of each in turn,
// so that the waits overlap. The lists that hold the unit are then told to remove it (the
// province's list is a plain CList, whose removal of an element it does not hold does nothing).
// Leaving a battle changes no province's list, so the battles are left first.
void LeaveEveryProvince(CVXUnit* unit) {
  for (int id = CProvince::NextSlotWithCombat(0); id >= 0 && id < kProvinceSlots;
       id = CProvince::NextSlotWithCombat(id + 1))
    RemoveFromBattles(*CProvince::GetProvince(id), unit);
  using Units = CList<CVXUnit*>;
  struct SSearch {
    Units* list;
    const Units::Node* node;
  };
  constexpr int kAtOnce = 16;
  SSearch searches[kAtOnce];
  std::vector<Units*> holding;
  const SUnitLists& table = UnitListsNow();
  int next = 0;  // the next province looked at
  // The next province whose list has nodes.
  auto begin = [&](SSearch& search) {
    while (next < kProvinceSlots) {
      Units* units = table.lists[next++];
      if (units == nullptr || units->Head().IsNone()) continue;
      search = {units, units->Head().GetNode()};
      return true;
    }
    return false;
  };
  int active = 0;
  while (active < kAtOnce && begin(searches[active])) ++active;
  while (active > 0) {
    for (int i = 0; i < active;) {
      SSearch& search = searches[i];
      if (search.node->value == unit) {
        holding.push_back(search.list);
      } else if ((search.node = search.node->next) != nullptr) {
        ++i;
        continue;
      }
      // This list is done: the next province's takes its place, or the last search does.
      if (begin(search))
        ++i;
      else
        search = searches[--active];
    }
  }
  for (Units* list : holding) list->Remove(unit);
}

// Damage in percent of a maximum; 0 for a maximum of 0.
float DamagePercent(float maximum, float value) {
  return maximum != 0.0f ? (maximum - value) * 100.0f / maximum : 0.0f;
}

}  // namespace

bool UnitIsLand(const CVXUnit* unit) { return unit && unit->isLandUnit(); }
bool UnitIsNaval(const CVXUnit* unit) { return unit && unit->isNavalUnit(); }
bool UnitIsAir(const CVXUnit* unit) { return unit && unit->isAirUnit(); }

CVXUnit::CVXUnit() {
  creationDate = CVXGame::GetCurrentDate();
  // The placeholder is reached through its unit, never by id, so it takes none: a registered
  // id would raise the highest id a saved game records, and every unit made or loaded would
  // move the machine's counter, so a game loaded and saved again would not be the game saved.
  placeholderCommander.SetUnit(this);
  ++unit_counter;
}

CVXUnit::~CVXUnit() {
  if (owner != nullptr && CountryExists(ownerIdCopy)) owner->GetUnits().Remove(this);
  --unit_counter;
  for (auto it = rejectingAgents.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) it.Get()->RemoveRejection(*this);
  rejectingAgents.RemoveAll();
  placeholderCommander.SetUnit(nullptr);
  if (commander != nullptr && commander->GetUnit() == this) commander->SetUnit(nullptr);
  commander = nullptr;
  commanderLogistics = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) it.Get()->SetUnit(nullptr);
  // After a whole world's provinces were emptied no list or battle holds the unit.
  if (CProvince::GetProvince(0) != nullptr && !CProvince::NoUnitsOrBattles())
    LeaveEveryProvince(this);
  _Location = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  RemoveAll();
  path.RemoveAll();
  combats.RemoveAll();
}

CLScript* CVXUnit::GetScript() const { return UnitCommonScript(*this); }

CVXLeaderType CVXUnit::CommanderType() const {
  if (isNavalUnit()) return LEADER_ADMIRAL;
  if (isAirUnit()) return LEADER_AIR;
  return LEADER_GENERAL;
}

void CVXUnit::SetCountry(CVXCountry* country) {
  if (!CountryExists(originalOwner)) originalOwner = NO_COUNTRY;
  // A ship lying in a port changes the countries the port holds.
  if (owner != country) CVXPort::NoteOwnerChange();
  owner = country;
  if (owner != nullptr) {
    const int id = owner->GetCountryID();
    placeholderCommander.SetCountry(owner);
    placeholderCommander.Randomize(id);
    placeholderCommander.SetName(
        CVXLeaderServer::GetRandomLeaderName(id, static_cast<int>(GetID().number)));
    placeholderCommander.SetType(CommanderType());
    if (commander != nullptr) commander->SetCountry(owner);
    SetTechSpriteLevel();
    ShowRegularFlag();
    ownerIdCopy = id;
  }
  for (auto it = Head(); !it.IsNone(); it = it.Next()) it.Get()->SetCountry(owner);
}

CList<CVXUnit*>* CVXUnit::GetProvinceUnitList() {
  CProvince* province = GetProvince();
  return province ? &province->GetUnitList() : nullptr;
}

void CVXUnit::AddLeader(const CVXID& id) {
  CVXLeader* leader = CVXLeader::GetLeader(id);
  if (leader == nullptr) return;
  leader->SetCountry(owner);
  if (owner != nullptr) owner->m_Leaders.Remove(leader);
  leader->SetUnit(this);
  leader->dormant = false;
  commander = leader;
  commanderLogistics = 0;
  CVXCountry::ListsGrew();
}

void CVXUnit::SetCommander(CVXLeader* leader) {
  commander = leader;
  commanderLogistics = 0;
  if (leader != nullptr) CVXCountry::ListsGrew();
}

CVXLeader* CVXUnit::RemoveLeader(const CVXID& id) {
  CVXLeader* leader = CVXLeader::GetLeader(id);
  if (leader != nullptr && leader == commander) {
    commander = nullptr;
    commanderLogistics = 0;
  }
  return leader;
}

bool CVXUnit::HasLogisticsCommander() const {
  if (commander == nullptr) return false;
  // A leader's traits are set while leaders are read, before he takes a command: only a new
  // commander can change the answer.
  constexpr uint8_t kNo = 1, kYes = 2;
  if (commanderLogistics == 0)
    commanderLogistics = commander->HasTrait(TRAIT_LOGISTICS_WIZARD) ? kYes : kNo;
  return commanderLogistics == kYes;
}

CVXCountry* CVXUnit::GetOriginalOwner() const {
  CVXCountry* original = CVXCountry::Get(originalOwner);
  return original ? original : owner;
}

CProvince* CVXUnit::GetProvince() const { return CProvince::GetProvince(_Location); }

bool CVXUnit::InGodMode() const { return owner != nullptr && owner->m_bGodMode; }

bool CVXUnit::CanAttackCountrysConvoys(int country) const {
  return owner != nullptr && owner->IsEnemy(static_cast<CVXCountryID>(country));
}

bool CVXUnit::HasBombardmentMissionHere(int province) const {
  return HasBombardmentMission() && mission.subTaskProvince == province && province != baseProvince;
}

bool CVXUnit::IsActiveHQ() const {
  // The rank first: most commanders rule it out without a walk over the divisions.
  const int rank = GetCommander()->rank;
  return (rank == 0 || rank == 1) && IsHQ();
}

bool CVXUnit::IsPureParatrooper() const {
  if (IsEmpty()) return false;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->type != DIV_PARATROOPER) return false;
  return true;
}

bool CVXUnit::HasBombers() const {
  return GetDivision(DIV_STRATEGIC_BOMBER) || GetDivision(DIV_TACTICAL_BOMBER) ||
         GetDivision(DIV_NAVAL_BOMBER);
}

bool CVXUnit::IsRocket() const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->IsRocket()) return true;
  return false;
}

bool CVXUnit::IsPureRocket() const {
  if (IsEmpty()) return false;
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.Get()->IsRocket()) return false;
  return true;
}

bool CVXUnit::IsFast() const {
  int fast = 0, slow = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) (IsFastType(it.Get()->type) ? fast : slow)++;
  return fast > 0 && static_cast<float>(slow) / static_cast<float>(fast) <= 0.25f;
}

bool CVXUnit::IsGoodAtASW() const {
  if (!isNavalUnit()) return false;
  int light = 0, heavy = 0;
  bool hunter = false;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* ship = it.Get();
    if (ship->type == DIV_CARRIER) return false;
    const int target = ship->GetTargetType();
    if (target == 2) ++light;
    if (target == 0) ++heavy;
    if (ship->IsNaval() && static_cast<const CNavalDivision*>(ship)->subattack != 0.0f)
      hunter = true;
  }
  return heavy < 3 && light >= heavy && hunter;
}

bool CVXUnit::IsLockedForMovement() const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->locked) return true;
  return false;
}

bool CVXUnit::HasFuelProblems() const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->HasNoFuel()) return true;
  return false;
}

CDivision* CVXUnit::GetDivision(VLTDivisionType type) const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->type == type) return it.Get();
  return nullptr;
}

int CVXUnit::GetDivTypeCount(VLTDivisionType type) const {
  int count = 0;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) count += it.Get()->type == type ? 1 : 0;
  return count;
}

float CVXUnit::GetTotalStrength() const {
  float sum = 0.0f;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) sum += it.Get()->strength;
  return sum;
}

namespace {
template <class Value>
float Mean(const CList<CDivision*>& divisions, Value value) {
  if (divisions.IsEmpty()) return 0.0f;
  float sum = 0.0f;
  for (auto it = divisions.Head(); !it.IsNone(); it = it.Next()) sum += value(it.Get());
  return sum / static_cast<float>(divisions.GetSize());
}
}  // namespace

float CVXUnit::GetAverageOrganisation() const {
  return Mean(*this, [](const CDivision* d) { return d->organisation; });
}

float CVXUnit::GetAverageRelativeOrganisation() const {
  return Mean(*this, [](const CDivision* d) {
    const float most = d->GetDefaultOrganisation();
    return most != 0.0f ? d->organisation / most : 0.0f;
  });
}

float CVXUnit::GetAverageSpeed() const {
  return Mean(*this, [](const CDivision* d) { return d->GetSpeed(); });
}

float CVXUnit::GetAverageStrengthDamage() const {
  return Mean(*this,
              [](const CDivision* d) { return DamagePercent(d->max_strength, d->strength); });
}

float CVXUnit::GetAverageOrgDamage() const {
  return Mean(*this, [](const CDivision* d) {
    return DamagePercent(d->GetDefaultOrganisation(), d->organisation);
  });
}

CDivision* CVXUnit::GetMostDamagedDivision() const {
  CDivision* worst = nullptr;
  float most = 0.0f;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    const float damage = DamagePercent(it.Get()->GetDefaultOrganisation(), it.Get()->organisation);
    if (worst == nullptr || damage > most) {
      worst = it.Get();
      most = damage;
    }
  }
  return worst;
}

int CVXUnit::GetCategory() const {
  if (!isLandUnit()) return 1;
  if (IsGarrison()) return 2;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    const VLTDivisionType type = it.Get()->type;
    if (type != DIV_MECHANIZED && type != DIV_LIGHT_ARMOR && type != DIV_ARMOR) return 1;
  }
  return 0;
}

float CVXUnit::GetFit(CVXUnit* other) {
  float fit = 0.001f;
  if (other == nullptr) return fit;
  for (auto it = other->Head(); !it.IsNone(); it = it.Next()) fit += GetFit(it.Get());
  if (other->GetSize() != 0) fit /= static_cast<float>(other->GetSize());
  return fit;
}

CAirAiSample& CVXUnit::GetSample() {
  const CDate& now = CVXGame::GetCurrentDate();
  const CDate& at = strengthSample.date;
  if (at.hour == now.hour && at.day == now.day && at.month == now.month && at.year == now.year)
    return strengthSample;
  strengthSample = CAirAiSample{};
  strengthSample.location = _Location;
  strengthSample.country = owner ? owner->GetCountryID() : NO_COUNTRY;
  strengthSample.date = now;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) strengthSample.AddDivision(*it.Get());
  return strengthSample;
}
