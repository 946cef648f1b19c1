// Armies: their speed, attrition, dig-in, loading and landing, retreat and composition rules.
#include "military/LandUnit.h"

#include <algorithm>

#include "combat/Combat.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "military/AirUnit.h"
#include "military/NavalUnit.h"
#include "military/UnitList.h"
#include "military/UnitRules.h"
#include "session/Difficulty.h"

using namespace unitrules;

namespace {

// Works out how an army marches, boards and lands, retreats and mixes its divisions. The current
// province, the previous province and the carrying fleet tie the parts together: SetInProvince
// records where the army came from, and the retreat search later favours that province. While a
// fleet carries the army, its list of carried armies stands in for the province's unit list, and
// retreat leads to the fleet's own province. A landing also stamps the last attack date, which
// MayAttack then reads. The composition methods share one measure, the share of fast divisions,
// and aim to keep it between one third and two thirds.
constexpr int kNoModifier = 45;
constexpr int kChiefOfStaff = 6;
constexpr int kSchoolOfManoeuvre = 33;
constexpr int kMessageArmyLoad = 140;
constexpr int kMessageArmyUnload = 141;
constexpr int kNotifyArmyMoved = 0;

// Motorized divisions don't count as fast here, although GetUnitType groups them with the fast
// types.
bool IsFastType(VLTDivisionType t) {
  return t == DIV_MECHANIZED || t == DIV_LIGHT_ARMOR || t == DIV_ARMOR;
}
bool IsArmoured(VLTDivisionType t) { return t == DIV_LIGHT_ARMOR || t == DIV_ARMOR; }
bool IsStatic(VLTDivisionType t) { return t == DIV_MILITIA || t == DIV_GARRISON; }
bool IsInfantryLike(VLTDivisionType t) {
  return t == DIV_INFANTRY || t == DIV_MOTORIZED || t == DIV_MARINE || t == DIV_PARATROOPER ||
         t == DIV_BERGSJAEGER;
}
// The limits sit just outside one third and two thirds so that both exact shares count: 1 of 3
// gives 0.3333 and 2 of 3 gives 0.6667, and both pass.
bool InBand(float share) { return share > 0.332f && share < 0.667f; }

// The army's and province's names in the load and unload messages.
void ShowArmyMessage(int type, CVXLandUnit& army, CProvince& province) {
  CVXCountry* owner = army.GetCountry();
  if (owner == nullptr || !owner->IsLocal()) return;
  ShowUnitMessage(type, owner, "", army.GetName(), province.GetName(), province.GetNumber());
}

}  // namespace

CVXLandUnit::CVXLandUnit(CVXCountry* country) {
  owner = country;
  if (country) ownerIdCopy = IdOf(country);
  SetName("");
  ShowNationality(*this, country);
}

// Leaves the lists of the fleet and the planes first, since either would otherwise keep a pointer
// to a destroyed army.
CVXLandUnit::~CVXLandUnit() {
  if (carryingFleet) carryingFleet->carriedLand.Remove(this);
  if (carryingAir) carryingAir->paratroopers.Remove(this);
  carryingFleet = nullptr;
  carryingAir = nullptr;
}

CVXUnit* CVXLandUnit::GetCarrier() const { return carryingFleet; }

// Aboard a fleet the army's neighbours in the list are the other armies carried, not the units of
// the province.
CList<CVXUnit*>* CVXLandUnit::GetProvinceUnitList() {
  if (carryingFleet) return &carryingFleet->carriedLand;
  return CVXUnit::GetProvinceUnitList();
}

// Gives a tiny positive fit instead of zero for no division or one of another category.
float CVXLandUnit::GetFit(CDivision* division) {
  if (division == nullptr) return 0.0001f;
  return division->GetCategory() == GetCategory() ? 100.0f : 0.0001f;
}

