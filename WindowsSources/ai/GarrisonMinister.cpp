// The garrison minister's threat of neighbours, priority of provinces, readiness for war, and
// its units: hand-overs, the king's requests, returns at war and the disbanding of militia.
#include "ai/GarrisonMinister.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AlliedArea.h"
#include "ai/Front.h"
#include "ai/Preferences.h"
#include "combat/Combat.h"
#include "core/Debug.h"
#include "country/Country.h"
#include "map/ControlStamp.h"
#include "map/CountryView.h"
#include "map/OwnerArea.h"
#include "map/Path.h"
#include "map/Province.h"
#include "map/SlotOwners.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"

namespace {

// Reads the link's record, not the neighbour, so it also answers for a link whose neighbour is
// null. The callers keep i between 0 and GetNeighborCount() - 1.
bool Passable(const CProvince& p, int i) {
  return p.GetNeighborRecord(i).crossing != CROSSING_IMPASSABLE;
}

int SizeOf(const CVXUnit& unit) { return unit.GetSize(); }

// CList<int>::Contains, whose equality is ==, walked without its calls through the table.
bool Lists(const CList<int>& list, int value) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() == value) return true;
  return false;
}

// A threatening neighbour's weight at one look-up: every third look-up of a threat under fifty
// weighs the threat alone.
int LookUp(CNeighborInfo& record) {
  // The count rises before it is tested, so the third, sixth and ninth look-ups are the odd ones.
  // With 4 borders and a threat of 20 the answers run 28, 28, 40. Each look-up changes the record,
  // so the number and order of weighings affect the result.
  ++record.nLookups;
  if (record.nLookups % 3 == 0 && record.fThreatLevel < 50.0f)
    return static_cast<int>(2.0f * record.fThreatLevel);
  return static_cast<int>(2.0f * static_cast<float>(record.nBorders) + record.fThreatLevel);
}

// The worth of a province's victory points and revolt risk. Under a weight of 0 the risk goes
// unread: its product, +0 or -0, changes no worth it is added to, which is never -0.
float Worth(const CProvince& p, const CVXGarrisonPrefs& g) {
  const float points = static_cast<float>(p.GetVictoryPoints()) * g.m_fKeyPointPrioMult;
  if (g.m_fRevoltRiskMult == 0.0f) return points;
  return points + static_cast<float>(p.GetRevoltRisk()) * g.m_fRevoltRiskMult;
}

// What a province is worth itself: the capital, its own priority (a negative one sets
// suppress), its points and risk, a beach to defend and its land combats. The beach's area is
// asked only of a province with a beach.
template <class BeachArea>
float OwnWorth(const CProvince& p, const CVXGarrisonPrefs& g, int capital, const CVXOwnerArea* home,
               BeachArea beachArea, bool& suppress) {
  float value = p.GetNumber() == capital ? static_cast<float>(g.m_nCapital) : 0.0f;
  // The first entry for the province decides, and later ones for it go unread.
  for (auto it = g.m_ProvincePriorities.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->province == p.GetNumber()) {
      // A negative value is not subtracted: it only raises the flag that SetPrio turns into a
      // priority of 0, unless the province borders a war target. An entry of 0 adds nothing and
      // raises no flag.
      if (it.Get()->value >= 0)
        value += static_cast<float>(it.Get()->value);
      else
        suppress = true;
      break;
    }
  value += Worth(p, g);
  if (p.HasBeach() && (beachArea() == home || g.m_bDefendOverseasBeaches))
    value += static_cast<float>(g.m_nBeach);
  // Each land combat counts by itself, so two in one province add 400. The list may be null, and
  // so may its entries.
  if (CList<CVXCombat*>* combats = p.GetCombats())
    for (auto it = combats->Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr && it.Get()->GetKind() == COMBAT_LAND) value += 200.0f;
  return value;
}

}  // namespace

// The list holds plain pointers to records made with new, so they must be deleted here.
CAIGarrisonMinister::~CAIGarrisonMinister() { ClearNeighborInfos(); }

void CAIGarrisonMinister::ClearNeighborInfos() {
  // While the list is as FindNeighborProvs made it, the table holds its records only.
  if (!m_NeighborsIndexed) m_NeighborByCountry.fill(nullptr);
  // Only the slots of listed countries are emptied. That is enough while the table mirrors the
  // list; otherwise the whole table was wiped just above.
  for (auto it = m_NeighborInfos.Head(); !it.IsNone(); it = it.Next()) {
    const int id = it.Get()->nCountry;
    if (id >= 0 && id < COUNTRY_COUNT) m_NeighborByCountry[static_cast<size_t>(id)] = nullptr;
    delete it.Get();
  }
  m_NeighborInfos.RemoveAll();
  // An empty list and an empty table agree, so the table may be trusted again, whatever was done
  // to the list before.
  m_NeighborsIndexed = true;
}

