// The world's bookkeeping on the clock's broadcast events: convoys, air samples, weather and
// battle events every hour; treaties and trade deliveries every day; leaders, teams and mutual
// relations when a game starts; the flag events of the historical events.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "WindowsCompat/HeapPages.h"
#include "ai/AirAiPlotMap.h"
#include "combat/Combat.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "history/Flags.h"
#include "map/Province.h"
#include "map/Weather.h"
#include "politics/Convoy.h"
#include "politics/Diplomacy.h"
#include "politics/Treaty.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

namespace {

bool Exists(int country) { return CVXCountry::Get(country) != nullptr; }

void WeatherUpdate(int seed) {
  CWeather::Update(seed);
  // The colour mode that shows the weather.
  WORLD_SHOW(RecolourMap, 2);
}

CVXDipRelation* Relation(int country, int toward) {
  CVXCountry* owner = CVXCountry::Get(country);
  return owner && owner->m_pDiplomacy ? owner->m_pDiplomacy->GetRelation(toward) : nullptr;
}

// A trade agreement or a non-aggression pact between the two, as the country sees the other.
template <class Flag>
void SetRelationFlag(int country, int toward, Flag CVXDipRelation::*flag, bool on) {
  if (CVXDipRelation* relation = Relation(country, toward)) relation->*flag = on;
}

// The records the last validation left with a trade or pact flag on, between countries that
// exist: while every id holds the same country and diplomacy, only these and the records whose
// flag the treaties' log saw turned on since can have one on.
struct SFlaggedRecords {
  bool valid = false;
  SDiplomacyTable table;
  std::vector<std::pair<int, int>> records;
};
SFlaggedRecords gFlagged;

bool FlaggedRecordsHold() {
  const SFlaggedRecords& kept = gFlagged;
  return kept.valid && !CTreatyFlagLog::Lost() && kept.table.Holds();
}

void KeepFlaggedRecordsTable() {
  SFlaggedRecords& kept = gFlagged;
  kept.table.Take();
  kept.valid = true;
  CTreatyFlagLog::Clear();
}

// Visits (country, relation) of the record the flag is in, for each id of the table whose
// diplomacy holds it: a flag of no diplomacy of the table is none of the world's records.
template <class Visit>
void VisitRecordOf(const SDiplomacyTable& table, uintptr_t flag, Visit&& visit) {
  for (int c = 0; c < COUNTRY_COUNT; ++c) {
    const CVXDiplomacy* diplomacy = table.diplomacies[c];
    if (diplomacy == nullptr) continue;
    const uintptr_t first = reinterpret_cast<uintptr_t>(&diplomacy->m_Relations[0]);
    if (flag >= first && flag - first < sizeof diplomacy->m_Relations)
      visit(c, static_cast<int>((flag - first) / sizeof(CVXDipRelation)));
  }
}

template <class Data>
const Data* BlockOf(CVXEvent* event) {
  if (event->pData == nullptr || event->GetDataSize() < static_cast<int>(sizeof(Data)))
    return nullptr;
  return reinterpret_cast<const Data*>(event->pData);
}

}  // namespace

