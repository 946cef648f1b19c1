// The garrison minister's tick and deployment: each land area's need and lack, its armies spread
// over its provinces by priority, its surplus cut out and sent where divisions lack, by land, by
// strategic redeployment or by sea, and the rest shipped to an ally in need.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/GarrisonMinister.h"
#include "ai/Preferences.h"
#include "ai/TransportMinister.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Mission.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "military/UnitServer.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

// The common test for an army that may be regrouped or given up. The sorting of mixed armies and
// LeastNeededArmy call it; the spreading loop in DeployArmies spells out the same three conditions
// itself, so a change here has to be repeated there.
bool IsFree(const CVXUnit& u) { return !u.IsMoving() && !u.InCombat() && !u.isRetreating; }

// The unit as a land army, or none: only land armies say they are land units.
CVXLandUnit* AsArmy(CVXUnit* u) {
  return u != nullptr && u->isLandUnit() ? static_cast<CVXLandUnit*>(u) : nullptr;
}

// Compares pointers by a linear search, so the order of the list does not matter and an empty list
// holds nothing.
bool Holds(const std::vector<CVXUnit*>& units, const CVXUnit* unit) {
  return std::find(units.begin(), units.end(), unit) != units.end();
}

// The first of the units removed, if it is there.
void RemoveFirst(std::vector<CVXUnit*>& units, const CVXUnit* unit) {
  // Erasing keeps the order of the rest but invalidates iterators. DeployArmies calls this after
  // its walk over the area's armies has picked one, not during that walk.
  auto at = std::find(units.begin(), units.end(), unit);
  if (at != units.end()) units.erase(at);
}

bool HasNationalProvince(CVXLandArea& area, CVXCountry& c) {
  for (auto it = area.GetProvinces().Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->IsNational(c)) return true;
  return false;
}

// Adds GetTotalSize, as DivisionsAtOrBound does, so an area's total and the count for one of its
// provinces are in the same measure. Null entries count nothing and an empty list gives 0.
int TotalSize(const std::vector<CVXUnit*>& units) {
  int total = 0;
  for (const CVXUnit* u : units)
    if (u != nullptr) total += u->GetTotalSize();
  return total;
}

// Null when the unit has no province, or the province no owner area or no land area behind it.
// Such a unit matches no real area, so it is left out of every area's count.
CVXLandArea* AreaOf(const CVXUnit& u) {
  const CProvince* p = u.GetProvince();
  CVXOwnerArea* area = p != nullptr ? p->GetOwnerArea() : nullptr;
  return area != nullptr ? area->GetLandArea() : nullptr;
}

// The terrain kinds the armour and mountain troops care about.
constexpr int kClear = 0, kForest = 1, kMountain = 2, kMarsh = 4, kHills = 5, kJungle = 6;
// Forest and hills are not among these: the spreading weighs them apart, with a step of 25 where
// rough ground has 100.
bool Rough(int t) { return t == kMarsh || t == kMountain || t == kJungle; }

// The divisions the country may still send by strategic redeployment. Asked only of a move long
// enough for one: it reads all the country's units and its force pool.
int AllowedToRedeploy(const CVXCountry& c, const CVXPreferences& prefs) {
  // The share of the country's land divisions is cut toward zero before those already under way
  // are taken off. With 50 divisions, a share of 0.25 and 5 redeploying, 12.5 becomes 12 and 7
  // remain. The result can be negative, which then refuses a move of any positive size.
  int redeployingNow = 0;
  for (auto d = c.m_ForcePool.Head(); !d.IsNone(); d = d.Next())
    if (d.Get() != nullptr && d.Get()->redep_target > 0) ++redeployingNow;
  return static_cast<int>(static_cast<float>(TotalLandSize(c.m_Units, false)) *
                          prefs.m_MaxRedeploying) -
         redeployingNow;
}

// The total size of the units of the list that stand in the province, or move to it, and do not
// retreat: what FindProvinceArmies lists with the moving ones.
int DivisionsAtOrBound(const std::vector<CVXUnit*>& armies, int province) {
  int total = 0;
  for (const CVXUnit* u : armies) {
    // A moving unit counts at its final destination and not where it stands now. A march ordered
    // on an earlier tick therefore already fills the lack there and is not ordered again.
    if (u == nullptr || u->isRetreating) continue;
    if ((!u->IsMoving() && u->GetLocation() == province) ||
        (u->IsMoving() && u->GetFinalDestination() == province))
      total += u->GetTotalSize();
  }
  return total;
}

// An area's working lists during one deployment; the armies and provinces are the
// deployment's buffers.
struct SArea {
  // The lists are borrowed, not owned, and emptied here, so two of these must not be alive at once
  // on the same buffers. DeployArmies makes one for each area inside its loop.
  SArea(std::vector<CVXUnit*>& a, std::vector<CProvince*>& p) : armies(a), provinces(p) {
    armies.clear();
    provinces.clear();
  }
  CVXLandArea* area = nullptr;
  std::vector<CVXUnit*>& armies;
  CList<CDivision*> redeploying;
  std::vector<CProvince*>& provinces;
  CVXUnitList used;
  // The sum of the listed provinces' priorities, by which each priority is divided to get its
  // share. It starts just above zero so that there is a divisor from the outset. Priorities 10 and
  // 30 give shares of about 0.25 and 0.75.
  float total = 0.001f;
};

}  // namespace

int CAIGarrisonMinister::Round(float x) {
  // A float and a half add exactly in double below a billion, and the cast cuts toward zero.
  const double d = static_cast<double>(x);
  // Written as a negated comparison so that a NaN, for which every comparison is false, also takes
  // this branch along with the large values.
  if (!(std::fabs(d) < 1e9)) return static_cast<int>(std::lround(x));
  // Halves go away from zero, as with lround: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(d < 0.0 ? d - 0.5 : d + 0.5);
}

// Deployment comes first and the duty is given out afterwards, so armies on the march once it has
// finished are passed over and keep the orders they have.
void CAIGarrisonMinister::NotifyTick(int) {
  CVXAI& c = m_Country;
  if (isSuperDebug) superdebug(" tick for 'garrison' in %s.\n", c.GetName());
  if (m_Active && !c.IsControlled()) {
    DeployArmies();
    for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* army = it.Get();
      if (army == nullptr || army->IsMoving()) continue;
      const CMission& mission = army->GetMission();
      // An army already on this duty in the province where it stands is left alone, so the mission
      // is not assigned afresh on each tick. One that has arrived elsewhere has another target and
      // gets a new mission.
      if (mission.type == MISSION_ANTI_PARTISAN_DUTY && mission.target == army->GetLocation())
        continue;
      CMission::AssignMission(*army, MISSION_ANTI_PARTISAN_DUTY, army->GetLocation(), 1.0f, true,
                              true, CVXGame::GetCurrentDate(), CDate{}, true);
    }
  }
  // Stands outside the condition, so the next tick is asked for even while the minister is
  // inactive or the country is controlled. The random part makes the first argument 1 or 2.
  Tick(vxagentrand() % 2 + 1, 0);
}