// Answers null for a country without a record and for one whose threat is 0 or the -1 of a
// negative priority. The weighing then counts that neighbour as 0 and uses up no look-up.
CNeighborInfo* CAIGarrisonMinister::NeighborRecord(int country) {
  // FindNeighborProvs makes one record for a country, the one its table holds.
  if (m_NeighborsIndexed && country >= 0 && country < COUNTRY_COUNT) {
    CNeighborInfo* record = m_NeighborByCountry[static_cast<size_t>(country)];
    return record != nullptr && record->fThreatLevel > 0.0f ? record : nullptr;
  }
  // Reached when the list no longer matches its table or the number lies outside it. The first
  // record with a positive threat wins.
  for (auto r = m_NeighborInfos.Head(); !r.IsNone(); r = r.Next())
    if (r.Get()->nCountry == country && r.Get()->fThreatLevel > 0.0f) return r.Get();
  return nullptr;
}

void CAIGarrisonMinister::Start() {
  CAIPlan::Start();
  m_Value = 100.0f;
  Tick(1, 0);
}

// ---- Threat and priority ----

bool CAIGarrisonMinister::IsClaimedBy(const CVXCountry& other) const {
  // The owners' table, as m_Country.IsOwning reads the province: no province outside the slots.
  for (auto it = other.m_NationalProvinces.Head(); !it.IsNone(); it = it.Next())
    if (SlotOwner(it.Get()) == &m_Country) return true;
  return false;
}

// The -1 says that the claim is not known, so Threat walks the other country's national provinces
// itself if it needs the answer.
float CAIGarrisonMinister::GetThreatLevel(CVXCountry* other) { return Threat(other, -1); }

// The threat is the largest of the reasons that apply, not their sum: an opposing alliance at 30
// and a human border at 50 give 50. The claim is passed as 1 or 0 when the border counts already
// hold it, and as a negative number when it must be looked up.
float CAIGarrisonMinister::Threat(CVXCountry* other, int claimed) {
  CVXAI& c = m_Country;
  if (other == nullptr || other == &c || c.m_pPreferences == nullptr) return 0.0f;
  const CVXGarrisonPrefs& g = c.m_pPreferences->m_Garrison;
  const CVXAlliance* own = c.m_pAlliance;
  const CVXAlliance* theirs = other->m_pAlliance;
  float result = 0.0f;
  // Alliances are compared as pointers. A member of any alliance opposes a country that has none,
  // while two countries without one count as the same side.
  if (theirs != nullptr && theirs != own) result = static_cast<float>(g.m_nOpposingAlliance);
  if (other->AmIAtWar() && theirs != own)
    result = std::max(result, static_cast<float>(g.m_nUnstableBorder));
  // Claims weigh only while this country stands outside an alliance.
  if (own == nullptr) {
    const bool claim = claimed >= 0 ? claimed == 1 : IsClaimedBy(*other);
    if (claim) result = std::max(result, static_cast<float>(g.m_nClaimThreat));
  }
  if (!other->IsAI() && (own == nullptr || !own->IsParticipant(other->GetCountryID())))
    result = std::max(result, static_cast<float>(g.m_nHumanBorder));
  for (auto it = g.m_CountryPriorities.Head(); !it.IsNone(); it = it.Next()) {
    if (it.Get()->country != other->GetCountryID()) continue;
    // Entries apply in list order. A negative one overrides all reasons found so far, but a later
    // positive one for the same country lifts the result again: -1 followed by 20 gives 20. A
    // value of 0 changes nothing.
    if (it.Get()->value < 0)
      result = -1.0f;
    else if (it.Get()->value > 0)
      result = std::max(result, static_cast<float>(it.Get()->value));
  }
  return result;
}

bool CAIGarrisonMinister::IsHotBorderProvince(CProvince* p) {
  if (p == nullptr || p->GetController() == nullptr || p->GetNeighborCount() == 0) return false;
  for (int i = 0; i < p->GetNeighborCount(); ++i) {
    CProvince* n = p->GetNeighbor(i);
    // Sea provinces and impassable links never make a border hot.
    if (n == nullptr || !Passable(*p, i) || n->IsWater()) continue;
    CVXCountry* holder = n->GetController();
    if (holder != nullptr && holder != &m_Country && GetThreatLevel(holder) > 0.0f) return true;
  }
  return false;
}

bool CAIGarrisonMinister::BordersKept() const {
  if (m_Borders.stamp != SlotOwners::gSurveyStamp) return false;
  // The kept numbers are compared in list order, so the same provinces in another order also call
  // for a recount. The closing size test catches a shortened list: with 5 and 9 kept and only 5
  // left, the walk ends at 1 instead of 2.
  size_t at = 0;
  for (auto it = m_Country.m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next(), ++at)
    if (at == m_Borders.owned.size() || m_Borders.owned[at] != it.Get()) return false;
  return at == m_Borders.owned.size();
}

