// The admiral's convoy war: wolf packs sent to raid where enemy convoys pass, anti-submarine plans
// started for the sea areas it guards, and a running plan moved to a more important area.
#include <bitset>
#include <cstdint>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/Admiral.h"
#include "ai/NavalASWPlan.h"
#include "ai/Preferences.h"
#include "core/MergeSort.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryEnemies.h"
#include "map/AreaDB.h"
#include "map/Generations.h"
#include "map/Province.h"
#include "military/NavalUnit.h"
#include "session/Game.h"

namespace {

constexpr int kFirstSeaArea = 442;
constexpr int kTaken = 441;
constexpr int kAreaSlots = 593;

const CDate kOpenEnded{1, 1, 1, 9999};

struct SAreaValue {
  int area;
  float value;
};

// Highest value first; values less than 1 apart compare equal. That is no strict order, so the
// sort's own splits and merge rule fix the order of the areas. A lambda: the sort inlines it.
constexpr auto SortWolfPack = [](const SAreaValue& a, const SAreaValue& b) {
  return static_cast<int>(b.value - a.value);
};

// Equal values compare equal both ways: a run of them (the land areas' -1) stays as it is.
constexpr auto SameWolfPackValue = [](const SAreaValue& a, const SAreaValue& b) {
  return a.value == b.value;
};

int Days(const CDate& d) { return d.year * 360 + d.month * 30 + d.day; }

CProvince* FirstProvince(int area) {
  if (area < 0 || area >= AREA_COUNT || CVXAreaDB::_Areas[area].IsEmpty()) return nullptr;
  return CVXAreaDB::_Areas[area].Head().Get();
}

bool AtSea(const CVXUnit& unit) {
  const CProvince* p = unit.GetProvince();
  return p != nullptr && p->IsWater();
}

// The sea areas' provinces on the map, in their lists' order, off-map ones left out, with the
// two lists the wolf packs' table reads of each: its convoys' countries and its units. Walking
// the areas' lists for them reads a node, and a province's lines apart, for every province.
// The areas' lists are made with the provinces of a map and a units' list with its slot; a new
// map, new slots and every change of an off-map flag move the route data's generation. The
// lists' ends are kept too: a province entered in an area by hand is seen as well.
class CSeaProvinces {
 public:
  struct SEntry {
    const CList<int>* convoys;
    const CList<CVXUnit*>* units;
  };
  // The provinces of the area, its first at begin and the one after its last at end.
  const SEntry* Begin(int area) const { return m_Entries.data() + m_First[area - kFirstSeaArea]; }
  const SEntry* End(int area) const { return m_Entries.data() + m_First[area - kFirstSeaArea + 1]; }

  void Refresh() {
    if (!Holds()) Make();
  }

 private:
  static_assert(kAreaSlots <= AREA_COUNT);
  static constexpr int kSeaAreas = kAreaSlots - kFirstSeaArea;
  struct SEnds {
    CList<CProvince*>::Node* head;
    CList<CProvince*>::Node* tail;
  };
  static SEnds EndsOf(int area) {
    const CList<CProvince*>& list = CVXAreaDB::_Areas[area];
    return {list.Head().GetNode(), list.Tail().GetNode()};
  }
  bool Holds() const {
    if (!m_Made || m_Generation != ProvinceRouteDataGeneration()) return false;
    for (int area = kFirstSeaArea; area < kAreaSlots; ++area) {
      const SEnds ends = EndsOf(area);
      const SEnds& kept = m_Ends[area - kFirstSeaArea];
      if (ends.head != kept.head || ends.tail != kept.tail) return false;
    }
    return true;
  }

  void Make() {
    m_Entries.clear();
    for (int area = kFirstSeaArea; area < kAreaSlots; ++area) {
      m_First[area - kFirstSeaArea] = static_cast<int>(m_Entries.size());
      m_Ends[area - kFirstSeaArea] = EndsOf(area);
      for (auto it = CVXAreaDB::_Areas[area].Head(); !it.IsNone(); it = it.Next()) {
        CProvince* p = it.Get();
        if (!p->IsOffMap()) m_Entries.push_back({&p->GetConvoyCountries(), &p->GetUnitList()});
      }
    }
    m_First[kSeaAreas] = static_cast<int>(m_Entries.size());
    m_Generation = ProvinceRouteDataGeneration();
    m_Made = true;
  }

  std::vector<SEntry> m_Entries;
  int m_First[kSeaAreas + 1] = {};
  SEnds m_Ends[kSeaAreas] = {};
  uint64_t m_Generation = 0;
  bool m_Made = false;
};

CSeaProvinces& SeaProvinces() {
  static CSeaProvinces provinces;
  return provinces;
}

}  // namespace