// Divisions under redeployment sit in the force pool, not in an army on the map, so they are found
// by their target province. A target of zero or less means the division is not redeploying. The
// list is emptied first, and stays empty if nothing is bound for the area.
void CAIGarrisonMinister::FetchRedeployingDivisions(CVXLandArea* area, CList<CDivision*>* list) {
  if (list == nullptr) return;
  list->RemoveAll();
  for (auto it = m_Country.m_ForcePool.Head(); !it.IsNone(); it = it.Next()) {
    CDivision* d = it.Get();
    if (d == nullptr || d->redep_target <= 0) continue;
    const CProvince* target = CProvince::GetProvince(d->redep_target);
    if (target != nullptr && target->GetOwnerArea() == area) list->AddTail(d);
  }
}

void CAIGarrisonMinister::FindProvinceArmies(CVXUnitList* out, CVXUnitList* from, int province,
                                             bool includeMoving, bool fromProvince) {
  // The result is emptied before the source is read, so both arguments must not be the same list.
  if (out == nullptr) return;
  out->RemoveAll();
  // The province's own unit list is used when moving units are not wanted and the caller asks for
  // it. It holds units of other agents too, hence the test against this minister, which the walk
  // over the given list below does not make. With includeMoving set, fromProvince has no effect.
  if (!includeMoving && fromProvince) {
    if (CProvince* p = CProvince::GetProvince(province))
      for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next())
        if (CVXUnit* u = it.Get();
            u != nullptr && !u->isRetreating && !u->IsMoving() && u->agent == this)
          out->AddTail(u);
    return;
  }
  if (from == nullptr) return;
  for (auto it = from->Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* u = it.Get();
    if (u == nullptr || u->isRetreating) continue;
    if (!u->IsMoving() && u->GetLocation() == province)
      out->AddTail(u);
    else if (includeMoving && u->IsMoving() && u->GetFinalDestination() == province)
      out->AddTail(u);
  }
}

// Kept out of the deployment's own code: it is needed on the first days only.
[[gnu::noinline]] void CAIGarrisonMinister::SDeployBuffers::MakeRoom(size_t areaCount,
                                                                     size_t armyCount) {
  // One list's capacity stands for its whole group: areas for those sized by area, armies for
  // those sized by army. A new list that grows with either count should be reserved in the
  // matching group. Only room is made here; the contents do not change.
  if (areaCount > areas.capacity()) {
    for (auto* list : {&areas, &warZones, &sorted}) list->reserve(areaCount);
    targetAdjacent.reserve(areaCount);
  }
  // Armies are split and made from day to day: room for twice as many.
  if (armyCount > armies.capacity()) {
    // With 40 armies the lists get room for 80, and this branch is not taken again until there are
    // more than that.
    const size_t room = 2 * armyCount;
    surplus.reserve(room);
    for (auto* list : {&armies, &mixed, &taken, &candidates}) list->reserve(room);
    standing.reserve(room);
    weights.entries.reserve(room);
  }
}

// Without kept weights, each call reads and weighs the area's armies afresh. The surplus loop in
// DeployArmies uses the form below with weights, since it asks again and again for the same area.
CVXLandUnit* CAIGarrisonMinister::GetLeastNeededArmy(CVXLandArea* area,
                                                     const std::vector<CVXUnit*>& exclude) {
  return LeastNeededArmy(area, exclude, nullptr);
}

namespace {

// What an army lacks: its divisions' lost strength and organisation, each weighed as a share.
float Damage(const CVXUnit& army) {
  // A division adds up to 200 for lost strength and up to 100 for lost organisation. One with
  // strength 50 of 100 and organisation 30 of 60 adds 100 and 50, so 150. A maximum of zero is
  // skipped, as it would be divided by.
  float damage = 0.0f;
  for (auto d = army.Head(); !d.IsNone(); d = d.Next()) {
    const CDivision* division = d.Get();
    if (division == nullptr) continue;
    if (division->max_strength > 0.0f)
      damage += (division->max_strength - division->strength) * 200.0f / division->max_strength;
    const float organisation = division->GetDefaultOrganisation();
    if (organisation > 0.0f)
      damage += (organisation - division->organisation) * 100.0f / organisation;
  }
  return damage;
}

// The army with the lowest score is given up first, so a weighty province and heavy damage both
// hold an army back. Priority 20, damage 150 and size 3 give 70; if the army is no garrison and
// the area no war zone, 100 comes off and it scores -30. The size must not be zero, which
// LeastNeededArmy sees to before it calls.
float NeedScore(float prio, float damage, int size, bool garrison, bool warZone) {
  float score = prio + damage / static_cast<float>(size);
  if ((warZone && garrison) || (!warZone && !garrison)) score -= 100.0f;
  return score;
}

}  // namespace

CVXLandUnit* CAIGarrisonMinister::LeastNeededArmy(CVXLandArea* area,
                                                  const std::vector<CVXUnit*>& exclude,
                                                  SArmyWeights* weights) {
  // The armies listed before in this round: nothing they are weighed by has changed but the
  // look-ups, and the ones taken since are left out.
  if (weights != nullptr && weights->count > 0) {
    CVXLandUnit* best = nullptr;
    float bestScore = 1000000.0f;
    for (size_t i = 0; i < weights->count; ++i) {
      const SArmyWeight& entry = weights->entries[i];
      if (Holds(exclude, entry.army)) continue;
      // The second index leads to the first entry listed for the same province, where the
      // province's weight is kept. If entries 0 and 2 stand in one province, entry 2 holds the
      // index 0 and both read the province data of entry 0.
      const float prio = WeighProvinceAgain(entry.at, weights->entries[entry.weight].province);
      const float score =
          NeedScore(prio, entry.damage, entry.size, entry.garrison, weights->warZone);
      // The comparison is strict, so of two equal scores the army listed earlier wins. The null
      // test accepts the first army whatever its score. The full pass below chooses in the same
      // way, so both forms give the same order.
      if (best == nullptr || score < bestScore) {
        best = entry.army;
        bestScore = score;
      }
    }
    return best;
  }
  CVXLandUnit* best = nullptr;
  float bestScore = 1000000.0f;
  const bool warZone = area != nullptr && area->IsWarZone();
  if (weights != nullptr) weights->warZone = warZone;
  // Weighing the armies' provinces changes nothing the facts are read from.
  const SWeighFacts facts = WeighFacts();
  // With weights given, this pass both picks an army and fills the entries that later calls read.
  // Armies excluded now are not listed at all, so the caller may only add to its exclusions until
  // it sets the count back to zero.
  for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next()) {
    // The unit's own fields first: most of the armies stand in other areas.
    CVXUnit* unit = it.Get();
    if (unit == nullptr || unit->agent != this || AreaOf(*unit) != area) continue;
    auto* army = AsArmy(unit);
    // An army without divisions is dropped here because the score divides the damage by the size.
    if (army == nullptr || Holds(exclude, army) || army->GetSize() == 0 || !IsFree(*army)) continue;
    const float damage = Damage(*army);
    CProvince* at = army->GetProvince();
    const bool garrison = army->IsGarrison();
    float prio = 0.0f;
    if (weights != nullptr) {
      // An army weighed before in this round in the same province: nothing but the look-ups
      // moved since, so its province's weight is weighed again from what was kept.
      size_t same = 0;
      while (same < weights->count && weights->entries[same].at != at) ++same;
      // The count, not the vector's size, tells how many entries are valid: old ones are
      // overwritten from round to round. The vector grows before the reference below is taken,
      // since growing may move the entries.
      if (weights->count == weights->entries.size()) weights->entries.emplace_back();
      SArmyWeight& kept = weights->entries[weights->count];
      kept.army = army;
      kept.at = at;
      kept.damage = damage;
      kept.size = army->GetSize();
      kept.garrison = garrison;
      if (same < weights->count) {
        kept.weight = weights->entries[same].weight;
        prio = WeighProvinceAgain(at, weights->entries[kept.weight].province);
      } else {
        // The first army of a province points to its own entry, which is where the province's
        // weight is stored for those that follow.
        kept.weight = weights->count;
        prio = WeighProvinceWith(at, &kept.province, facts);
      }
      ++weights->count;
    } else {
      prio = WeighProvinceWith(at, facts);
    }
    const float score = NeedScore(prio, damage, army->GetSize(), garrison, warZone);
    if (best == nullptr || score < bestScore) {
      best = army;
      bestScore = score;
    }
  }
  return best;
}