// The slowest division sets the pace, starting from a ceiling of 200. Speed 10 at move cost 2
// gives 5, and a terrain modifier of -20 makes that 4. Lack of supply then cuts it to 0.4, which
// the last line lifts to the floor of 0.75. An empty army returns 1 at once, before any of these
// factors apply.
float CVXLandUnit::GetMovementSpeed(CProvince& province) {
  if (IsEmpty()) return 1.0f;
  const int terrainRow = CVXCountry::FindTerrainMoveModifier(province.GetTerrain());
  const int weatherRow = CVXCountry::FindWeatherMoveModifier(province.GetWeather());
  const double moveCost = province.GetTerrain() >= 0 && province.GetTerrain() < TERRAIN_COUNT
                              ? CTerrain::TerrainMoveCost[province.GetTerrain()]
                              : 1.0;
  float speed = 200.0f;
  bool tired = false;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* d = it.Get();
    float s = static_cast<float>(d->GetSpeed() / (moveCost != 0.0 ? moveCost : 1.0));
    const int type = static_cast<int>(d->type);
    if (owner && type >= 0 && type < DIVISION_TYPE_COUNT) {
      const int16_t* mods = &owner->m_UnitModifiers[type * UNIT_MODIFIER_COUNT];
      // A row equal to kNoModifier means that no modifier applies, so the speed stays unscaled;
      // the range test keeps the index inside this division type's part of the table.
      if (terrainRow != kNoModifier && terrainRow >= 0 && terrainRow < UNIT_MODIFIER_COUNT)
        s *= 1.0f + 0.01f * static_cast<float>(mods[terrainRow]);
      if (weatherRow != kNoModifier && weatherRow >= 0 && weatherRow < UNIT_MODIFIER_COUNT)
        s *= 1.0f + 0.01f * static_cast<float>(mods[weatherRow]);
    }
    if (s < speed) speed = s;
    // One division below 1 organisation is enough to slow the whole army, and the halving happens
    // once however many are tired. A retreating army is spared this and the supply factor below.
    if (!isRetreating && d->organisation < 1.0f) tired = true;
  }
  if (tired) speed *= 0.5f;
  if (!isRetreating) {
    // Supply efficiency can slow the army but not speed it up, as it is capped at 1.
    if (HasSupply())
      speed *= std::min(1.0f, GetCurrentSupplyEff());
    else
      speed *= 0.1f;
  }
  CVXCountry* original = GetOriginalOwner();
  if (original && original->GetMinisterPersonality(kChiefOfStaff) == kSchoolOfManoeuvre)
    speed *= 1.1f;
  speed *= 1.0f + CDifficulty::GetDiffMod(IdOf(owner), DIFF_MOVE_SPEED);
  return speed < 1.0f ? 0.75f : speed * 0.75f;
}

// Each call adds one level up to 20, and only for an army that stands still on land, out of
// combat, with its owner at war. Calls that fail these tests leave the level as it is instead of
// lowering it.
void CVXLandUnit::DigIn() {
  if (isReallyMoving() || carryingFleet || isRetreating || InCombat()) return;
  if (owner == nullptr || !owner->AmIAtWar()) return;
  digIn = std::min(20.0f, digIn + 1.0f);
}

// On top of the base rule, the hours in combat variable 40 must have passed since the last attack.
// Landing from a fleet sets the same date, so a landed army waits as well. The exact hour at which
// the wait ends already allows the attack.
bool CVXLandUnit::MayAttack() {
  if (!CVXUnit::MayAttack()) return false;
  CDate allowed = lastAttackDate;
  allowed.AddHours(static_cast<int>(gGlobal.GetCombatVar(40)));
  return !(allowed > Now());
}

// Retreating enemies don't count, so a province that holds nothing else gives false.
bool CVXLandUnit::HasAttackableEnemiesIn(CProvince& province) const {
  for (auto it = province.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* other = it.Get();
    if (other->isLandUnit() && !other->isRetreating && Enemy(owner, other->GetCountry()))
      return true;
  }
  return false;
}

bool CVXLandUnit::IsInCombatIn(CProvince& province) const {
  for (auto it = combats.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetProvinceID() == province.GetNumber()) return true;
  return false;
}

// Each unit of distance from the home province costs one hundredth: 30 gives 0.7, and at home the
// factor is 1. The owner's multiplier comes before the clamp, so it can neither lift the result
// above 1 nor push it below 0.1.
float CVXLandUnit::CalcSupplyDistanceMod() const {
  const int home = GetLastHomeProvince();
  float mod = 1.0f;
  if (home != _Location) mod = (100.0f - CVXCountry::GetDistance(home, _Location)) / 100.0f;
  if (owner) mod *= owner->m_SupplyDistMod;
  return std::clamp(mod, 0.1f, 1.0f);
}