// Counts links, not provinces: one owned province touching two provinces of a neighbour adds 2 to
// that neighbour. Owners are entered in the order they are first met, the order in which
// FindNeighborProvs makes its records and RecordsMatchBorders compares them.
void CAIGarrisonMinister::CountBorders() {
  m_Borders.owned.clear();
  m_Borders.counts.clear();
  if (const auto owned = static_cast<size_t>(m_Country.m_OwnedProvinces.GetSize());
      owned > m_Borders.owned.capacity())
    m_Borders.owned.reserve(owned);
  // Each owner's place in the counts, so that each border is counted without a walk of them.
  std::array<int, COUNTRY_COUNT> place;
  // -1 marks an owner not met yet, since 0 is a valid place.
  place.fill(-1);
  for (auto it = m_Country.m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) {
    // Stored before the null test, because BordersKept compares every number in the owned list,
    // including one that yields no province.
    m_Borders.owned.push_back(it.Get());
    const CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr) continue;
    for (int i = 0; i < p->GetNeighborCount(); ++i) {
      if (!Passable(*p, i)) continue;
      // The owners' table, not the neighbour itself: no province outside the slots has one.
      CVXCountry* owner = SlotOwner(p->GetNeighborRecord(i).neighbor);
      if (owner == nullptr || owner == &m_Country) continue;
      const int id = owner->GetCountryID();
      const bool indexed = id >= 0 && id < COUNTRY_COUNT;
      int at = indexed ? place[static_cast<size_t>(id)] : -1;
      if (!indexed)
        for (size_t k = 0; k < m_Borders.counts.size() && at < 0; ++k)
          if (m_Borders.counts[k].country == id) at = static_cast<int>(k);
      if (at >= 0) {
        ++m_Borders.counts[static_cast<size_t>(at)].borders;
      } else {
        // The place is noted before the entry is added, while the size is still the index the new
        // entry will get.
        if (indexed) place[static_cast<size_t>(id)] = static_cast<int>(m_Borders.counts.size());
        m_Borders.counts.push_back(SBorderCount{id, owner, 1, IsClaimedBy(*owner)});
      }
    }
  }
  m_Borders.stamp = SlotOwners::gSurveyStamp;
}

bool CAIGarrisonMinister::RecordsMatchBorders() {
  if (!m_NeighborsIndexed ||
      static_cast<size_t>(m_NeighborInfos.GetSize()) != m_Borders.counts.size())
    return false;
  // The sizes were found equal above, so this index stays within the counts for the whole walk.
  size_t at = 0;
  for (auto it = m_NeighborInfos.Head(); !it.IsNone(); it = it.Next(), ++at)
    if (it.Get()->nCountry != m_Borders.counts[at].country) return false;
  return true;
}

void CAIGarrisonMinister::FindNeighborProvs() {
  // Asked before CountBorders runs. After a recount the borders would look kept, and records made
  // from the old counts could pass as current.
  const bool kept = BordersKept();
  if (!kept) CountBorders();
  // The threats are weighed afresh: alliances and wars change without the map. Records made
  // from the same counts, and left as they were made, are weighed again in place.
  if (kept && RecordsMatchBorders()) {
    // Overwriting in place sets the look-up counts back to 0 but keeps each record's address, so
    // the record pointers in an SProvinceWeight stay valid.
    size_t at = 0;
    for (auto it = m_NeighborInfos.Head(); !it.IsNone(); it = it.Next(), ++at) {
      const SBorderCount& count = m_Borders.counts[at];
      *it.Get() = CNeighborInfo{count.country, Threat(count.owner, count.claimed ? 1 : 0),
                                count.borders, 0};
    }
    return;
  }
  // The old records are deleted here, and pointers to them in an SProvinceWeight dangle from now
  // on. Such weights must be taken anew before WeighProvinceAgain reads them.
  ClearNeighborInfos();
  for (const SBorderCount& count : m_Borders.counts) {
    // A neighbour without threat gets a record too, which keeps the list in step with the counts.
    // NeighborRecord hides it from the weighing.
    auto* record = new CNeighborInfo{count.country, Threat(count.owner, count.claimed ? 1 : 0),
                                     count.borders, 0};
    m_NeighborInfos.AddTail(record);
    if (count.country >= 0 && count.country < COUNTRY_COUNT)
      m_NeighborByCountry[static_cast<size_t>(count.country)] = record;
  }
}

