// The country's first relation values, trade goodwill, belligerence for a war, and its lists of
// allies, friends and enemies.
#include <algorithm>
#include <cmath>

#include "country/Country.h"
#include "politics/Diplomacy.h"
#include "politics/Treaty.h"
#include "session/Global.h"

namespace {

bool IsDemocraticIdeology(int ideology) { return ideology >= 3 && ideology <= 6; }

// The first relation value of a country of ideology a toward one of ideology b; 0 for an empty
// cell of the table.
int FirstRelation(int a, int b) {
  // Columns: 0, 1, 2, democratic, 7, 8, 9.
  static constexpr int kTable[7][7] = {
      {0, 0, 0, -150, -150, -150, -150},      // 0 national socialist
      {0, 0, 0, -100, -100, -100, -100},      // 1 fascist
      {0, 0, 0, -50, -50, -50, -50},          // 2 paternal autocrat
      {-150, -100, -50, 0, -25, -100, -150},  // 3-6 democratic
      {-50, -50, -50, -25, 0, 0, 0},          // 7 left-wing radical
      {-100, -100, -100, -50, 0, 0, 0},       // 8 leninist
      {-150, -150, -150, -100, 0, 0, 0},      // 9 stalinist
  };
  auto index = [](int ideology) {
    if (ideology <= 2) return ideology;
    if (ideology <= 6) return 3;
    return ideology - 3;
  };
  if (a < 0 || a > 9 || b < 0 || b > 9) return 0;
  return kTable[index(a)][index(b)];
}

}  // namespace

void CVXCountry::InitRelations() {
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CVXCountry* other = Get(id)) InitRelationWith(other);
}

void CVXCountry::InitRelationWith(CVXCountry* other) {
  if (other == nullptr || m_pDiplomacy == nullptr || other->m_pDiplomacy == nullptr) return;
  CVXDipRelation* relation = m_pDiplomacy->GetRelation(other->GetCountryID());
  if (relation == nullptr || relation->GetValue() != 0.0f) return;
  const int a = GetGovernmentType();
  const int b = other->GetGovernmentType();
  int value = relation->m_bAtWar ? -200 : 0;
  if (const int cell = FirstRelation(a, b); cell != 0) value = cell;
  if (a == b && a >= 0) value = 25;
  if (value == 0) return;
  relation->SetValue(static_cast<float>(value));
  if (CVXDipRelation* back = other->m_pDiplomacy->GetRelation(GetCountryID()))
    back->SetValue(static_cast<float>(value));
}

void CVXCountry::MakeJealousNeighbours() {
  if (m_pDiplomacy == nullptr) return;
  const int self = GetCountryID();
  const bool democratic = IsDemocraticIdeology(GetGovernmentType());
  // The goodwill of each partner's treaties, summed in the order of the country's treaties in
  // one walk over them (the relations changed below leave the treaties as they are).
  float goodwills[COUNTRY_COUNT] = {};
  for (auto it = m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    STreatyTerms terms;
    if (!TreatyTerms(it.Get(), &terms)) continue;
    const int partner = terms.first == self    ? terms.second
                        : terms.second == self ? terms.first
                                               : -1;
    if (partner < 0 || partner >= COUNTRY_COUNT) continue;
    float traded = 0.0f;
    for (float amount : terms.amounts) traded += std::fabs(std::trunc(amount));
    float goodwill = traded / 20.0f;
    if (goodwill > 0.1f) goodwill = 0.1f;
    goodwills[partner] += goodwill;
  }
  // What InternalModifyRelation does for every country, with the records at hand: the other
  // country's record of this one takes the value, and a record without trade keeps its own.
  // The other countries' diplomacies from the table of now: the walk reads no other country
  // but for its ideology where there is goodwill.
  const SDiplomacyTable& table = SDiplomacyTable::Now();
  CVXDipRelation* relations = m_pDiplomacy->m_Relations;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* other = table.countries[id];
    if (other == nullptr) continue;
    CVXDipRelation& relation = relations[id];
    // The value as GetValue reads it, clamped without a branch: a NaN or a -0 comes through
    // the same.
    const float read = std::min(std::max(relation.m_Value, -200.0f), 200.0f);
    // Without trade nothing is added: the value read clamped, plus 0 (as the sum would be), is
    // in range already and needs no clamp again.
    float value = read + 0.0f;
    if (relation.m_bTrade) {
      float sum = goodwills[id];
      // The partner's ideology is asked only where there is goodwill to hold back.
      if (sum > 0.0f) {
        const float threshold =
            democratic && IsDemocraticIdeology(other->GetGovernmentType()) ? 200.0f : 50.0f;
        if (read > threshold) sum = 0.0f;
      }
      // Clamped once: a clamped value stays as it is when clamped again.
      value = CVXDipRelation::Clamp200(read + sum);
    }
    relation.m_Value = value;
    if (CVXDiplomacy* back = table.diplomacies[id]) back->m_Relations[self].m_Value = value;
  }
}

void CVXCountry::AddBelligerenceForAgainst(CVXCountry* target) {
  if (target == nullptr) return;
  const int other = target->GetCountryID();
  float amount = IsGreatPower(other) ? 25.0f : 10.0f;
  if (HasCivilWar(other)) amount = 0.0f;
  if (IsDemocraticIdeology(GetGovernmentType())) {
    amount -= target->m_Belligerence;
    if (amount < 0.0f) amount = 0.0f;
  }
  const int self = GetCountryID();
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    STreatyTerms terms;
    if (!TreatyTerms(it.Get(), &terms) || terms.kind != 2) continue;
    if ((terms.first == self && terms.second == other) ||
        (terms.first == other && terms.second == self)) {
      amount += 10.0f;
      break;
    }
  }
  m_Belligerence += amount;
  if (m_Belligerence < 0.0f) m_Belligerence = 0.0f;
}

CVXCountryList& CVXCountry::CalcEnemies() {
  m_Enemies.RemoveAll();
  for (int other = 1; other < COUNTRY_COUNT; ++other)
    if (IsEnemy(other)) m_Enemies.AddTail(other);
  return m_Enemies;
}

CVXCountryList& CVXCountry::CalcAllies() {
  m_Allies.RemoveAll();
  if (m_pDiplomacy == nullptr) return m_Allies;
  for (int other = 1; other < COUNTRY_COUNT; ++other)
    if (m_pDiplomacy->AreWeAllied(other)) m_Allies.AddTail(other);
  return m_Allies;
}

void CVXCountry::AppendAllies(CVXCountryList& list) const {
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (Get(id) != nullptr && IsFriend(id)) list.AddTail(id);
}
