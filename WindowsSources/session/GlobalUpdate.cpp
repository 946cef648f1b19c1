// The world's bookkeeping on the clock's broadcast events: convoys, air samples, weather and
// battle events every hour; treaties and trade deliveries every day; leaders, teams and mutual
// relations when a game starts; the flag events of the historical events.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "history/Flags.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/SessionLinks.h"
#include "session/timer.h"

namespace {

bool Exists(int country) {
  return gSessionLinks.CountryExists && gSessionLinks.CountryExists(country);
}

void WeatherUpdate(int seed) {
  if (gSessionLinks.UpdateWeather)
    gSessionLinks.UpdateWeather(seed);
  else
    ReportNotBuilt("CWeather::Update");
  if (gSessionLinks.RecolourMap) gSessionLinks.RecolourMap();
}

template <class Data>
const Data* BlockOf(CVXEvent* event) {
  if (event->pData == nullptr || event->GetDataSize() < static_cast<int>(sizeof(Data)))
    return nullptr;
  return reinterpret_cast<const Data*>(event->pData);
}

}  // namespace

int CVXGlobal::Update(CVXEvent* event) {
  const CSessionLinks& links = gSessionLinks;
  switch (event->GetType()) {
    case _CVXEVT_TIMER_HOUR_: {
      UpdateConvoys();
      if (links.UpdateAirPlots) links.UpdateAirPlots();
      const int hour = gpTimer ? gpTimer->GetDate().hour : 0;
      if (hour % 6 == 0) {
        const CVXTimeData* time = BlockOf<CVXTimeData>(event);
        WeatherUpdate(time ? time->seed : 0);
      }
      if (links.UpdateCombatEvents)
        for (int province = 0; province < PROVINCE_SLOTS; ++province)
          links.UpdateCombatEvents(province);
      break;
    }
    case _CVXEVT_TIMER_DAY_:
      if (links.ResetDailyFlows)
        for (int country = 0; country < COUNTRY_COUNT; ++country)
          if (Exists(country)) links.ResetDailyFlows(country);
      ValidateTreaties();
      UpdateTradeAgreements();
      if (links.ClearDevelopments)
        for (int province = 0; province < PROVINCE_SLOTS; ++province)
          links.ClearDevelopments(province);
      break;
    case _CVXEVT_GAME_STARTED_: {
      ValidateTreaties();
      GiveOutLeaders();
      GiveOutTechTeams();
      if (links.RelationValue && links.SetRelationValue) {
        for (int i = 0; i < COUNTRY_COUNT - 1; ++i) {
          if (!Exists(i)) continue;
          for (int j = 0; j < COUNTRY_COUNT - 1; ++j)
            if (Exists(j)) links.SetRelationValue(i, j, links.RelationValue(j, i));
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
  const CSessionLinks& links = gSessionLinks;
  if (links.TreatyTerms == nullptr) {
    if (!m_Treaties.IsEmpty()) ReportNotBuilt("CVXTreaty terms");
    return;
  }
  for (int c = 0; c < COUNTRY_COUNT; ++c) {
    if (!Exists(c)) continue;
    if (links.ClearTradeTreaties) links.ClearTradeTreaties(c);
    if (links.SetRelationFlag == nullptr) continue;
    for (int d = 0; d < COUNTRY_COUNT; ++d) {
      if (!Exists(d)) continue;
      for (int flag : {RELATION_TRADE, RELATION_NON_AGGRESSION}) {
        links.SetRelationFlag(c, d, flag, false);
        links.SetRelationFlag(d, c, flag, false);
      }
    }
  }
  for (auto it = m_Treaties.Head(); !it.IsNone();) {
    auto next = it.Next();
    if (it.IsRemoved()) {
      it = next;
      continue;
    }
    CVXObj* treaty = it.Get();
    STreatyTerms terms;
    const bool known = links.TreatyTerms(treaty, &terms);
    const bool valid = known && terms.first >= 0 && terms.first < COUNTRY_COUNT &&
                       terms.second >= 0 && terms.second < COUNTRY_COUNT && Exists(terms.first) &&
                       Exists(terms.second);
    if (!valid) {
      m_Treaties.Delete(treaty);
    } else if (terms.kind == 0) {
      if (links.SetRelationFlag) {
        links.SetRelationFlag(terms.first, terms.second, RELATION_TRADE, true);
        links.SetRelationFlag(terms.second, terms.first, RELATION_TRADE, true);
      }
      if (links.AddTradeTreaty) {
        links.AddTradeTreaty(terms.first, treaty);
        links.AddTradeTreaty(terms.second, treaty);
      }
    } else if (terms.kind == 1) {
      if (links.SetRelationFlag) {
        links.SetRelationFlag(terms.first, terms.second, RELATION_NON_AGGRESSION, true);
        links.SetRelationFlag(terms.second, terms.first, RELATION_NON_AGGRESSION, true);
      }
    } else if (terms.kind == 2) {
      if (links.AtWar && links.AtWar(terms.first, terms.second)) m_Treaties.Delete(treaty);
    }
    it = next;
  }
}

bool DeliverTradeAgreement(int a, int b, const float amounts[6], float efficiency) {
  const CSessionLinks& links = gSessionLinks;
  if (links.GetResource == nullptr || links.AddResource == nullptr) {
    ReportNotBuilt("CVXCountry resources");
    return false;
  }
  // The whole amount is checked and the whole amount moves: checking a truncated amount and
  // then moving the untruncated one would let a country give what it does not have.
  for (int r = 0; r < 6; ++r) {
    const int giver = amounts[r] < 0 ? a : b;
    if (amounts[r] != 0 && links.GetResource(giver, r) < std::fabs(amounts[r])) return false;
  }
  for (int r = 0; r < 6; ++r) {
    const float amount = std::fabs(amounts[r]);
    if (amount == 0) continue;
    const int giver = amounts[r] < 0 ? a : b;
    const int taker = amounts[r] < 0 ? b : a;
    const float received = amount * efficiency;
    links.AddResource(giver, r, -amount);
    links.AddResource(taker, r, received);
    if (links.AddTradeFlow) {
      links.AddTradeFlow(giver, r, TRADE_OUT, amount);
      links.AddTradeFlow(taker, r, TRADE_IN, received);
      // The first country's volume counts whole units; the second's the amount as it stands.
      links.AddTradeFlow(giver, r, TRADE_VOLUME, amounts[r] < 0 ? std::trunc(amount) : amount);
    }
  }
  return true;
}

void CVXGlobal::UpdateTradeAgreements() {
  const CSessionLinks& links = gSessionLinks;
  if (links.TreatyTerms == nullptr) return;
  for (auto it = m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    STreatyTerms terms;
    if (it.IsRemoved() || !links.TreatyTerms(it.Get(), &terms) || terms.kind != 0) continue;
    const int a = terms.first;
    const int b = terms.second;
    if (a < 0 || a >= COUNTRY_COUNT || b < 0 || b >= COUNTRY_COUNT || !Exists(a) || !Exists(b))
      continue;
    if (links.SetRelationFlag) {
      links.SetRelationFlag(a, b, RELATION_TRADE, true);
      links.SetRelationFlag(b, a, RELATION_TRADE, true);
    }
    float efficiency = 1.0f;
    if (links.TradeEfficiency)
      efficiency = (links.TradeEfficiency(a, b) + links.TradeEfficiency(b, a)) / 2.0f;
    const bool delivered = DeliverTradeAgreement(a, b, terms.amounts, efficiency);
    if (links.SetTreatyDelivered) links.SetTreatyDelivered(it.Get(), delivered, efficiency);
  }
}

void CVXGlobal::UpdateConvoys() {
  if (gSessionLinks.UpdateConvoys)
    gSessionLinks.UpdateConvoys();
  else
    ReportNotBuilt("convoy lists of provinces and owner areas");
}