// Turns the parts found by a weighing into the priority. With a worth of 60, a largest neighbour
// of 90, a war target at 40 and reserves at 10 it is 60 + 90 + 40 + 10 = 200. On a front the first
// three give way to 0 and at most the reserves remain, here 10.
inline float CAIGarrisonMinister::SetPrio(CProvince& p, float value, int largest, bool front,
                                          bool reserve, bool warTarget, bool suppress, bool zero) {
  // The preferences are not tested here. The callers get this far only when WeighFacts found them,
  // or with a kept weight that was marked valid after that test.
  const CVXGarrisonPrefs& g = m_Country.m_pPreferences->m_Garrison;
  // 9.-13.
  if (front) {
    value = 0.0f;
  } else {
    // A neighbour counts only if it outweighs the province's own worth: against 60, a neighbour of
    // 50 adds nothing.
    if (static_cast<float>(largest) > value) value += static_cast<float>(largest);
    if (warTarget) value += static_cast<float>(g.m_nWarTarget);
  }
  if (reserve) value += static_cast<float>(g.m_nReserves);
  // Comes last so that nothing added above survives it. A war target lifts the suppression of a
  // negative priority, but not the zero of bad attrition or the ignore list.
  if ((suppress && !warTarget) || zero) value = 0.0f;
  // Stored in the province as well as returned, since GetClosestArmy reads it from there.
  p._GarrisonPrio = value;
  return value;
}

// These facts are the same for all provinces of one round, so a caller that weighs many can gather
// them once and hand them to WeighProvinceWith. Without preferences the rest stays at its
// defaults, and the weighing answers 0.
CAIGarrisonMinister::SWeighFacts CAIGarrisonMinister::WeighFacts() {
  CVXAI& c = m_Country;
  SWeighFacts facts;
  if (c.m_pPreferences == nullptr) return facts;
  facts.prefs = &c.m_pPreferences->m_Garrison;
  // Without fronts (a country at peace) no province is one's, its own nor its neighbours'.
  facts.fronts = !m_pKing->GetFrontList()->IsEmpty();
  facts.atWar = facts.fronts && c.AmIAtWar();
  facts.capital = c.GetActingCapital();
  facts.home = c.GetHomeArea();
  return facts;
}

float CAIGarrisonMinister::CalcProvincePrio(CProvince* p) {
  return Weigh<false>(p, nullptr, WeighFacts());
}

float CAIGarrisonMinister::WeighProvince(CProvince* p, SProvinceWeight* keep) {
  // The weight must not be null: Weigh writes to it before it tests anything else.
  return Weigh<true>(p, keep, WeighFacts());
}

float CAIGarrisonMinister::WeighProvinceWith(CProvince* p, const SWeighFacts& facts) {
  return Weigh<false>(p, nullptr, facts);
}

float CAIGarrisonMinister::WeighProvinceWith(CProvince* p, SProvinceWeight* keep,
                                             const SWeighFacts& facts) {
  return Weigh<true>(p, keep, facts);
}

template <bool kKeep>
float CAIGarrisonMinister::Weigh(CProvince* p, SProvinceWeight* keep, const SWeighFacts& facts) {
  CVXAI& c = m_Country;
  if constexpr (kKeep) {
    // Cleared first, so that each early return leaves a weight that WeighProvinceAgain rejects.
    keep->valid = false;
    keep->records.clear();
  }
  if (p == nullptr || facts.prefs == nullptr) return 0.0f;
  const CVXGarrisonPrefs& g = *facts.prefs;
  const bool fronts = facts.fronts;
  // 2. A front province while at war.
  const bool front = facts.atWar && IsKingsFrontProvince(*p);
  // 3.-7. What the province is worth itself.
  bool suppress = false;
  float value = OwnWorth(
      *p, g, facts.capital, facts.home, [p] { return p->GetOwnerArea(); }, suppress);
  // 8. The neighbours. A province with no passable link is not weighed: what it kept stays.
  bool passable = false, reserve = false, warTarget = false;
  int largest = 0;
  for (int i = 0; i < p->GetNeighborCount(); ++i) {
    if (!Passable(*p, i)) continue;
    // Set before the null test, so an open link with no province behind it still makes the
    // province one to be weighed.
    passable = true;
    CProvince* n = p->GetNeighbor(i);
    if (n == nullptr) continue;
    if (fronts && !reserve && IsKingsFrontProvince(*n)) reserve = true;
    CVXCountry* holder = n->GetController();
    // Land held by this country, its allies or a country whose master it is poses no threat, and
    // costs no look-up.
    if (holder == nullptr || holder == &c || c.IsAllied(holder->GetCountryID()) ||
        (holder->m_pDiplomacy != nullptr && holder->m_pDiplomacy->m_Master == c.GetCountryID()))
      continue;
    if (m_pKing->IsPreparingWarWith(holder->GetCountryID())) warTarget = true;
    int neighbourValue = 0;
    if (CNeighborInfo* record = NeighborRecord(holder->GetCountryID())) {
      neighbourValue = LookUp(*record);
      // A holder met over three links is kept three times. WeighProvinceAgain then moves its
      // look-up count on by three, as a full weighing would.
      if constexpr (kKeep) keep->records.push_back(record);
    }
    largest = std::max(largest, neighbourValue);
  }
  if (!passable) return 0.0f;
  const bool zero = p->IsBadAttritionProv(&c) || Lists(g.m_Ignore, p->GetNumber());
  if constexpr (kKeep) {
    keep->valid = true;
    keep->front = front;
    keep->reserve = reserve;
    keep->warTarget = warTarget;
    keep->suppress = suppress;
    keep->zero = zero;
    // This is the worth before neighbours, war target and reserves are added. SetPrio adds them
    // anew each time, so nothing is counted twice.
    keep->value = value;
  }
  return SetPrio(*p, value, largest, front, reserve, warTarget, suppress, zero);
}