int CVXGlobal::Update(CVXEvent* event) {
  switch (event->GetType()) {
    case _CVXEVT_TIMER_HOUR_: {
      UpdateConvoys();
      CAirAiPlotMap::HourlyUpdate();
      CVXCountry::PrepareSeaRoutes();
      const int hour = gpTimer ? gpTimer->GetDate().hour : 0;
      if (hour % 6 == 0) {
        const CVXTimeData* time = BlockOf<CVXTimeData>(event);
        WeatherUpdate(time ? time->seed : 0);
      }
      // Only the provinces with a battle, in the map's order: few have one, and reading every
      // province of the map for it each hour brings the whole map into the cache.
      for (int province = CProvince::NextSlotWithCombat(0);
           province >= 0 && province < PROVINCE_SLOTS;
           province = CProvince::NextSlotWithCombat(province + 1))
        CVXCombat::UpdateCombatEvents(province);
      break;
    }
    case _CVXEVT_TIMER_DAY_:
      // The five flow accounts trade and the puppets' hand-over book into, cleared each day.
      for (int id = 0; id < COUNTRY_COUNT; ++id) {
        CVXCountry* country = CVXCountry::Get(id);
        if (country == nullptr) continue;
        for (int account :
             {ACC_TRADE_OUT, ACC_TRADE_IN, ACC_GIVEN_AWAY, ACC_FROM_PUPPETS, ACC_TO_MASTER})
          for (int r = 0; r < RESOURCE_COUNT; ++r) country->Account(account, r) = 0.0f;
      }
      ValidateTreaties();
      UpdateTradeAgreements();
      // Only the slots whose list was handed out can hold a project: the others stay untouched.
      CProvince::ClearProductionLines(PROVINCE_SLOTS);
      // What the world grew into during the day joins the rest on large pages.
      Kestrel::KeepHeapOnLargePages();
      break;
    case _CVXEVT_GAME_STARTED_: {
      ValidateTreaties();
      GiveOutLeaders();
      GiveOutTechTeams();
      // A saved game holds what the steps below made of the relations and the weather: taken
      // again on a load, they would make it go on otherwise than the game that was saved.
      if (CVXGame::IsLoadedFromSave()) break;
      // Each relation takes the value the other country holds of it.
      for (int i = 0; i < COUNTRY_COUNT - 1; ++i) {
        if (!Exists(i)) continue;
        for (int j = 0; j < COUNTRY_COUNT - 1; ++j) {
          if (!Exists(j)) continue;
          const CVXDipRelation* back = Relation(j, i);
          const float value = back ? back->GetValue() : 0.0f;
          if (CVXDipRelation* relation = Relation(i, j)) relation->SetValue(value);
        }
      }
      const CDate date = gpTimer ? gpTimer->GetDate() : m_StartDate;
      const int hours = date.year * 8640 + date.month * 720 + date.day * 24 + date.hour;
      WeatherUpdate(hours + m_Leaders.GetSize() + m_Treaties.GetSize());
      break;
    }
    case _CVXEVT_SET_FLAG_:
    case _CVXEVT_INC_FLAG_: {
      const CVXFlagEventData* flag = BlockOf<CVXFlagEventData>(event);
      if (flag == nullptr) break;
      char name[sizeof flag->name + 1] = {};
      std::memcpy(name, flag->name, sizeof flag->name);
      if (m_pFlags == nullptr) break;
      if (event->GetType() == _CVXEVT_INC_FLAG_)
        m_pFlags->IncFlag(name, flag->value);
      else
        m_pFlags->SetFlag(name, flag->value);
      break;
    }
    default: break;
  }
  // A treaty that ends removes itself and runs the validation, which may remove others: the lock
  // keeps every node of the walk in place until it is done.
  const bool locked = m_Treaties.IsLocked();
  m_Treaties.Lock();
  const int result = m_Treaties.Update(event);
  if (!locked) m_Treaties.Unlock();
  if (result == 0) m_Alliances.Update(event);
  return result;
}