SDivisionUnitFacts CVXLandUnit::GetDivisionPlaceFacts() const {
  SDivisionUnitFacts facts = CVXCarriedUnit::GetDivisionPlaceFacts();
  facts.aboardFleet = carryingFleet != nullptr;
  // Location 0 means the army is being carried, so the base comes from its carrier; the fleet is
  // asked before the planes.
  if (_Location == 0) {
    if (carryingFleet)
      facts.carrierBase = carryingFleet->baseProvince;
    else if (carryingAir)
      facts.carrierBase = carryingAir->baseProvince;
  }
  return facts;
}

SDivisionUnitFacts CVXLandUnit::GetDivisionFacts() const {
  SDivisionUnitFacts facts = CVXCarriedUnit::GetDivisionFacts();
  facts.supplyDistanceMod = CalcSupplyDistanceMod();
  return facts;
}

void CVXLandUnit::SetInProvince(int province, CVXNavalUnit* fleet) {
  CProvince* target = CProvince::GetProvince(province);
  if (fleet == nullptr) {
    // Province 0 is let through because it stands for being aboard a plane. A sea or unknown
    // province is refused silently, and the army stays where it was.
    if (province != 0 && (target == nullptr || IsSea(*target))) return;
    if (previousProvince != 0) hasJustDropped = false;
    CVXUnit::SetInProvince(province);
    return;
  }
  if (_Location == 0) {
    // Aboard: the army lands.
    if (target == nullptr) return;
    // Records the fleet's sea province as the one the army came from, so that a later retreat
    // favours going back to the ships.
    previousProvince = fleet->GetLocation();
    fleet->UnloadArmy(*this);
    ShowArmyMessage(kMessageArmyUnload, *this, *target);
    hasJustDropped = false;
    if (owner) {
      float fuel = 0.0f, supplies = 0.0f;
      for (auto it = Head(); !it.IsNone(); it = it.Next()) {
        fuel += it.Get()->GetFuelConsumption();
        supplies += it.Get()->GetSupplyConsumption();
      }
      // The army brings ashore seven times its summed consumption, limited by the owner's stock,
      // with a negative stock counted as zero. A fuel need of 3 asks for 21; an owner holding 15
      // gives 15. The same amounts enter the province's pools and leave the owner, so nothing is
      // created.
      fuel = std::min(7.0f * fuel, std::max(0.0f, owner->GetResource(0)));
      supplies = std::min(7.0f * supplies, std::max(0.0f, owner->GetResource(5)));
      target->AddToOilPool(fuel, false);
      target->AddToSuppliesPool(supplies);
      owner->AddResource(0, -fuel);
      owner->AddResource(5, -supplies);
    }
    if (fleet->GetMission().type == MISSION_SEA_TRANSPORT)
      for (auto it = Head(); !it.IsNone(); it = it.Next()) it.Get()->organisation *= 0.5f;
    // Starts the waiting time that MayAttack checks.
    lastAttackDate = Now();
    CVXUnit::SetInProvince(province);
    return;
  }
  // On land: the army boards, or leaves the fleet it is already on.
  if (fleet->carriedLand.Contains(this)) {
    fleet->UnloadArmy(*this);
    return;
  }
  hasJustDropped = false;
  previousProvince = _Location;
  // Read before boarding so that the message can name the province the army leaves.
  CProvince* from = GetProvince();
  fleet->LoadArmy(*this);
  if (IsHost()) NotifyAI(kNotifyArmyMoved, *this);
  if (from) ShowArmyMessage(kMessageArmyLoad, *this, *from);
}