// Repeats a weighing from its kept parts. Only the look-ups are made afresh, and they may differ
// as each record's count moves on; own worth, fronts and war targets are as they were when kept.
// An invalid weight gives 0 and leaves the province's stored priority alone.
float CAIGarrisonMinister::WeighProvinceAgain(CProvince* p, const SProvinceWeight& kept) {
  if (p == nullptr || !kept.valid) return 0.0f;
  int largest = 0;
  for (CNeighborInfo* record : kept.records) largest = std::max(largest, LookUp(*record));
  return SetPrio(*p, kept.value, largest, kept.front, kept.reserve, kept.warTarget, kept.suppress,
                 kept.zero);
}

// ---- The survey of the land areas ----

bool CAIGarrisonMinister::SurveyHolds() const {
  // Both stamps must still match: a change to either one ends the survey.
  return m_Survey.stamp == SlotOwners::gSurveyStamp && m_Survey.control == ControlStamp::gStamp;
}

void CAIGarrisonMinister::CheckSurvey(const std::vector<CVXLandArea*>& areas) {
  SAreaSurvey& s = m_Survey;
  if (SurveyHolds() && s.areas.size() == areas.size() &&
      std::equal(areas.begin(), areas.end(), s.areas.begin(),
                 [](CVXLandArea* area, const SSurveyedArea& e) { return e.area == area; }))
    return;
  // Only the list of areas is set up here. SurveyProvinces fills in the provinces one area at a
  // time, and provincesKept tells which areas are done.
  s.stamp = SlotOwners::gSurveyStamp;
  s.control = ControlStamp::gStamp;
  s.areas.clear();
  for (CVXLandArea* area : areas) s.areas.push_back(SSurveyedArea{area});
  s.provinces.clear();
  s.neighbors.clear();
  s.holders.clear();
  // The areas hold the provinces the country controls: room for them and their neighbours at
  // once rather than growing a step at a time.
  if (const auto controlled = static_cast<size_t>(m_Country.m_ControlledProvinces.GetSize());
      controlled > s.provinces.capacity()) {
    // These are estimates, not limits: the vectors still grow if a country has more links or
    // foreign holders.
    s.provinces.reserve(controlled);
    s.neighbors.reserve(8 * controlled);
    s.holders.reserve(2 * controlled);
  }
}

void CAIGarrisonMinister::SurveyProvinces(SSurveyedArea& entry) {
  SAreaSurvey& s = m_Survey;
  // Each area's provinces lie in one unbroken run, marked by a first index and a count. Indexes
  // stay right when a vector grows and moves, where pointers would not.
  entry.firstProvince = static_cast<uint32_t>(s.provinces.size());
  for (auto it = entry.area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = it.Get();
    if (p == nullptr) continue;
    SSurveyedProvince kept;
    kept.province = p;
    kept.controlled = p->GetController() == &m_Country;
    // The area is kept just for the provinces where OwnWorth may ask for it: controlled ones with
    // a beach.
    if (kept.controlled && p->HasBeach()) kept.beachArea = p->GetOwnerArea();
    kept.roads = p->GetBuilding(PROJECT_INFRASTRUCTURE);
    kept.firstNeighbor = static_cast<uint32_t>(s.neighbors.size());
    kept.firstHolder = static_cast<uint32_t>(s.holders.size());
    // Only the country's own provinces are weighed.
    if (kept.controlled)
      for (int i = 0; i < p->GetNeighborCount(); ++i) {
        if (!Passable(*p, i)) continue;
        kept.passable = true;
        CProvince* n = p->GetNeighbor(i);
        if (n == nullptr) continue;
        // Links without a province are left out, so WeighSurveyed can use each number kept here
        // without a null test.
        s.neighbors.push_back(p->GetNeighborRecord(i).neighbor);
        CVXCountry* holder = n->GetController();
        // Land this country holds is skipped, so holders and neighbours do not pair up by index.
        // Repeated holders stay, one for each link, because each one costs a look-up.
        if (holder != nullptr && holder != &m_Country) s.holders.push_back(holder);
      }
    kept.neighborCount = static_cast<uint16_t>(s.neighbors.size() - kept.firstNeighbor);
    kept.holderCount = static_cast<uint16_t>(s.holders.size() - kept.firstHolder);
    s.provinces.push_back(kept);
  }
  entry.provinceCount = static_cast<uint32_t>(s.provinces.size()) - entry.firstProvince;
  entry.provincesKept = true;
}

