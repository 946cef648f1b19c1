#pragma once
// A country's enemies as one set: loops over every other country of the war and standing
// figures visit only these instead of asking IsEnemy of each id.
#include <bitset>

#include "session/Global.h"

class CVXCountry;

// The ids for which country.IsEnemy(id) holds, read in one pass over its relation records.
std::bitset<COUNTRY_COUNT> EnemiesOf(const CVXCountry& country);

// Calls f(id) for every id of the set, lowest first.
template <class F>
void ForEachId(const std::bitset<COUNTRY_COUNT>& set, F f) {
  for (size_t id = set._Find_first(); id < set.size(); id = set._Find_next(id))
    f(static_cast<int>(id));
}

// CVXCountry::CalcAlliedMilitaryScore with EnemiesOf(*enemy) already read (ignored when enemy is
// null): a war evaluation needs that set twice.
float AlliedMilitaryScore(const CVXCountry& country, bool leaveOutGuarantors,
                          const CVXCountry* enemy,
                          const std::bitset<COUNTRY_COUNT>& enemiesOfEnemy);
// The scores of the country and of the other members of its alliance, the first part of that
// sum: the same for every war the country weighs in a round.
float OwnAndAllianceScore(const CVXCountry& country);
// AlliedMilitaryScore from that part and the country's guarantors already read (an empty set
// leaves them out).
float AlliedMilitaryScoreFrom(float ownAndAlliance, const CVXCountry& country,
                              const std::bitset<COUNTRY_COUNT>& guarantors, const CVXCountry* enemy,
                              const std::bitset<COUNTRY_COUNT>& enemiesOfEnemy);
