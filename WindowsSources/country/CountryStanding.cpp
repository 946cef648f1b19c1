// How a country stands against others: its expeditionary forces abroad, the chance of a coup
// against another country and the summed military score of it and its friends.
#include <algorithm>

#include "ai/Preferences.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryEnemies.h"
#include "military/Unit.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "session/Difficulty.h"

namespace {

float OwnScores(const CVXCountry& c) { return c.m_LandScore + c.m_NavalScore + c.m_AirScore; }

// The scores of every member of an alliance other than skip.
float AllianceScores(const CVXAlliance* alliance, int skip) {
  if (alliance == nullptr) return 0.0f;
  float sum = 0.0f;
  for (auto it = alliance->Participants().Head(); !it.IsNone(); it = it.Next()) {
    const int id = *it;
    if (id == skip) continue;
    const CVXCountry* member = CVXCountry::Get(id);
    if (member != nullptr) sum += OwnScores(*member);
  }
  return sum;
}

}  // namespace

void CVXCountry::CalcOurExpForces(CList<CVXUnit*>& list) const {
  list.RemoveAll();
  const int self = GetCountryID();
  // Most countries have no unit anywhere that names them its original owner.
  if (COriginalOwner::UnitsNaming(self) == 0) return;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    if (id == self || IsEnemy(id)) continue;
    CVXCountry* other = Get(id);
    if (other == nullptr) continue;
    for (auto it = other->m_Units.Head(); !it.IsNone(); it = it.Next()) {
      // Every unit of the world is visited: the next node is fetched while this unit is read.
      if (const auto next = it.Next(); !next.IsNone()) __builtin_prefetch(next.GetNode());
      CVXUnit* unit = it.Get();
      // The owner first: most units are their own country's, and the kind is a virtual call.
      if (unit != nullptr && static_cast<int>(unit->originalOwner) == self && unit->isLandUnit())
        list.AddTail(unit);
    }
  }
}

int CVXCountry::GetCoupChance(CVXCountryID targetId) const {
  const CVXCountry* target = Get(targetId);
  if (target == nullptr) return 0;
  float c = 0.75f * target->m_Dissent - m_Belligerence - m_Dissent;
  c += (CDifficulty::GetDiffMod(GetCountryID(), DIFF_DIPLOMACY) -
        CDifficulty::GetDiffMod(targetId, DIFF_DIPLOMACY)) *
       0.33f * 100.0f;
  // Integer division drops the fraction toward zero.
  c += static_cast<float>(std::clamp((m_TotalIC - target->m_TotalIC) / 25, -50, 10));
  if (target->AmIAtWar()) c -= 50.0f;
  if (target->m_pAlliance != nullptr) {
    c -= 33.0f;
    if (target->m_pAlliance->GetLeader() == targetId) c -= 66.0f;
  }
  c += (GetMinisterModifier(DIPLO_COUP, targetId) - 1.0f) * 100.0f;
  if (targetId >= 0 && targetId < COUNTRY_COUNT && gCountryControl[targetId] == CONTROL_COMPUTER) {
    if (target->m_pPreferences != nullptr)
      c -= 9.0f * static_cast<float>(target->m_pPreferences->GetResistVal(GetCountryID()));
  }
  if (!(c >= 0.0f)) return 0;  // a NaN from a broken factor counts as no chance
  if (c > 100.0f) return 100;
  return static_cast<int>(c);
}

float CVXCountry::CalcAlliedMilitaryScore(bool leaveOutGuarantors, const CVXCountry* enemy) const {
  if (enemy == nullptr) return AlliedMilitaryScore(*this, leaveOutGuarantors, nullptr, {});
  return AlliedMilitaryScore(*this, leaveOutGuarantors, enemy, EnemiesOf(*enemy));
}

float OwnAndAllianceScore(const CVXCountry& country) {
  return OwnScores(country) + AllianceScores(country.m_pAlliance, country.GetCountryID());
}

float AlliedMilitaryScore(const CVXCountry& country, bool leaveOutGuarantors,
                          const CVXCountry* enemy,
                          const std::bitset<COUNTRY_COUNT>& enemiesOfEnemy) {
  static const std::bitset<COUNTRY_COUNT> kNone;
  const float ownAndAlliance = OwnAndAllianceScore(country);
  return AlliedMilitaryScoreFrom(
      ownAndAlliance, country,
      leaveOutGuarantors ? kNone : CVXDiplomacy::GuarantorsOf(country.GetCountryID()), enemy,
      enemiesOfEnemy);
}

float AlliedMilitaryScoreFrom(float ownAndAlliance, const CVXCountry& country,
                              const std::bitset<COUNTRY_COUNT>& guarantors, const CVXCountry* enemy,
                              const std::bitset<COUNTRY_COUNT>& enemiesOfEnemy) {
  const int self = country.GetCountryID();
  float score = ownAndAlliance;
  // Only the guarantors and the enemy's enemies can add anything: the others are skipped
  // unread, and the rest are added in the order of their ids. The rebels are never counted;
  // every enemy's set holds them.
  std::bitset<COUNTRY_COUNT> candidates = guarantors;
  if (enemy != nullptr) candidates |= enemiesOfEnemy;
  candidates.reset(REBEL_COUNTRY);
  ForEachId(candidates, [&](int id) {
    const CVXCountry* other = CVXCountry::Get(id);
    if (other == nullptr || id == self || country.IsAllied(id)) return;
    if (guarantors.test(static_cast<size_t>(id))) {
      score += OwnScores(*other) + AllianceScores(other->m_pAlliance, id);
      return;
    }
    if (enemy != nullptr && enemy->IsEnemy(id)) score += OwnScores(*other);
  });
  return score;
}