void CAIAdmiral::UpdateWolfpack() {
  if (m_SubFleets.GetSize() < m_Bases.GetSize()) {
    CList<int> bases;
    for (auto it = m_Bases.Head(); !it.IsNone(); it = it.Next()) bases.AddTail(it.Get());
    for (auto it = bases.Head(); !it.IsNone(); it = it.Next()) {
      CVXNavalUnit* fleet = CreateFleetIn(it.Get());
      if (fleet == nullptr) continue;
      DropFromRoles(*fleet);
      m_SubFleets.AddTail(fleet);
    }
  }
  if (!m_Country.AmIAtWar()) return;
  SAreaValue table[kAreaSlots];
  for (int area = 0; area < kAreaSlots; ++area) table[area] = {area, -1.0f};
  // The enemies read once for the whole table.
  const std::bitset<COUNTRY_COUNT> enemies = EnemiesOf(m_Country);
  auto enemy = [&](int id) {
    return id >= 0 && id < COUNTRY_COUNT ? enemies.test(static_cast<size_t>(id))
                                         : m_Country.IsEnemy(id);
  };
  CSeaProvinces& sea = SeaProvinces();
  sea.Refresh();
  for (int area = kFirstSeaArea; area < kAreaSlots && area < AREA_COUNT; ++area) {
    float value = 0.0f;
    for (const CSeaProvinces::SEntry* p = sea.Begin(area); p != sea.End(area); ++p) {
      for (auto c = p->convoys->Head(); !c.IsNone(); c = c.Next())
        if (enemy(c.Get())) value += 2.0f;
      for (auto u = p->units->Head(); !u.IsNone(); u = u.Next()) {
        const CVXUnit* unit = u.Get();
        if (unit->GetMission().type == MISSION_ASW && unit->GetCountry() != nullptr &&
            enemy(unit->GetCountry()->GetCountryID()))
          value -= 0.8f * static_cast<float>(unit->GetSize());
      }
    }
    if (value > 0.0f) value += static_cast<float>(vxagentrand() % (static_cast<int>(value) + 1));
    table[area].value = value;
  }
  // The areas left alone, from the list itself rather than asking it for every area.
  if (const CVXPreferences* prefs = m_Country.m_pPreferences)
    for (auto it = prefs->m_Admiral.m_Ignore.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() >= 0 && it.Get() < kAreaSlots) table[it.Get()].value = -1.0f;
  const int today = Days(CVXGame::GetCurrentDate());
  CVXUnitList free;
  for (auto it = m_SubFleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* pack = static_cast<CVXNavalUnit*>(it.Get());
    CMission& mission = pack->GetMission();
    if (!HasWeakShips(pack)) {
      const CProvince* target = CProvince::GetProvince(mission.target);
      const int area = target ? target->GetArea() : 0;
      const bool raiding = mission.type == MISSION_CONVOY_RAIDING &&
                           today - Days(mission.startDate) <= 13 && area >= 0 &&
                           area < kAreaSlots && table[area].value > 0.0f;
      if (raiding)
        table[area].area = kTaken;
      else
        free.AddTail(pack);
    } else if (AtSea(*pack)) {
      if (mission.type == MISSION_CONVOY_RAIDING) CMission::ClearMission(*pack);
      const CBuilding* base = pack->GetNavalBase();
      if (!pack->IsMoving() && base != nullptr) SendUnit(*pack, base->GetLocation());
    }
  }
  auto usable = [&](const SAreaValue& entry) {
    return entry.value > 0.0f && entry.area > kTaken && FirstProvince(entry.area) != nullptr;
  };
  // The table is sorted when the first pack looks in it (often none does). An area without a
  // value is never usable, and taking one only rules it out: the packs look at the usable ones
  // alone, in the table's order.
  int usableAt[kAreaSlots];
  int usableCount = -1;
  auto order = [&]() {
    if (usableCount >= 0) return;
    // Only sea areas have a value above 0 (the land's is -1): counted before the sort, they
    // end the look after the last of them.
    int valued = 0;
    for (int area = kFirstSeaArea; area < kAreaSlots; ++area)
      if (table[area].value > 0.0f) ++valued;
    SAreaValue scratch[kAreaSlots];
    std::uint32_t runs[kAreaSlots];
    MergeSort(table, kAreaSlots, scratch, runs, SortWolfPack, SameWolfPackValue);
    usableCount = 0;
    for (int i = 0; i < kAreaSlots && valued > 0; ++i) {
      if (!(table[i].value > 0.0f)) continue;
      --valued;
      if (usable(table[i])) usableAt[usableCount++] = i;
    }
  };
  auto raid = [&](CVXNavalUnit& pack, int province) {
    CMission::AssignMission(pack, MISSION_CONVOY_RAIDING, province, 0.2f, false, true,
                            CVXGame::GetCurrentDate(), kOpenEnded, true);
  };
  auto skipped = [](const CVXUnit& pack) {
    return pack.GetMission().type == MISSION_REBASE || pack.IsEmpty();
  };
  CVXUnitList left;
  for (auto it = free.Head(); !it.IsNone(); it = it.Next()) {
    auto* pack = static_cast<CVXNavalUnit*>(it.Get());
    if (skipped(*pack)) {
      left.AddTail(pack);
      continue;
    }
    bool sent = false;
    order();
    for (int k = 0; k < usableCount; ++k) {
      SAreaValue& entry = table[usableAt[k]];
      if (!usable(entry)) continue;
      CProvince* first = FirstProvince(entry.area);
      if (!pack->WithinRange(*first, MISSION_CONVOY_RAIDING)) continue;
      raid(*pack, first->GetNumber());
      entry.area = kTaken;
      sent = true;
      break;
    }
    if (!sent) left.AddTail(pack);
  }
  for (auto it = left.Head(); !it.IsNone(); it = it.Next()) {
    auto* pack = static_cast<CVXNavalUnit*>(it.Get());
    if (skipped(*pack)) continue;
    order();
    for (int k = 0; k < usableCount; ++k) {
      SAreaValue& entry = table[usableAt[k]];
      if (!usable(entry)) continue;
      CProvince* first = FirstProvince(entry.area);
      int nearest = 0;
      float shortest = 999999.0f;
      for (auto b = m_Bases.Head(); !b.IsNone(); b = b.Next()) {
        const float distance = first->GetNavalDistance(b.Get());
        if (distance < shortest) {
          shortest = distance;
          nearest = b.Get();
        }
      }
      if (nearest != 0 && pack->GetBase() == nearest)
        raid(*pack, first->GetNumber());
      else if (nearest != 0)
        CMission::AssignMission(*pack, MISSION_REBASE, nearest, 0.2f, true, false,
                                CVXGame::GetCurrentDate(), kOpenEnded, true);
      entry.area = kTaken;
      break;
    }
  }
}