// Callers get an ID and look the army up themselves. They test the result for null and leave the
// old army whole if there is none.
DynamicID CAIGarrisonMinister::CreateNewArmy(int province, CVXCountry* owner) {
  return CreateArmyFor(province, owner);
}

// Section 2 leaves its results on the areas: _GarrisonNeed, _GarrisonDivisions and _GarrisonLack,
// where a positive lack calls for divisions and a negative one offers them. It runs through the
// areas before section 3 begins, because the moves between areas need the complete surplus and the
// areas in order of lack. Without preferences nothing is done.
void CAIGarrisonMinister::DeployArmies() {
  CVXAI& c = m_Country;
  if (c.m_pPreferences == nullptr) return;
  const CVXPreferences& prefs = *c.m_pPreferences;
  const CVXGarrisonPrefs& g = prefs.m_Garrison;
  CVXOwnerArea* home = c.GetHomeArea();
  const bool war = c.AmIAtWar();
  // The kept buffers are this deployment's until it ends; a deployment within it works with
  // lists of its own.
  std::optional<SDeployBuffers> own;
  // The local buffers are constructed just for a nested run, and otherwise the optional stays
  // empty. The early return above comes before the flag is set, so it cannot leave the buffers
  // marked as busy.
  const bool nested = m_DeployBuffersBusy;
  SDeployBuffers& buffers = nested ? own.emplace() : m_DeployBuffers;
  m_DeployBuffersBusy = true;
  for (auto* list : {&buffers.areas, &buffers.warZones, &buffers.sorted}) list->clear();
  buffers.targetAdjacent.clear();
  buffers.surplus.clear();
  // The lists get the room they will mostly need at once rather than growing a step at a time.
  buffers.MakeRoom(static_cast<size_t>(std::max(0, c.GetLandAreas().GetSize())),
                   static_cast<size_t>(std::max(0, m_Armies.GetSize())));

  // 1. Preparation.
  FindNeighborProvs();
  CVXLandArea* allyInNeed = m_pKing->FindAllyInNeed();
  const CList<VLTCountryFloat*>* targets = &m_pKing->GetWarTargets();
  std::vector<CVXLandArea*>& warZones = buffers.warZones;
  std::vector<char>& targetAdjacent = buffers.targetAdjacent;
  // Stays true while home is the sole war zone, if there is one, and, by section 3, while no other
  // area lacks divisions. Home then draws in the surplus even beyond its own lack.
  bool homeOnly = true;
  std::vector<CVXLandArea*>& areas = buffers.areas;
  for (auto it = c.GetLandAreas().Head(); !it.IsNone(); it = it.Next())
    if (CVXLandArea* area = it.Get()) areas.push_back(area);
  // The tests below only read: the areas are surveyed before them.
  CheckSurvey(areas);
  // One flag is pushed for each area, so targetAdjacent[a] belongs to areas[a]. Neither list may
  // be reordered or shortened afterwards; the order by lack is kept in a list of its own.
  for (size_t a = 0; a < areas.size(); ++a) {
    CVXLandArea* area = areas[a];
    bool adjacent = false;
    if (targets != nullptr)
      for (auto t = targets->Head(); !t.IsNone() && !adjacent; t = t.Next())
        adjacent = area->IsAdjacent(CVXCountry::Get(t.Get()->country));
    targetAdjacent.push_back(adjacent ? 1 : 0);
    if (area->IsWarZone()) {
      warZones.push_back(area);
      if (area != home) homeOnly = false;
    }
  }
  // Asks the list made above rather than the area, so every later section works from the same
  // answer, whatever happens to the armies meanwhile.
  auto isWarZone = [&](CVXLandArea* area) {
    return std::find(warZones.begin(), warZones.end(), area) != warZones.end();
  };

  std::vector<CVXLandArea*>& sorted = buffers.sorted;
  // Each surplus army is kept with the area it was cut from, so that this area's figures can be
  // corrected when the army leaves. The pairs are searched by army, and sourceOf gives null for
  // one no longer listed.
  auto& surplus = buffers.surplus;
  auto addSurplus = [&](CVXUnit* army, CVXLandArea* source) { surplus.emplace_back(army, source); };
  auto find = [&](CVXUnit* army) {
    return std::find_if(surplus.begin(), surplus.end(),
                        [&](const auto& entry) { return entry.first == army; });
  };
  auto sourceOf = [&](CVXUnit* army) -> CVXLandArea* {
    auto at = find(army);
    return at != surplus.end() ? at->second : nullptr;
  };
  auto leaveSurplus = [&](CVXUnit* army) {
    auto at = find(army);
    if (at != surplus.end()) surplus.erase(at);
  };
  CAITransportMinister* shipping = m_pKing->GetTransportMinister();
  const float desperation = c.CalcDesperation();
  // An area's armies as they stood before its mixed ones were sorted.
  std::vector<CVXUnit*>& mixed = buffers.mixed;

  // Where the country's armies stand, read once for all the areas' counts while none of them
  // changes: each area's count would read every army's province again.
  std::vector<std::pair<CVXUnit*, CVXLandArea*>>& standing = buffers.standing;
  standing.clear();
  for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next())
    if (CVXUnit* u = it.Get(); u != nullptr && u->GetCountry() == &c)
      standing.emplace_back(u, AreaOf(*u));
  // The calls so far that made, split, merged, moved or sent an army, counted before each.
  int armyChanges = 0;

  // 2. Each land area.
  for (size_t a = 0; a < areas.size(); ++a) {
    CVXLandArea* area = areas[a];
    // An empty area gets no figures and no place in the sorted list. The code below relies on this
    // when it takes the area's first province without a test.
    if (area->GetProvinces().IsEmpty()) continue;
    SArea work(buffers.armies, buffers.provinces);
    work.area = area;
    // 2.1 Count.
    if (armyChanges == 0) {
      for (const auto& [u, at] : standing)
        if (at == area) work.armies.push_back(u);
    } else {
      for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next())
        if (CVXUnit* u = it.Get(); u != nullptr && u->GetCountry() == &c && AreaOf(*u) == area)
          work.armies.push_back(u);
    }
    // If sorting the mixed armies changes nothing, 2.15 can reuse the total counted here instead
    // of adding the sizes again.
    const int changesAtCount = armyChanges;
    const int counted = TotalSize(work.armies);
    int divisions = counted;
    FetchRedeployingDivisions(area, &work.redeploying);
    divisions += work.redeploying.GetSize();
    // Armies held by the transport minister count for the area of their attackTarget. A lack that
    // a shipment is already on its way to fill is thus not filled a second time.
    if (shipping != nullptr)
      for (auto it = shipping->GetArmyList()->Head(); !it.IsNone(); it = it.Next()) {
        auto* army = AsArmy(it.Get());
        const CProvince* to =
            army != nullptr ? CProvince::GetProvince(army->attackTarget) : nullptr;
        if (to != nullptr && to->GetOwnerArea() == area) divisions += army->GetSize();
      }
    area->_GarrisonDivisions = divisions;
    // 2.2 Mixed armies sorted by type.
    mixed.assign(work.armies.begin(), work.armies.end());
    // The walk is over a copy, because armies made on the way are appended to the working list,
    // which could move its elements. Those new armies are not sorted in turn.
    for (CVXUnit* unit : mixed) {
      // The unit's own fields before its kind is asked: most armies have a single division.
      if (unit == nullptr || unit->GetSize() < 2 || unit->GetLocation() == 0 ||
          unit->bombardment != nullptr || !IsFree(*unit) || unit->GetOriginalOwner() != &c)
        continue;
      auto* army = AsArmy(unit);
      if (army == nullptr || army->GetUnitType() != 30) continue;
      // The first division sets the type that stays. Divisions of another type are moved out,
      // which is why the loop below starts at index 1.
      const VLTDivisionType own = army->Head().Get()->type;
      std::vector<CDivision*>& divisionsHere = buffers.divisions;
      // The divisions are listed before one is moved, since moving them changes the army's own
      // list while it would be walked.
      divisionsHere.clear();
      for (auto d = army->Head(); !d.IsNone(); d = d.Next()) divisionsHere.push_back(d.Get());
      for (size_t i = 1; i < divisionsHere.size(); ++i) {
        CDivision* division = divisionsHere[i];
        if (division->type == own) continue;
        // Asked again before each move: earlier moves may have left the army no longer mixed or
        // with a single division, and then the rest stay.
        if (army->GetUnitType() != 30 || army->GetSize() < 2) break;
        // Motorised and militia divisions may also join infantry; other types need an army of
        // their own type. A militia division joins whichever militia or infantry army comes first
        // in the province's list, with no preference between the two.
        const VLTDivisionType wanted =
            division->type == DIV_MOTORIZED || division->type == DIV_MILITIA ? DIV_INFANTRY
                                                                             : division->type;
        CVXUnit* into = nullptr;
        if (CProvince* p = army->GetProvince())
          for (auto u = p->GetUnitList().Head(); !u.IsNone() && into == nullptr; u = u.Next()) {
            CVXUnit* other = u.Get();
            if (other == nullptr || other == army || !other->isLandUnit() ||
                other->GetOriginalOwner() != army->GetOriginalOwner() ||
                other->bombardment != nullptr || !IsFree(*other))
              continue;
            const VLTDivisionType type = other->GetUnitType();
            if (type == division->type || type == wanted) into = other;
          }
        ++armyChanges;
        // No fitting army stands in the province, so one is made on the spot. It comes under this
        // minister and into the area's list, which lets the spreading in 2.15 use it. If it cannot
        // be made, the remaining divisions stay where they are.
        if (into == nullptr) {
          const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
          c.CreateArmy(id, army->GetLocation(), NOID, "");
          auto* made = AsArmy(c.GetUnit(id));
          if (made == nullptr) break;
          AssignArmy(*made);
          work.armies.push_back(made);
          into = made;
        }
        c.AddDivision(into, division);
      }
    }
    // 2.3-2.5 The provinces to garrison, by priority. Weighing them changes nothing the facts
    // are read from, nor a controller or the roads: the area's weighted size (2.6) is counted
    // on the way, each province 1, none without roads, and 2 held by another.
    const SWeighFacts facts = WeighFacts();
    // Four own provinces with roads, one without and two held by another give 4 + 0 + 4 = 8.
    float weighted = 0.0f;
    // Keeps the list in falling order of priority and, among equals, with fewer divisions first. A
    // priority below 1 is cut to zero by the cast, so 0.9 leaves the province out with no
    // divisions. The search and the later subtraction read _GarrisonPrio, so it must already hold
    // the priority passed in.
    auto place = [&](CProvince* p, float prio) {
      p->_GarrisonDivs = 0;
      if (static_cast<int>(prio) <= 0) return;
      p->_GarrisonDivs = GetNrOfGarrDivs(p->GetNumber());
      auto at = std::find_if(work.provinces.begin(), work.provinces.end(), [&](CProvince* e) {
        return e->_GarrisonPrio < prio ||
               (e->_GarrisonPrio == prio && e->_GarrisonDivs >= p->_GarrisonDivs);
      });
      work.provinces.insert(at, p);
      work.total += prio;
    };
    // The survey holds unless a province changed hands since the areas were listed.
    SSurveyedArea* const entry = Surveyed(a, area);
    if (entry != nullptr) {
      // The provinces of an area are surveyed when first needed and then lie in one run from
      // firstProvince on. Both branches apply the same rules; a change to one must be made in the
      // other.
      if (!entry->provincesKept) SurveyProvinces(*entry);
      for (uint32_t k = 0; k < entry->provinceCount; ++k) {
        const SSurveyedProvince& kept = m_Survey.provinces[entry->firstProvince + k];
        if (!kept.controlled) {
          weighted += 2.0f;
          continue;
        }
        weighted += kept.BadAttrition() ? 0.0f : 1.0f;
        place(kept.province, WeighSurveyed(kept, facts));
      }
    } else {
      for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
        CProvince* p = it.Get();
        if (p == nullptr) continue;
        if (p->GetController() != &c) {
          weighted += 2.0f;
          continue;
        }
        weighted += p->IsBadAttritionProv(&c) ? 0.0f : 1.0f;
        place(p, WeighProvinceWith(p, facts));
      }
    }
    // No more provinces are served than there are divisions, and the least important go first from
    // the back. With five provinces and three divisions two are dropped, and their priorities
    // leave the total so that the remaining shares still add up to about one. Without divisions
    // the list ends up empty.
    while (static_cast<int>(work.provinces.size()) > area->_GarrisonDivisions) {
      work.total -= work.provinces.back()->_GarrisonPrio;
      work.provinces.pop_back();
    }
    // None to garrison: the first province with roads, in the area's order, found by the roads
    // the survey keeps while it holds.
    if (work.provinces.empty()) {
      CProvince* withRoads = nullptr;
      if (entry != nullptr) {
        for (uint32_t k = 0; k < entry->provinceCount && withRoads == nullptr; ++k)
          if (const SSurveyedProvince& kept = m_Survey.provinces[entry->firstProvince + k];
              !kept.BadAttrition())
            withRoads = kept.province;
      } else {
        for (auto it = area->GetProvinces().Head(); !it.IsNone() && withRoads == nullptr;
             it = it.Next())
          if (it.Get() != nullptr && !it.Get()->IsBadAttritionProv(&c)) withRoads = it.Get();
      }
      if (withRoads != nullptr) {
        // As the sole entry, the province gets nearly the whole share, so the area's armies gather
        // there.
        withRoads->_GarrisonPrio = 10.0f;
        work.total += 10.0f;
        work.provinces.push_back(withRoads);
      }
    }
    // 2.7 Abandon.
    const CProvince* capital = CProvince::GetProvince(c.GetCapital());
    const int homeDivisions = home != nullptr && home->GetLandArea() != nullptr
                                  ? home->GetLandArea()->_GarrisonDivisions
                                  : 0;
    // The area is held only if all three conditions are met: little desperation, the capital in
    // the country's own hands and at least one division at home. A desperation of 0.3 is enough to
    // give it up, unless the national province test below saves home or a war zone.
    bool abandon = !(desperation <= 0.1f && capital != nullptr && capital->GetController() == &c &&
                     homeDivisions >= 1);
    // Whether a province of the area is national is asked only where it decides: each asking
    // walks the country's national list, and one national province is enough.
    if (abandon && (area == home || isWarZone(area)) && HasNationalProvince(*area, c))
      abandon = false;
    // 2.8 Need.
    int need = 0;
    if (area == home) {
      // Home keeps a need of at least one, even if it weighs nothing. A weight of 8 with a
      // multiplier of 0.5 gives 4, and the cap applies in peace only.
      need = std::max(1, Round(weighted * g.m_fHomeMultiplier));
      if (!war && need > g.m_nHomePeaceCap) need = g.m_nHomePeaceCap;
    } else {
      // Later rules override earlier ones: the overseas default, then the first listed multiplier
      // whose province lies in the area, then zero for a minor island, and finally 1 for a war
      // zone. An area with a listed multiplier is not tested as an island.
      float multiplier = g.m_fOverseasMultiplier;
      bool listed = false;
      for (auto it = g.m_AreaMultipliers.Head(); !it.IsNone() && !listed; it = it.Next()) {
        const CProvince* p = CProvince::GetProvince(it.Get()->province);
        if (p != nullptr && p->GetOwnerArea() == area) {
          multiplier = it.Get()->value;
          listed = true;
        }
      }
      // Whether the one province is an island changes only with the map: the survey keeps it.
      auto island = [&] {
        CProvince* only = area->GetProvinces().Head().Get();
        SSurveyedArea* surveyed = Surveyed(a, area);
        if (surveyed == nullptr) return only->IsIsland();
        // A negative value means the question has not been asked yet; after this it is 0 or 1 and
        // the map is not read again.
        if (surveyed->island < 0) surveyed->island = only->IsIsland() ? 1 : 0;
        return surveyed->island == 1;
      };
      if (!listed && area->GetProvinces().GetSize() == 1 && area->GetProvinces().Head().Get() &&
          island()) {
        if (!(m_pKing->CalcIslandValue(*area->GetProvinces().Head().Get()) >= 40.0f))
          multiplier = 0.0f;
      }
      if (isWarZone(area)) multiplier = 1.0f;
      need = Round(weighted * multiplier);
      // A small area that is to be held at all needs at least one division: a weight of 3 at 0.1
      // rounds to 0 and is raised to 1. Abandonment is applied after this, or the zero it sets
      // would be raised again.
      if (need <= 0 && multiplier > 0.0f) need = 1;
      if (abandon) need = 0;
      // Whether the area is landlocked walks its coasts: asked of a war zone only.
      if (isWarZone(area) && area->IsLandlocked()) need = 0;
    }
    // 2.9 Fewer where a war zone draws the forces.
    if (!warZones.empty() && need > 0 && !isWarZone(area)) {
      for (CVXLandArea* zone : warZones) {
        if (zone->GetProvinces().IsEmpty() || (zone != home && zone->IsLandlocked())) continue;
        if (c.HaveAreaPath(area->GetProvinces().Head().Get()->GetNumber(),
                           zone->GetProvinces().Head().Get()->GetNumber())) {
          // The cut applies once for every war zone that can be reached, not just once: with two
          // of them a need of 20 falls to 6 and then to 2. It does not fall below 1.
          need /= 3;
          if (need < 1) need = 1;
        }
      }
      if (need > 1 && !war) need = 1;
    }
    area->_GarrisonNeed = need;
    // 2.10 Lack.
    int lack = need - area->_GarrisonDivisions;
    bool special = false;
    // 2.11 A war zone's lack from the enemy next to it.
    if (!warZones.empty() && isWarZone(area) && (area == home || !abandon) &&
        !(area != home && area->IsLandlocked())) {
      // The king's front armies are added after the first lack was taken, so they count against
      // the enemy but do not lessen the ordinary need. With need 6, 4 divisions, 3 at the front
      // and 5 enemies, the lack is first 2, the divisions become 7, and 2 * 5 - 7 raises the lack
      // to 3.
      area->_GarrisonDivisions += KingsFrontArmies(*area);
      int enemies = 0;
      for (auto n = area->GetNeighbors().Head(); !n.IsNone(); n = n.Next()) {
        CVXOwnerArea* next = n.Get() != nullptr ? n.Get()->area : nullptr;
        CVXCountry* owner = next != nullptr ? next->GetOwner() : nullptr;
        if (next == nullptr || next->GetKind() != CVXOwnerArea::LAND || owner == nullptr ||
            !c.AmIAtWarWith(owner->GetCountryID()))
          continue;
        for (auto p = next->GetProvinces().Head(); !p.IsNone(); p = p.Next()) {
          CProvince* province = p.Get();
          // Enemy divisions count only in provinces from which they could step across: one
          // passable border with a province this country controls is enough. Forces deeper inside
          // the neighbouring area are left out.
          bool touches = false;
          for (int i = 0; i < province->GetNeighborCount() && !touches; ++i)
            touches = province->GetNeighborRecord(i).crossing != CROSSING_IMPASSABLE &&
                      province->GetNeighbor(i) != nullptr &&
                      province->GetNeighbor(i)->GetController() == &c;
          if (!touches) continue;
          for (auto u = province->GetUnitList().Head(); !u.IsNone(); u = u.Next())
            if (u.Get() != nullptr && u.Get()->isLandUnit() && u.Get()->GetCountry() != nullptr &&
                c.AmIAtWarWith(u.Get()->GetCountry()->GetCountryID()))
              enemies += u.Get()->GetSize();
        }
      }
      lack = std::max(lack, 2 * enemies - area->_GarrisonDivisions);
      // The odds apply unless home is itself a war zone, in which case the plain figure stands.
      if (home == nullptr || !isWarZone(home->GetLandArea()))
        lack = Round(static_cast<float>(lack) * g.m_fWarZoneOdds);
      // Marks the lack as set by the enemy or by a coming war, which keeps 2.13 from halving the
      // need and replacing it.
      special = true;
    }
    // 2.12 Ready for the war the head prepares.
    if (targetAdjacent[a])
      for (auto n = area->GetNeighbors().Head(); !n.IsNone(); n = n.Next()) {
        CVXOwnerArea* next = n.Get() != nullptr ? n.Get()->area : nullptr;
        CVXCountry* owner = next != nullptr ? next->GetOwner() : nullptr;
        if (next == nullptr || next->GetKind() != CVXOwnerArea::LAND || owner == nullptr ||
            !m_pKing->IsPreparingWarWith(owner->GetCountryID()))
          continue;
        lack = std::max(lack, m_pKing->CalcDoWDivNeed(next->GetLandArea()));
        special = true;
        // The first neighbour with which war is being prepared settles the matter; others are not
        // added to it.
        break;
      }
    // 2.13 Half the need while an ally or a war needs the divisions.
    if (!special && (allyInNeed != nullptr || targetAdjacent[a])) {
      // A whole division, rounded down, and the lack is taken anew: need 5 with 4 divisions
      // becomes need 2 and lack -2, so two divisions are freed for use elsewhere.
      area->_GarrisonNeed /= 2;
      lack = area->_GarrisonNeed - area->_GarrisonDivisions;
    }
    area->_GarrisonLack = lack;
    // 2.14 Report and store.
    const CProvince* first = area->GetProvinces().Head().Get();
    LogAI("Garrison AI: %s: Area %s (%d); nAreaNeed = %d, nDivisions = %d, nAreaLack = %d",
          c.GetName(), area == home ? "Home" : first->GetName(), first->GetNumber(),
          area->_GarrisonNeed, area->_GarrisonDivisions, area->_GarrisonLack);
    {
      // Inserted before the first area with a smaller lack, so the greatest lack comes first and
      // equal ones keep the order of the areas. Section 3 serves them in this order, and the list
      // is not sorted again when lacks change later.
      auto at = std::find_if(sorted.begin(), sorted.end(), [&](CVXLandArea* e) {
        return e->_GarrisonLack < area->_GarrisonLack;
      });
      sorted.insert(at, area);
    }

    // 2.15 The area's armies spread over its provinces.
    const int armyTotal = (armyChanges == changesAtCount ? counted : TotalSize(work.armies)) +
                          work.redeploying.GetSize();
    for (CProvince* target : work.provinces) {
      if (target->IsBadAttritionProv(&c)) continue;
      const float share = target->_GarrisonPrio / work.total;
      // The divisions of the area's armies there or on their way there, as FindProvinceArmies
      // would list them; none of those armies changes while the province is served.
      const int foundSize = DivisionsAtOrBound(work.armies, target->GetNumber());
      int redeployingHere = 0;
      for (auto d = work.redeploying.Head(); !d.IsNone(); d = d.Next())
        if (d.Get()->redep_target == target->GetNumber()) ++redeployingHere;
      const int have = redeployingHere + foundSize;
      // With 12 divisions, none of them redeploying, a share of 0.25 asks for 3; if 1 is there or
      // on its way, 2 are lacking.
      int lackHere =
          Round(static_cast<float>(armyTotal + work.redeploying.GetSize()) * share) - have;
      if (lackHere <= 0) continue;
      // How badly the province is off, as lack per division present: 2 lacking with 1 there gives
      // 2. A province with none cannot be divided by and counts as 4.
      const float ratio =
          have == 0 ? 4.0f : static_cast<float>(lackHere) / static_cast<float>(have);
      // Each round picks the best single army, splits it if it is too large and sends it, until
      // the lack is filled or no army fits. Sizes and places change with every order, so the
      // armies are scored again each time.
      while (lackHere > 0) {
        CVXLandUnit* chosen = nullptr;
        int chosenTake = 0;
        float bestScore = 0.0f;
        for (CVXUnit* unit : work.armies) {
          // The unit's own fields before its kind is asked.
          if (unit == nullptr || unit->IsMoving() || unit->GetLocation() == target->GetNumber() ||
              unit->GetLocation() == 0 || unit->InCombat() || unit->isRetreating ||
              unit->GetSize() == 0)
            continue;
          auto* army = AsArmy(unit);
          // An army already given a march for this area is not picked for a second province.
          if (army == nullptr || work.used.Contains(army)) continue;
          CProvince* source = army->GetProvince();
          if (source == nullptr) continue;
          // Garrison armies do not march here: they move by redeployment or not at all, and they
          // are not drawn from the king's front.
          if (army->IsGarrison()) {
            if (!c.CanRedeployTo(army, target->GetNumber()) || IsKingsFrontProvince(*source))
              continue;
          }
          int take = std::min(lackHere, army->GetSize());
          float sourceRatio = 0.0f;
          if (static_cast<int>(source->_GarrisonPrio) > 0) {
            const float s = source->_GarrisonPrio / work.total;
            const int w = Round(static_cast<float>(armyTotal + work.redeploying.GetSize()) * s);
            const int count = source->_GarrisonDivs;
            if (count <= 0) continue;
            // The source is judged as if it had already lost one division. With a due share of 4
            // and 3 divisions there, 2 would remain and the ratio is (4 - 2) / 2 = 1, so it may
            // give to a province at 2 but not to one at 1. This keeps divisions from being drawn
            // out of a province as badly off as the target.
            const int n = count - 1;
            sourceRatio = n <= 0 ? 4.0f : static_cast<float>(w - n) / static_cast<float>(n);
            if (!(sourceRatio < ratio)) continue;
            // If losing the whole army would leave the source under its due share, it gives a
            // single division. With a share of 4, 5 divisions there and an army of 3, 2 would
            // remain, so 1 is taken.
            if (w > count - army->GetSize()) take = 1;
            // Between two provinces of equal share, where the source has just one division more, a
            // move would only swap their places, and the next deployment could swap them back.
            if (army->GetSize() == 1 && s == share && count == foundSize + 1) continue;
          }
          // An army that stands on roads and cannot redeploy needs a land path without attrition
          // provinces. One that stands without roads is not held to this and may leave. The path
          // search comes after the cheaper tests because it runs for every army still in question.
          if (!source->IsBadAttritionProv(&c) && !c.CanRedeployTo(army, target->GetNumber())) {
            CVXSafeLandPath path;
            if (!path.Find(army, *source, *target) || path.HasAttritionProvinces(&c)) continue;
          }
          // This goes into a score of which the lowest wins, so additions hold an army back and
          // deductions favour it. A source of low priority gives more readily than one of high
          // priority.
          float value = source->_GarrisonPrio;
          // Terrain counts at both ends with opposite signs: going from mountain to clear takes
          // off 100 and 25, while the way back adds as much.
          if (army->GetUnitType() == 3) {
            const int to = target->GetTerrain(), from = source->GetTerrain();
            if (Rough(to)) value += 100.0f;
            if (to == kClear) value -= 25.0f;
            if (to == kForest || to == kHills) value += 25.0f;
            if (Rough(from)) value -= 100.0f;
            if (from == kClear) value += 25.0f;
            if (from == kForest || from == kHills) value -= 25.0f;
          } else if (army->GetUnitType() == 8) {
            if (target->GetTerrain() == kMountain) value -= 50.0f;
            if (source->GetTerrain() == kMountain) value += 50.0f;
          }
          if (source->_GarrisonPrio == 0.0f) value -= 20.0f;
          if (!source->IsBadAttritionProv(&c)) value -= 100.0f;
          // The source's ratio outweighs the rest: a difference of 0.1 is worth 1000, as much as
          // 100 units of distance. A source with more than its due has a negative ratio and comes
          // first; with a share of 2 and 4 left, it is -0.5, or -5000.
          const float score =
              sourceRatio * 10000.0f + value +
              10.0f * CVXCountry::GetDistance(source->GetNumber(), target->GetNumber());
          if (chosen == nullptr || score < bestScore) {
            chosen = army;
            chosenTake = take;
            bestScore = score;
          }
        }
        if (chosen == nullptr) break;
        ++armyChanges;
        CProvince* source = chosen->GetProvince();
        // The chosen army keeps what is to be moved and the rest goes to a new army that stays
        // behind. For an army of 5 of which 2 are taken, three divisions leave from the tail. They
        // are listed first, as moving them alters the list being walked.
        if (chosen->GetSize() > chosenTake) {
          const DynamicID id = CreateNewArmy(chosen->GetLocation(), chosen->GetOriginalOwner());
          CVXUnit* split = c.GetUnit(id);
          if (split != nullptr) {
            std::vector<CDivision*>& moving = buffers.moving;
            moving.clear();
            int keep = chosen->GetSize();
            for (auto d = chosen->Tail(); !d.IsNone() && keep > chosenTake;
                 d = d.Previous(), --keep)
              moving.push_back(d.Get());
            for (CDivision* division : moving) c.AddDivision(split, division);
            work.armies.push_back(split);
          }
        }
        // The army's real size is used, not the number meant to be taken, because the whole army
        // goes if no second one could be made. The source's count is lowered too, so the next
        // round judges it by what it has left.
        lackHere -= chosen->GetSize();
        source->_GarrisonDivs -= chosen->GetSize();
        // 2.15.8 Redeployed or marched.
        int hours = 0;
        // Without a unit server the estimate stays 0, which never counts as long enough for
        // redeployment, so the army marches.
        if (CVXUnitServer* server = gGlobal.m_pUnitServer)
          hours =
              server->GetEstimatedMovementTime(chosen, source->GetNumber(), target->GetNumber());
        const int days =
            std::max(prefs.m_StratRedeployThreshold, c.CalcRedepDays(chosen, target->GetNumber()));
        // A march must last a full day longer than redeployment would: with 5 days the limit is
        // 144 hours. Garrison armies are exempt from the country's allowance, since marching is
        // not open to them.
        if (hours > 24 * days + 24 && c.CanRedeployTo(chosen, target->GetNumber()) &&
            (AllowedToRedeploy(c, prefs) >= chosen->GetSize() || chosen->IsGarrison())) {
          LogAI("Garrison AI: %s strategically redeploys %d divisions from %s to %s.", c.GetName(),
                chosen->GetSize(), source->GetName(), target->GetName());
          // The army leaves the working lists and its divisions are noted as redeploying before
          // the order is given, while they can still be read from it. From then on they count for
          // their target province by redep_target.
          RemoveFirst(work.armies, chosen);
          work.used.Remove(chosen);
          leaveSurplus(chosen);
          for (auto d = chosen->Head(); !d.IsNone(); d = d.Next())
            work.redeploying.AddTail(d.Get());
          c.RedeployUnit(chosen, target->GetNumber());
        } else if (chosen->IsGarrison()) {
          // The best army is a garrison that cannot redeploy now. The province is left there,
          // since another round could choose the same army again.
          break;
        } else {
          CMission::ClearMission(*chosen);
          MoveUnit(*chosen, *target, 0);
          work.used.AddTail(chosen);
        }
      }
    }

    // 2.16 The surplus.
    std::vector<CVXUnit*>& taken = buffers.taken;
    taken.clear();
    // The area's armies are weighed again at every round. Until one is split nothing they are
    // weighed by changes, so each is read once; the neighbours' look-ups count every time.
    buffers.weights.count = 0;
    while (area->_GarrisonLack < 0) {
      CVXLandUnit* army = LeastNeededArmy(area, taken, &buffers.weights);
      if (army == nullptr) break;
      taken.push_back(army);
      const int e = -area->_GarrisonLack;
      if (army->GetSize() > e && army->GetSize() > 1) {
        // A split changes the size and damage of an army already listed, so the kept weights are
        // dropped and the next round reads the armies anew.
        buffers.weights.count = 0;
        ++armyChanges;
        const DynamicID id = CreateNewArmy(army->GetLocation(), army->GetOriginalOwner());
        if (CVXUnit* split = c.GetUnit(id)) {
          std::vector<CDivision*>& moving = buffers.moving;
          moving.clear();
          int keep = army->GetSize();
          // With 2 divisions too many and an army of 5, three leave from the tail and the army of
          // 2 becomes surplus. The new army joins the taken ones, so the following rounds do not
          // give it up as well.
          for (auto d = army->Tail(); !d.IsNone() && keep > e && keep > 1; d = d.Previous(), --keep)
            moving.push_back(d.Get());
          for (CDivision* division : moving) c.AddDivision(split, division);
          taken.push_back(split);
        }
      }
      addSurplus(army, area);
      area->_GarrisonLack += army->GetSize();
    }
  }

  // 3. Moves between areas.
  for (CVXLandArea* area : sorted)
    if (homeOnly && area != home && area->_GarrisonLack > 0) homeOnly = false;
  // Remote war zones take no garrison armies, so once this count is used up they can be passed
  // over without walking the surplus.
  int nonGarrison = 0;
  for (const auto& entry : surplus)
    if (entry.first != nullptr && !entry.first->IsGarrison()) ++nonGarrison;
  for (CVXLandArea* area : sorted) {
    if (surplus.empty()) break;
    const bool remote = area != home && isWarZone(area);
    if (remote && nonGarrison == 0) continue;
    int lack = area->_GarrisonLack;
    // With no other front or lack, home is treated as lacking 10 even when it has enough, so spare
    // divisions gather there.
    if (homeOnly && area == home && lack <= 9) lack = 10;
    if (lack <= 0) continue;
    CProvince* target = nullptr;
    CProvince* port = nullptr;
    // Finds the most important own province as the goal by land and the most important one with a
    // port as the goal by sea. Provinces with a priority of -10 or less are not considered, and
    // either goal may remain null.
    for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = it.Get();
      if (p == nullptr || p->GetController() != &c || !(p->_GarrisonPrio > -10.0f)) continue;
      if (target == nullptr || p->_GarrisonPrio > target->_GarrisonPrio) target = p;
      if (p->HasPort() && (port == nullptr || p->_GarrisonPrio > port->_GarrisonPrio)) port = p;
    }
    std::vector<CVXUnit*>& candidates = buffers.candidates;
    candidates.clear();
    // A copy is walked, because armies leave the surplus and split ones join it on the way. An
    // army split off here is not tried for this area again but is there for the next.
    for (const auto& entry : surplus) candidates.push_back(entry.first);
    bool nextArea = false;
    for (CVXUnit* unit : candidates) {
      if (lack <= 0 || nextArea) break;
      if (remote && nonGarrison == 0) break;
      auto* army = AsArmy(unit);
      if (army == nullptr) continue;
      if (remote && army->IsGarrison()) continue;
      // The army has passed to another agent since it was listed and is no longer this minister's
      // to send.
      if (army->agent != this) {
        if (!army->IsGarrison()) --nonGarrison;
        leaveSurplus(army);
        continue;
      }
      if (AreaOf(*army) == area) continue;
      CVXLandArea* source = sourceOf(army);
      if (source == nullptr || !(source->_GarrisonLack < 0)) {
        if (!army->IsGarrison()) --nonGarrison;
        leaveSurplus(army);
        continue;
      }
      while (army->GetSize() > lack && army->GetSize() >= 2) {
        const DynamicID id = CreateNewArmy(army->GetLocation(), army->GetOriginalOwner());
        CVXUnit* split = c.GetUnit(id);
        if (split == nullptr) break;
        std::vector<CDivision*>& moving = buffers.moving;
        moving.clear();
        int keep = army->GetSize();
        for (auto d = army->Tail(); !d.IsNone() && keep > lack && keep >= 2;
             d = d.Previous(), --keep)
          moving.push_back(d.Get());
        for (CDivision* division : moving) c.AddDivision(split, division);
        addSurplus(split, source);
        break;
      }
      CProvince* from = army->GetProvince();
      CVXSafeLandPath path;
      // A land path decides the means: with one the army redeploys or marches, without one it goes
      // by sea. A garrison that has a path but may not redeploy gets no order here and stays in
      // the surplus.
      if (target != nullptr && from != nullptr && path.Find(army, *from, *target)) {
        int hours = 0;
        if (CVXUnitServer* server = gGlobal.m_pUnitServer)
          hours = server->GetEstimatedMovementTime(army, from->GetNumber(), target->GetNumber());
        const int days =
            std::max(prefs.m_StratRedeployThreshold, c.CalcRedepDays(army, target->GetNumber()));
        // The size is read before any order is given, so the figures below do not depend on what
        // the army holds afterwards.
        const int size = army->GetSize();
        if (hours > 24 * days + 24 && c.CanRedeployTo(army, target->GetNumber()) &&
            (AllowedToRedeploy(c, prefs) >= size || army->IsGarrison())) {
          LogAI("Garrison AI: %s strategically redeploys %d divisions from %s to %s.", c.GetName(),
                size, from->GetName(), target->GetName());
          if (!army->IsGarrison()) --nonGarrison;
          leaveSurplus(army);
          DetachArmy(*army);
          lack -= size;
          source->_GarrisonLack += size;
          c.RedeployUnit(army, target->GetNumber());
        } else if (!army->IsGarrison()) {
          // A marching army leaves the garrison: its order is given first, and then it is assigned
          // to the king.
          --nonGarrison;
          leaveSurplus(army);
          lack -= size;
          source->_GarrisonLack += size;
          CMission::ClearMission(*army);
          MoveUnit(*army, *target, 0);
          m_pKing->AssignArmy(*army);
        }
      } else if (port == nullptr) {
        nextArea = true;
      } else {
        // Zero is the answer for a shipment that was accepted. On any other, as when there is no
        // port, the remaining armies are not tried for this area.
        if (m_pKing->Transport(*army, port->GetNumber(), false) != 0) {
          nextArea = true;
        } else {
          const int size = army->GetSize();
          if (!army->IsGarrison()) --nonGarrison;
          leaveSurplus(army);
          lack -= size;
          source->_GarrisonLack += size;
          LogAI("Garrison AI: %s ships size %d army from %s to %s. nAreaLack = %d", c.GetName(),
                size, from != nullptr ? from->GetName() : "", port->GetName(), lack);
        }
      }
    }
  }

  // 4. Help for an ally.
  if (!surplus.empty() && allyInNeed != nullptr) {
    CList<CVXUnit*> expeditions;
    c.CalcOurExpForces(expeditions);
    int e = 0;
    for (auto it = expeditions.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr) e += it.Get()->GetSize();
    // The limit is a share of the land divisions together with those already abroad. With 90, 10
    // abroad and a ratio of 0.2 it is 20, so 10 more may go. It is tested before each shipment, so
    // the last army may carry the total past it.
    const int cap =
        Round(static_cast<float>(TotalLandSize(c.m_Units, true) + e) * prefs.m_ExpForceRatio);
    CProvince* port = nullptr;
    for (auto it = allyInNeed->GetProvinces().Head(); !it.IsNone() && port == nullptr;
         it = it.Next())
      if (it.Get() != nullptr && it.Get()->HasPort()) port = it.Get();
    int need = port != nullptr ? m_pKing->CalcAllyDivNeed(allyInNeed) : 0;
    if (port != nullptr) {
      std::vector<CVXUnit*>& candidates = buffers.candidates;
      candidates.clear();
      for (const auto& entry : surplus) candidates.push_back(entry.first);
      for (CVXUnit* unit : candidates) {
        if (e >= cap || need < 1) break;
        auto* army = AsArmy(unit);
        if (army == nullptr) continue;
        if (army->agent != this) {
          leaveSurplus(army);
          continue;
        }
        if (army->IsGarrison()) continue;
        CVXLandArea* area = AreaOf(*army);
        // An army already in the ally's area or in a neighbouring one is not put on a ship.
        if (army->GetLocation() != 0 && area != nullptr &&
            (area == allyInNeed || !area->GetNeighbors().Find(*allyInNeed).IsNone()))
          continue;
        if (m_pKing->Transport(*army, port->GetNumber(), false) == 0) {
          const int size = army->GetSize();
          // Both areas' figures are corrected at once: the sender has fewer divisions to spare and
          // the ally lacks fewer.
          if (area != nullptr) area->_GarrisonLack += size;
          allyInNeed->_GarrisonLack -= size;
          e += size;
          need -= size;
          LogAI("Garrison AI: %s ships size %d army from %s to %s.", c.GetName(), size,
                army->GetProvince() != nullptr ? army->GetProvince()->GetName() : "",
                port->GetName());
        }
      }
    }
  }
  // Only the outermost deployment frees the shared buffers. If a nested one did so, a further one
  // could take them while the outer still works with them.
  if (!nested) m_DeployBuffersBusy = false;
}