CAIGarrisonMinister::SSurveyedArea* CAIGarrisonMinister::Surveyed(size_t at,
                                                                  const CVXLandArea* area) {
  // A deployment within this one may have surveyed other areas.
  if (!SurveyHolds() || at >= m_Survey.areas.size() || m_Survey.areas[at].area != area)
    return nullptr;
  // Points into the survey's vector, so it is good only until CheckSurvey builds the areas again.
  return &m_Survey.areas[at];
}

float CAIGarrisonMinister::WeighSurveyed(const SSurveyedProvince& kept, const SWeighFacts& facts) {
  // Weigh<false> with the neighbours, controllers and area read from the survey.
  CVXAI& c = m_Country;
  // Never null, as SurveyProvinces skips null entries.
  CProvince* p = kept.province;
  if (facts.prefs == nullptr) return 0.0f;
  const CVXGarrisonPrefs& g = *facts.prefs;
  const bool front = facts.atWar && IsKingsFrontProvince(*p);
  bool suppress = false;
  float value = OwnWorth(
      *p, g, facts.capital, facts.home, [&kept] { return kept.beachArea; }, suppress);
  // No look-up happens without a passable link.
  if (!kept.passable) return 0.0f;
  bool reserve = false, warTarget = false;
  int largest = 0;
  // The fronts and the war targets are only read: the neighbours' look-ups alone count, in order.
  if (facts.fronts)
    for (uint32_t k = 0; k < kept.neighborCount && !reserve; ++k)
      reserve =
          IsKingsFrontProvince(*CProvince::GetProvince(m_Survey.neighbors[kept.firstNeighbor + k]));
  // Alliances, masters and war plans are asked afresh, since the survey keeps only who holds the
  // land. Holders are walked in link order, so the look-up counts move on as they do in Weigh.
  for (uint32_t k = 0; k < kept.holderCount; ++k) {
    CVXCountry* holder = m_Survey.holders[kept.firstHolder + k];
    if (c.IsAllied(holder->GetCountryID()) ||
        (holder->m_pDiplomacy != nullptr && holder->m_pDiplomacy->m_Master == c.GetCountryID()))
      continue;
    if (m_pKing->IsPreparingWarWith(holder->GetCountryID())) warTarget = true;
    int neighbourValue = 0;
    if (CNeighborInfo* record = NeighborRecord(holder->GetCountryID()))
      neighbourValue = LookUp(*record);
    largest = std::max(largest, neighbourValue);
  }
  const bool zero = kept.BadAttrition() || Lists(g.m_Ignore, p->GetNumber());
  return SetPrio(*p, value, largest, front, reserve, warTarget, suppress, zero);
}

// Adds up unit sizes, not units, and only for units that stand still under this minister. Standing
// armies of 3 and 2 with a moving one of 4 give 5.
int CAIGarrisonMinister::GetNrOfGarrDivs(int province) {
  CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr) return 0;
  int divisions = 0;
  for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (unit != nullptr && !unit->IsMoving() && unit->agent == this) divisions += SizeOf(*unit);
  }
  return divisions;
}

// Two tests must pass: enough border provinces held, then enough divisions in each land area. A
// controlled country, an unknown enemy or the lack of a shared border counts as ready at once.
bool CAIGarrisonMinister::AreWeReadyForWarWith(int enemyId) {
  CVXAI& c = m_Country;
  if (c.IsControlled()) return true;
  CVXCountry* enemy = CVXCountry::Get(enemyId);
  if (enemy == nullptr) return true;
  int border = 0, held = 0;
  for (auto it = c.m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr || !p->IsAdjacentToControlled(*enemy)) continue;
    ++border;
    // One unit is enough to hold a province, whatever its size or owner.
    if (!p->GetUnitList().IsEmpty()) ++held;
  }
  // Also keeps the division below from dividing by zero.
  if (border == 0) return true;
  // With 8 border provinces, 6 held give 0.75 and pass, while 5 give 0.625 and fail.
  if (static_cast<float>(held) / static_cast<float>(border) < 0.75f) return false;
  for (auto it = c.GetLandAreas().Head(); !it.IsNone(); it = it.Next()) {
    CVXLandArea* area = it.Get();
    if (area == nullptr) continue;
    int own = 0;
    for (auto p = area->GetProvinces().Head(); !p.IsNone(); p = p.Next())
      for (auto u = p.Get()->GetUnitList().Head(); !u.IsNone(); u = u.Next())
        if (u.Get() != nullptr && u.Get()->isLandUnit() && u.Get()->GetCountry() == &c)
          own += SizeOf(*u.Get());
    int need = 0;
    for (auto n = area->GetNeighbors().Head(); !n.IsNone(); n = n.Next()) {
      CVXOwnerArea* other = n.Get() != nullptr ? n.Get()->area : nullptr;
      if (other == nullptr || other->GetKind() != CVXOwnerArea::LAND || other->GetOwner() != enemy)
        continue;
      need += m_pKing->CalcDoWDivNeed(other->GetLandArea());
    }
    // The needs of all enemy areas next to this one are summed: needs of 4 and 3 ask for 7
    // divisions, and 6 fail. A surplus in one area does not make up for a lack in another.
    if (own < need) return false;
  }
  return true;
}