// Scores every usable neighbour and returns the best, with 0 for no retreat. Machines other than
// the host and rebel armies get 0 at once, and an army at sea gets its fleet's province.
int CVXLandUnit::GetRetreatProvinceID(bool stayIfAttacking) {
  if (!IsHost() || IdOf(owner) == kRebels) return 0;
  if (carryingFleet) return carryingFleet->GetLocation();
  // With the flag false, an army fighting in another province falls back to where it already
  // stands.
  if (!stayIfAttacking)
    for (auto it = combats.Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetProvinceID() != _Location) return _Location;
  CProvince* here = GetProvince();
  if (here == nullptr) return 0;
  CProvince* previous = CProvince::GetProvince(previousProvince);
  int best = 0;
  float bestScore = 0.0f;
  bool found = false;
  for (int i = 0; i < here->GetUsableNeighborCount(); ++i) {
    const Adjacent& link = here->GetNeighborRecord(i);
    if (link.crossing == CROSSING_IMPASSABLE) continue;
    CProvince* n = CProvince::GetProvince(link.neighbor);
    if (n == nullptr || link.neighbor <= 0) continue;
    // The large base puts friendly provinces behind the front ahead of nearly everything else.
    const float base =
        Friend(owner, n->GetController()) && !n->IsFrontProvince(false) ? 10000.0f : 0.0f;
    bool candidate = false;
    float score = 0.0f;
    // While moving, the army considers only land that is its previous province or borders it,
    // which keeps the retreat from leading onward.
    const bool passedOver = previousProvince != 0 && IsMoving() &&
                            link.neighbor != previousProvince &&
                            !(previous && IsNeighbour(*previous, link.neighbor));
    if (n->IsLand() && HaveAccess(*n) && !passedOver) {
      // An own rear province in an area of 40 scores 10000 - 1 + 200 + 40 + 10 = 10249, and the
      // previous province gains 5000 more. The same province at the front scores 249. Enemy-held
      // land is left at -1 and normally drops out.
      score = base - 1.0f;
      if (!Enemy(owner, n->GetController())) {
        const int areaSize = n->GetOwnerArea() ? n->GetOwnerArea()->GetProvinces().GetSize() : 0;
        score = static_cast<float>(areaSize) + 200.0f + score;
        if (n->GetOwner() == owner) score += 10.0f;
        if (link.neighbor == previousProvince) score += 5000.0f;
      }
      score *= 1.0f - n->CalcAttrition(this);
      if (owner && !n->CanSupply(owner)) score *= 0.1f;
      candidate = score > 0.1f;
    } else if (IsOcean(*n) && CanLoadTo(*n)) {
      // A flat 50 makes ships a fallback: supplied front land at 249 beats them, but without
      // supply it falls to 24.9 and the ships win.
      score = 50.0f;
      candidate = true;
    } else {
      score = base;
      candidate = base > 0.1f;
    }
    // Only a strictly higher score replaces the best, so on a tie the earlier neighbour stays.
    if (candidate && (!found || score > bestScore)) {
      found = true;
      best = link.neighbor;
      bestScore = score;
    }
  }
  return best == _Location ? 0 : best;
}

// Checks one given province, where GetRetreatProvinceID searches for one. Staying put is allowed,
// and an army aboard may only choose its fleet's province. Otherwise the target must be a
// neighbour, be open to the army and have a path.
bool CVXLandUnit::CanRetreatTo(int province) {
  if (province == 0 || IdOf(owner) == kRebels) return false;
  if (province == _Location) return true;
  if (carryingFleet) return province == carryingFleet->GetLocation();
  CProvince* here = GetProvince();
  CProvince* target = CProvince::GetProvince(province);
  if (here == nullptr || target == nullptr) return false;
  if (!IsNeighbour(*here, province)) return false;
  // A retreat to sea needs units there that can take this army aboard, so the province's units are
  // gathered into one list and asked together.
  if (IsOcean(*target)) {
    CVXUnitList list;
    for (auto it = target->GetUnitList().Head(); !it.IsNone(); it = it.Next())
      list.AddTail(it.Get());
    if (!list.CanLoadArmy(*this)) return false;
  }
  if (!HaveAccess(*target)) return false;
  CVXLandPath path;
  if (!path.Find(this, *here, *target)) return false;
  if (owner && owner->HaveAccess(*target, false)) return true;
  if (target->GetOwner() == nullptr || target->GetController() == nullptr) return true;
  const CVXCountry* other = target->GetOwner();
  // Land of a country that is neither friend nor enemy is refused unless the owner has access to
  // it.
  return Friend(owner, other) || Enemy(owner, other);
}

bool CVXLandUnit::HasStaticDivision() const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (IsStatic(it.Get()->type)) return true;
  return false;
}

// The extra counts let callers try an addition without changing the army: 1 fast of 3 becomes 2 of
// 4 with one extra fast division. An empty army without extras gives 0.
float CVXLandUnit::FastShare(int extraFast, int extraOther) const {
  int fast = extraFast, total = extraFast + extraOther;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    ++total;
    if (IsFastType(it.Get()->type)) ++fast;
  }
  return total > 0 ? static_cast<float>(fast) / static_cast<float>(total) : 0.0f;
}

