// The country's relations set-up, trade goodwill, belligerence and its lists of enemies and allies.
#include "country/Country.h"
#include "politics/Diplomacy.h"

void CVXCountry::CalcEnemies() {
  m_Enemies.RemoveAll();
  for (int other = 0; other < COUNTRY_COUNT; ++other)
    if (IsEnemy(other)) m_Enemies.AddTail(other);
}

void CVXCountry::CalcAllies() {
  m_Allies.RemoveAll();
  if (m_pDiplomacy == nullptr) return;
  for (int other = 1; other < COUNTRY_COUNT; ++other)
    if (m_pDiplomacy->AreWeAllied(other)) m_Allies.AddTail(other);
}