// ---- Units ----

bool CAIGarrisonMinister::AssignArmy(CVXLandUnit& army) {
  // An army locked for movement is refused before anything is changed, so its mission and orders
  // stay as they are.
  if (army.IsLockedForMovement()) return false;
  CMission::ClearMission(army);
  army.CancelAllMovement();
  AcceptUnit(army);
  // Tells the caller whether the army really came under this minister, unlike the fleet and air
  // versions, which answer true regardless.
  return army.agent == this;
}

void CAIGarrisonMinister::DetachArmy(CVXLandUnit& army) {
  CMission::ClearMission(army);
  m_Armies.Remove(&army);
}

bool CAIGarrisonMinister::AssignFleet(CVXNavalUnit& fleet) {
  AcceptUnit(fleet);
  return true;
}

void CAIGarrisonMinister::DetachFleet(CVXNavalUnit& fleet) { m_Fleets.Remove(&fleet); }

void CAIGarrisonMinister::DetachAir(CVXAirUnit& air) { m_Air.Remove(&air); }

bool CAIGarrisonMinister::AssignAir(CVXAirUnit& air) {
  AcceptUnit(air);
  return true;
}

CVXLandUnit* CAIGarrisonMinister::GetClosestArmy(int province, CVXUnitList* exclude) {
  CVXAI& c = m_Country;
  CProvince* target = CProvince::GetProvince(province);
  if (target == nullptr || target->GetOwnerArea() == nullptr) return nullptr;
  CAlliedArea* allied = m_pKing->GetAlliedAreaForArea(target->GetOwnerArea()->GetLandArea());
  if (allied == nullptr) return nullptr;
  CVXLandUnit* best = nullptr;
  float bestScore = 0.0f;
  for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next()) {
    auto* army = dynamic_cast<CVXLandUnit*>(it.Get());
    if (army == nullptr || army->IsGarrison() || army->InCombat() || army->isRetreating) continue;
    if (exclude != nullptr && exclude->Contains(army)) continue;
    CProvince* at = army->GetProvince();
    if (at == nullptr || allied == nullptr || !allied->IsPart(at->GetOwnerArea())) continue;
    float score =
        CVXCountry::GetDistance(at->GetNumber(), province) + target->_GarrisonPrio / 10.0f;
    // The lowest score wins. Other terms being equal, a fast army at distance 25 scores 5 and
    // beats a slow one at distance 10; a headquarters gains 25 in the same way, and an army of
    // foreign origin loses 15.
    if (army->IsFast()) score -= 20.0f;
    if (army->IsHQ()) score -= 25.0f;
    score += army->GetAverageStrengthDamage();
    if (army->GetOriginalOwner() != &c) score += 15.0f;
    // The strict comparison keeps the earlier army on a tie.
    if (best == nullptr || score < bestScore) {
      best = army;
      bestScore = score;
    }
  }
  if (best == nullptr) return nullptr;
  CProvince* at = best->GetProvince();
  // No path is needed for an army already there, and one standing in bad attrition may leave by
  // whatever way there is.
  if (at == target || at->IsBadAttritionProv(&c)) return best;
  // Only the best army is tried. If it has no path, or the path crosses attrition provinces, the
  // answer is null.
  CVXSafeLandPath path;
  if (path.Find(best, *at, *target) && !path.HasAttritionProvinces(&c)) return best;
  return nullptr;
}

// Here n counts divisions, not armies. Asked for 5, it takes an army of 3 whole, then splits 2
// divisions off one of 4. If suitable armies run out, the list simply holds fewer than asked.
void CAIGarrisonMinister::RequestForces(int n, int province, CVXUnitList* out) {
  if (out == nullptr) return;
  CVXAI& c = m_Country;
  while (n > 0) {
    // The list being filled doubles as the exclusion list, so no army is picked twice and the loop
    // comes to an end.
    CVXLandUnit* army = GetClosestArmy(province, out);
    if (army == nullptr) return;
    // Only armies that were this country's from the start are split. One of foreign origin goes
    // whole, even if that is more than asked.
    if (n < SizeOf(*army) && army->GetOriginalOwner() == &c) {
      const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
      c.CreateArmy(id, army->GetLocation(), NOID, "");
      auto* split = dynamic_cast<CVXLandUnit*>(c.GetUnit(id));
      if (split == nullptr) return;
      AssignArmy(*split);
      // The divisions are gathered first, because moving them changes the list being walked.
      std::vector<CDivision*> moving;
      for (auto d = army->Head(); !d.IsNone() && static_cast<int>(moving.size()) < n; d = d.Next())
        moving.push_back(d.Get());
      for (CDivision* division : moving) c.AddDivision(split, division);
      out->AddTail(split);
      return;
    }
    out->AddTail(army);
    n -= SizeOf(*army);
    if (n < 1) return;
  }
}