void CAIAdmiral::UpdateASW() {
  CVXUnitList candidates;
  for (auto it = m_ASWFleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* fleet = static_cast<CVXNavalUnit*>(it.Get());
    if (fleet->GetSize() >= 2 && fleet->GetSize() <= 4 && !HasWeakShips(fleet))
      candidates.AddTail(fleet);
  }
  if (candidates.IsEmpty()) return;
  while (!m_Protect.IsEmpty() && !candidates.IsEmpty()) {
    const CAIProtectArea entry = m_Protect.Head().Get();
    CProvince* first = FirstProvince(entry.area);
    if (entry.importance > 0.0f && first != nullptr) {
      CVXNavalUnit* chosen = nullptr;
      float nearest = 1e11f;
      for (auto it = candidates.Head(); !it.IsNone(); it = it.Next()) {
        const float distance = CVXCountry::GetDistance(first->GetNumber(), it.Get()->GetLocation());
        if (distance < nearest) {
          nearest = distance;
          chosen = static_cast<CVXNavalUnit*>(it.Get());
        }
      }
      if (chosen != nullptr) {
        auto* plan = new CAINavalASWPlan(*m_pKing);
        plan->Create(*this);
        plan->Evaluate(*first, nullptr);
        plan->Start();
        AddAgent(*plan);
        plan->SetValue(entry.importance);
        plan->AssignFleet(*chosen);
        candidates.Remove(chosen);
        --m_WantedASWFleets;
      }
    }
    m_Protect.Remove(m_Protect.Head());
  }
  while (m_ASWFleets.GetSize() > 1) {
    CVXUnit* first = m_ASWFleets.Head().Get();
    m_ASWFleets.Remove(m_ASWFleets.Head());
    m_AttackFleets.AddTail(first);
  }
}

void CAIAdmiral::CheckReassign(CAINavalASWPlan* plan) {
  if (plan == nullptr || m_Protect.IsEmpty()) return;
  const CAIProtectArea head = m_Protect.Head().Get();
  const CProvince* target = plan->GetTarget();
  const float guarded = target ? GetDefensiveImportance(target->GetArea()) : 0.0f;
  if (guarded < head.importance) {
    plan->SetTarget(FirstProvince(head.area));
    plan->SetValue(head.importance);
  }
}