void CVXGlobal::ValidateTreaties() {
  // The trade and pact flags of every pair of countries are worked out from the treaties first
  // and written once at the end, so a pact that holds on does not read as changed.
  std::bitset<COUNTRY_COUNT> trade[COUNTRY_COUNT];
  std::bitset<COUNTRY_COUNT> pact[COUNTRY_COUNT];
  // The pairs the treaties hold, each a trade agreement or a pact, to be written on.
  struct SHeld {
    int first;
    int second;
    bool isTrade;
  };
  // Kept from one day to the next with its room: nothing in the walk runs the validation again.
  static std::vector<SHeld> held;
  held.clear();
  held.reserve(static_cast<size_t>(m_Treaties.GetSize()));
  // The treaties a country takes part in (not owned by it), in the walk's order: a country's list
  // is made anew at the end only where it differs, and most stay the same from day to day.
  static std::vector<CVXObj*> parts[COUNTRY_COUNT];
  for (std::vector<CVXObj*>& part : parts) part.clear();
  for (auto it = m_Treaties.Head(); !it.IsNone();) {
    auto next = it.Next();
    if (it.IsRemoved()) {
      it = next;
      continue;
    }
    CVXObj* treaty = it.Get();
    STreatyTerms terms;
    const bool known = TreatyTerms(treaty, &terms);
    const bool valid = known && terms.first >= 0 && terms.first < COUNTRY_COUNT &&
                       terms.second >= 0 && terms.second < COUNTRY_COUNT && Exists(terms.first) &&
                       Exists(terms.second);
    if (!valid) {
      m_Treaties.Delete(treaty);
    } else if (terms.kind == 0) {
      trade[terms.first].set(static_cast<size_t>(terms.second));
      trade[terms.second].set(static_cast<size_t>(terms.first));
      held.push_back({terms.first, terms.second, true});
      for (int side : {terms.first, terms.second}) {
        std::vector<CVXObj*>& part = parts[side];
        if (std::find(part.begin(), part.end(), treaty) == part.end()) part.push_back(treaty);
      }
    } else if (terms.kind == 1) {
      pact[terms.first].set(static_cast<size_t>(terms.second));
      pact[terms.second].set(static_cast<size_t>(terms.first));
      held.push_back({terms.first, terms.second, false});
    } else if (terms.kind == 2) {
      const CVXDipRelation* relation = Relation(terms.first, terms.second);
      if (relation && relation->m_bAtWar) m_Treaties.Delete(treaty);
    }
    it = next;
  }
  // Compared by address alone: a treaty deleted in the walk is in no new list.
  for (int c = 0; c < COUNTRY_COUNT; ++c) {
    CVXCountry* country = CVXCountry::Get(c);
    if (country == nullptr) continue;
    CList<CVXObj*>& list = country->m_Treaties;
    const std::vector<CVXObj*>& part = parts[c];
    bool same = list.GetSize() == static_cast<int>(part.size());
    auto it = list.Head();
    for (size_t i = 0; same && i < part.size(); ++i, it = it.Next())
      same = !it.IsRemoved() && it.Get() == part[i];
    if (same) continue;
    list.RemoveAll();
    for (CVXObj* treaty : part) list.AddTail(treaty);
  }
  // Between countries that exist: the others' records are left as they are. Writing flags makes
  // and deletes no country, so which exist is read once. A flag changes only where it is on
  // without a treaty (most records hold neither), or where a treaty holds it and it is off.
  const auto clear = [&](int c, size_t d, CVXDipRelation& relation) {
    if (relation.m_bTrade && !trade[c][d]) relation.m_bTrade = false;
    if (relation.m_bNonAggression && !pact[c][d]) relation.m_bNonAggression = false;
  };
  if (FlaggedRecordsHold()) {
    // The same countries as then: each of these exists.
    const SDiplomacyTable& table = gFlagged.table;
    for (const auto& [c, d] : gFlagged.records)
      clear(c, static_cast<size_t>(d), table.diplomacies[c]->m_Relations[d]);
    // Turned on since, toward a country that exists as the whole pass reads them.
    for (int i = 0; i < CTreatyFlagLog::Count(); ++i)
      VisitRecordOf(table, CTreatyFlagLog::Flag(i), [&](int c, int d) {
        if (table.countries[d] != nullptr)
          clear(c, static_cast<size_t>(d), table.diplomacies[c]->m_Relations[d]);
      });
  } else {
    std::bitset<COUNTRY_COUNT> exists;
    for (int d = 0; d < COUNTRY_COUNT; ++d)
      if (Exists(d)) exists.set(static_cast<size_t>(d));
    for (int c = 0; c < COUNTRY_COUNT; ++c) {
      CVXCountry* country = CVXCountry::Get(c);
      if (country == nullptr || country->m_pDiplomacy == nullptr) continue;
      CVXDipRelation* relations = country->m_pDiplomacy->m_Relations;
      for (size_t d = 0; d < COUNTRY_COUNT; ++d) {
        CVXDipRelation& relation = relations[d];
        if ((!relation.m_bTrade && !relation.m_bNonAggression) || !exists[d]) continue;
        clear(c, d, relation);
      }
    }
  }
  gFlagged.records.clear();
  for (const auto& [first, second, isTrade] : held)
    for (const auto& [c, d] : {std::pair{first, second}, std::pair{second, first}}) {
      CVXCountry* country = CVXCountry::Get(c);
      if (country == nullptr || country->m_pDiplomacy == nullptr) continue;
      CVXDipRelation& relation = country->m_pDiplomacy->m_Relations[d];
      if (isTrade)
        relation.m_bTrade = true;
      else
        relation.m_bNonAggression = true;
      gFlagged.records.emplace_back(c, d);
    }
  KeepFlaggedRecordsTable();
}

