#pragma once
// A country's enemies as one set: loops over every other country of the war and standing
// figures visit only these instead of asking IsEnemy of each id.
#include <bitset>

#include "session/Global.h"

class CVXCountry;

// The ids for which country.IsEnemy(id) holds, read in one pass over its relation records.
std::bitset<COUNTRY_COUNT> EnemiesOf(const CVXCountry& country);

// CVXCountry::CalcAlliedMilitaryScore with EnemiesOf(*enemy) already read (ignored when enemy is
// null): a war evaluation needs that set twice.
float AlliedMilitaryScore(const CVXCountry& country, bool leaveOutGuarantors,
                          const CVXCountry* enemy,
                          const std::bitset<COUNTRY_COUNT>& enemiesOfEnemy);