// Rates the army as it would be with one division added, one left out, or both. Two infantry and
// one armour give 0.333 and the full level 1; one more infantry gives 0.25 and 0. A static
// division or a size above the commander's limit also gives 0.
float CVXLandUnit::CalcCombinedArmsLevel(VLTDivisionType added, CDivision* removed) {
  int count = 0, fast = 0;
  bool hasStatic = false;
  auto take = [&](VLTDivisionType t, int sign) {
    count += sign;
    if (IsFastType(t)) fast += sign;
    if (IsStatic(t) && sign > 0) hasStatic = true;
  };
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != removed) take(it.Get()->type, 1);
  if (added != DIV_NONE) take(added, 1);
  if (count <= 0 || count > GetCommander()->GetCommandMax() || hasStatic) return 0.0f;
  return InBand(static_cast<float>(fast) / static_cast<float>(count)) ? 1.0f : 0.0f;
}

VLTDivisionType CVXLandUnit::CalcMostNeededDivision() {
  if (HasStaticDivision()) return DIV_NONE;
  const int mech = GetDivTypeCount(DIV_MECHANIZED);
  const int armour = GetDivTypeCount(DIV_LIGHT_ARMOR) + GetDivTypeCount(DIV_ARMOR);
  // Picks the rarer of the two fast kinds to keep them level; a tie goes to mechanized.
  const VLTDivisionType fastType = mech <= armour ? DIV_MECHANIZED : DIV_ARMOR;
  const float s = FastShare(0, 0);
  if (s < 0.333f) return fastType;
  if (s > 0.666f) return DIV_INFANTRY;
  if (InBand(FastShare(1, 0))) return fastType;
  if (InBand(FastShare(0, 1))) return DIV_INFANTRY;
  return DIV_NONE;
}

CDivision* CVXLandUnit::LeastNeededDivision() {
  auto first = [this](auto test) -> CDivision* {
    for (auto it = Head(); !it.IsNone(); it = it.Next())
      if (test(it.Get()->type)) return it.Get();
    return nullptr;
  };
  // A static division rules out the combined arms level altogether, so it is the first to go.
  if (HasStaticDivision()) return first(IsStatic);
  const int mech = GetDivTypeCount(DIV_MECHANIZED);
  const int armour = GetDivTypeCount(DIV_LIGHT_ARMOR) + GetDivTypeCount(DIV_ARMOR);
  auto fastChoice = [&]() {
    return mech > armour ? first([](VLTDivisionType t) { return t == DIV_MECHANIZED; })
                         : first(IsArmoured);
  };
  const float s = FastShare(0, 0);
  // The search can still find nothing, as in an empty army or one whose slow divisions are of
  // other types; callers must expect null.
  if (s < 0.333f) return first(IsInfantryLike);
  if (s > 0.666f) return fastChoice();
  const int size = GetSize();
  const int fast = mech + armour;
  auto share = [](int f, int n) {
    return n > 0 ? static_cast<float>(f) / static_cast<float>(n) : 0.0f;
  };
  // Tries the smaller army before giving anything up. With 3 fast of 5, dropping a fast one leaves
  // 2 of 4, so a fast one goes. With 1 of 2, either loss leaves the band, so none is offered.
  if (InBand(share(fast - 1, size - 1))) return fastChoice();
  if (size > 1 && InBand(share(fast, size - 1))) return first(IsInfantryLike);
  return nullptr;
}

VLTDivisionType CVXLandUnit::CalcLeastNeededDivision() {
  CDivision* d = LeastNeededDivision();
  return d ? d->type : DIV_NONE;
}

VLTDivisionType CVXLandUnit::GetUnitType() const {
  // Needed before the tests below, because each of them would hold for an army without divisions.
  if (IsEmpty()) return DIV_GARRISON;
  auto all = [this](auto test) {
    for (auto it = Head(); !it.IsNone(); it = it.Next())
      if (!test(it.Get()->type)) return false;
    return true;
  };
  if (all([](VLTDivisionType t) { return t == DIV_GARRISON; })) return DIV_GARRISON;
  if (all([](VLTDivisionType t) { return t == DIV_MILITIA; })) return DIV_MILITIA;
  if (all([](VLTDivisionType t) { return t == DIV_BERGSJAEGER; })) return DIV_BERGSJAEGER;
  // Any mix of motorized and fast divisions counts as mechanized, while infantry mixed with
  // motorized matches no test and ends as DIV_NONE.
  if (all([](VLTDivisionType t) { return t == DIV_MOTORIZED || IsFastType(t); }))
    return DIV_MECHANIZED;
  if (all([](VLTDivisionType t) { return t == DIV_MARINE; })) return DIV_MARINE;
  if (all([](VLTDivisionType t) { return t == DIV_INFANTRY; })) return DIV_INFANTRY;
  return DIV_NONE;
}