bool DeliverTradeAgreement(int a, int b, const float amounts[6], float efficiency) {
  CVXCountry* first = CVXCountry::Get(a);
  CVXCountry* second = CVXCountry::Get(b);
  // The whole amount is checked and the whole amount moves: checking a truncated amount and
  // then moving the untruncated one would let a country give what it does not have. A country
  // that does not exist has nothing to give.
  for (int r = 0; r < 6; ++r) {
    const CVXCountry* giver = amounts[r] < 0 ? first : second;
    const float stock = giver ? giver->GetResource(r) : 0.0f;
    if (amounts[r] != 0 && stock < std::fabs(amounts[r])) return false;
  }
  for (int r = 0; r < 6; ++r) {
    const float amount = std::fabs(amounts[r]);
    if (amount == 0) continue;
    CVXCountry* giver = amounts[r] < 0 ? first : second;
    CVXCountry* taker = amounts[r] < 0 ? second : first;
    const float received = amount * efficiency;
    giver->AddResource(r, -amount);
    giver->Account(ACC_TRADE_OUT, r) += amount;
    // The first country's volume counts whole units; the second's the amount as it stands.
    giver->Account(ACC_GIVEN_AWAY, r) += amounts[r] < 0 ? std::trunc(amount) : amount;
    if (taker) {
      taker->AddResource(r, received);
      taker->Account(ACC_TRADE_IN, r) += received;
    }
  }
  return true;
}

void CVXGlobal::UpdateTradeAgreements() {
  for (auto it = m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    STreatyTerms terms;
    if (it.IsRemoved() || !TreatyTerms(it.Get(), &terms) || terms.kind != 0) continue;
    const int a = terms.first;
    const int b = terms.second;
    if (a < 0 || a >= COUNTRY_COUNT || b < 0 || b >= COUNTRY_COUNT || !Exists(a) || !Exists(b))
      continue;
    SetRelationFlag(a, b, &CVXDipRelation::m_bTrade, true);
    SetRelationFlag(b, a, &CVXDipRelation::m_bTrade, true);
    const float efficiency =
        (CVXCountry::Get(a)->GetTradeEfficiency(b) + CVXCountry::Get(b)->GetTradeEfficiency(a)) /
        2.0f;
    const bool delivered = DeliverTradeAgreement(a, b, terms.amounts, efficiency);
    if (auto* treaty = dynamic_cast<CVXTreaty*>(it.Get())) {
      treaty->m_bActive = delivered;
      treaty->m_Efficiency = efficiency;
    }
  }
}

void CVXGlobal::UpdateConvoys() { UpdateConvoyLists(); }