void CAIGarrisonMinister::ReturnUnits(bool keepHomeGuard) {
  CVXAI& c = m_Country;
  if (!keepHomeGuard) {
    GiveUnits(*m_pKing, m_Armies);
  } else {
    // The armies are gathered first, so that handing them to the king cannot disturb the walk of
    // m_Armies. Those at the capital or in a beach province stay behind as the home guard.
    std::vector<CVXLandUnit*> leaving;
    for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next()) {
      auto* army = dynamic_cast<CVXLandUnit*>(it.Get());
      if (army == nullptr) continue;
      const CProvince* at = army->GetProvince();
      if (army->GetLocation() == c.GetActingCapital() || (at != nullptr && at->HasBeach()))
        continue;
      leaving.push_back(army);
    }
    for (CVXLandUnit* army : leaving) m_pKing->AssignArmy(*army);
  }
  // Air units go back to the king whether or not a home guard stays.
  GiveUnits(*m_pKing, m_Air);
}

void CAIGarrisonMinister::CheckForDisband() {
  CVXAI& c = m_Country;
  if (c.AmIAtWar() || !c.m_AllowedDivisions[DIV_INFANTRY]) return;
  std::vector<CVXUnit*> armies;
  for (auto it = m_Armies.Head(); !it.IsNone(); it = it.Next()) armies.push_back(it.Get());
  for (CVXUnit* army : armies) {
    // Disbanding starts below 5 manpower and, within an army, goes on until 30. If the first
    // army's militia lifts it from 4 to 12, the next army is not touched, as 12 is no longer below
    // 5.
    if (c.GetManPower() >= 5.0f) return;
    if (army == nullptr || army->InCombat()) continue;
    CProvince* at = army->GetProvince();
    if (at == nullptr || army->GetOriginalOwner() != &c) continue;
    // The total size is read again for each army, so earlier disbandings count, and the minister's
    // last land division is not given up.
    if (HasKingsFront(at->GetOwnerArea()) || m_Armies.GetTotalLandSize(true) <= 1) continue;
    std::vector<CDivision*> divisions;
    for (auto d = army->Head(); !d.IsNone(); d = d.Next()) divisions.push_back(d.Get());
    for (CDivision* division : divisions) {
      if (c.GetManPower() >= 30.0f) break;
      if (division == nullptr || division->type != DIV_MILITIA) continue;
      // Logged before the kill, while the division's name can still be read.
      LogAI("%s disbands militia division %s.", c.GetName(), division->GetName());
      c.KillDivision(division, nullptr, true);
    }
  }
}

// ---- The king's fronts ----

bool CAIGarrisonMinister::IsKingsFrontProvince(CProvince& province) {
  // Without fronts (a country at peace) the province itself goes unread.
  if (m_pKing->GetFrontList()->IsEmpty()) return false;
  CVXOwnerArea* owner = province.GetOwnerArea();
  CVXLandArea* area = owner != nullptr ? owner->GetLandArea() : nullptr;
  if (area == nullptr) return false;
  for (auto it = m_pKing->GetFrontList()->Head(); !it.IsNone(); it = it.Next()) {
    CFront* front = it.Get();
    // The land area is compared first, so only fronts in the province's own area are searched for
    // it.
    if (front != nullptr && front->GetLandArea() == area &&
        front->ContainsProvince(province.GetNumber()))
      return true;
  }
  return false;
}

// Unlike IsKingsFrontProvince, this asks about the whole land area and passes over empty fronts.
bool CAIGarrisonMinister::HasKingsFront(CVXOwnerArea* area) {
  CVXLandArea* land = area != nullptr ? area->GetLandArea() : nullptr;
  if (land == nullptr) return false;
  for (auto it = m_pKing->GetFrontList()->Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && !it.Get()->IsEmpty() && it.Get()->GetLandArea() == land) return true;
  return false;
}

// Several fronts in the same area add up: armies of 4 and 3 on two of them give 7.
int CAIGarrisonMinister::KingsFrontArmies(CVXLandArea& area) {
  int divisions = 0;
  for (auto it = m_pKing->GetFrontList()->Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->GetLandArea() == &area)
      divisions += it.Get()->ArmyList.GetTotalSize();
  return divisions;
}
