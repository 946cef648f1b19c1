// The country's first relation values, trade goodwill, belligerence for a war, and its lists of
// allies, friends and enemies.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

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

// A set of country ids, one bit each, as plain words: set and cleared for every pair walked.
struct SIdBits {
  static constexpr int kWords = (COUNTRY_COUNT + 63) / 64;
  uint64_t words[kWords] = {};
  bool Test(int id) const { return (words[id / 64] >> (id % 64) & 1) != 0; }
  void Set(int id) { words[id / 64] |= uint64_t{1} << (id % 64); }
  void Clear(int id) { words[id / 64] &= ~(uint64_t{1} << (id % 64)); }
  void ClearAll() {
    for (uint64_t& word : words) word = 0;
  }
};

// The pairs of countries whose two values the day's walk left equal, each a value the walk
// writes back as it is where the country has no goodwill toward the other. They hold for one
// table of countries and diplomacies, and while what the walk did not write, all of it noted in
// the log, is followed.
struct SJealousPairs {
  bool valid = false;
  uint64_t takes = 0;  // the table's, when last compared
  SDiplomacyTable table;
  SIdBits live;  // the ids that hold a country
  SIdBits settled[COUNTRY_COUNT];
  // The address of each diplomacy's first value in their order, and the id of each.
  uintptr_t rowStarts[COUNTRY_COUNT] = {};
  int rowIds[COUNTRY_COUNT] = {};
  int rowCount = 0;

  // Brings the pairs up to what changed since; false: they cannot be followed (the table
  // holds a diplomacy under two ids).
  bool Follow(const SDiplomacyTable& now) {
    const bool sameTable =
        valid && (takes == SDiplomacyTable::NowTakes() ||
                  (std::memcmp(table.countries, now.countries, sizeof table.countries) == 0 &&
                   std::memcmp(table.diplomacies, now.diplomacies, sizeof table.diplomacies) == 0));
    if (!sameTable || CRelationLog::Lost()) {
      Reset(now);
    } else {
      for (int i = 0; i < CRelationLog::ValueCount(); ++i) Unsettle(CRelationLog::Value(i));
      for (int i = 0; i < CRelationLog::RowCount(); ++i) UnsettleRow(CRelationLog::Row(i));
    }
    takes = SDiplomacyTable::NowTakes();
    CRelationLog::Clear();
    return valid;
  }
  void Reset(const SDiplomacyTable& now) {
    table = now;
    live.ClearAll();
    std::pair<uintptr_t, int> rows[COUNTRY_COUNT];
    rowCount = 0;
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      settled[id].ClearAll();
      if (table.countries[id] != nullptr) live.Set(id);
      if (const CVXDiplomacy* diplomacy = table.diplomacies[id]) {
        const CVXDipRelation& first = diplomacy->m_Relations[0];
        rows[rowCount++] = {reinterpret_cast<uintptr_t>(&first.m_Value), id};
      }
    }
    std::sort(rows, rows + rowCount);
    valid = true;
    for (int i = 0; i < rowCount; ++i) {
      rowStarts[i] = rows[i].first;
      rowIds[i] = rows[i].second;
      if (i > 0 && rowStarts[i] == rowStarts[i - 1]) valid = false;
    }
  }
  // The id of the diplomacy whose record has its value at the address, and the record's place
  // there; false for an address of none of the table's records.
  bool Find(uintptr_t at, int* row, int* other) const {
    const uintptr_t* after = std::upper_bound(rowStarts, rowStarts + rowCount, at);
    if (after == rowStarts) return false;
    const uintptr_t offset = at - after[-1];
    if (offset % sizeof(CVXDipRelation) != 0 || offset / sizeof(CVXDipRelation) >= COUNTRY_COUNT)
      return false;
    *row = rowIds[after - 1 - rowStarts];
    *other = static_cast<int>(offset / sizeof(CVXDipRelation));
    return true;
  }
  void Unsettle(const void* value) {
    int row, other;
    if (!Find(reinterpret_cast<uintptr_t>(value), &row, &other)) return;
    settled[row].Clear(other);
    settled[other].Clear(row);
  }
  void UnsettleRow(const void* first) {
    int row, other;
    if (!Find(reinterpret_cast<uintptr_t>(first), &row, &other) || other != 0) return;
    settled[row].ClearAll();
    for (SIdBits& pairs : settled) pairs.Clear(row);
  }
};
SJealousPairs gJealousPairs;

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
  // one walk over them (the relations changed below leave the treaties as they are). Only the
  // sums of partners with some goodwill are set.
  SIdBits partners;
  float goodwills[COUNTRY_COUNT];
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
    // Adding none leaves a sum as it is.
    if (goodwill == 0.0f) continue;
    if (!partners.Test(partner)) {
      partners.Set(partner);
      goodwills[partner] = 0.0f;
    }
    goodwills[partner] += goodwill;
  }
  // What InternalModifyRelation does for every country, with the records at hand: the other
  // country's record of this one takes the value, and a record without trade keeps its own.
  // The other countries' diplomacies from the table of now: the walk reads no other country
  // but for its ideology where there is goodwill.
  const SDiplomacyTable& table = SDiplomacyTable::Now();
  CVXDiplomacy& diplomacy = *m_pDiplomacy;
  CVXDipRelation* relations = diplomacy.m_Relations;
  // The values and flags read from the diplomacy's compact copy, not from the records.
  const float* values = diplomacy.RecordValues();
  // The day's value of the record of one country; written to both records by the caller.
  const auto dayValue = [&](int id, const CVXCountry* other) {
    // The value as GetValue reads it, clamped without a branch: a NaN or a -0 comes through
    // the same.
    const float read = std::min(std::max(values[id], -200.0f), 200.0f);
    // Without trade or goodwill nothing is added: the value read clamped, plus 0 (as the sum
    // would be), is in range already and needs no clamp again.
    if (!partners.Test(id) || (diplomacy.RecordFlags(id) & CVXDiplomacy::RECORD_TRADE) == 0)
      return read + 0.0f;
    float sum = goodwills[id];
    // The partner's ideology is asked only where there is goodwill to hold back.
    if (sum > 0.0f) {
      const float threshold =
          democratic && IsDemocraticIdeology(other->GetGovernmentType()) ? 200.0f : 50.0f;
      if (read > threshold) sum = 0.0f;
    }
    // Clamped once: a clamped value stays as it is when clamped again.
    return CVXDipRelation::Clamp200(read + sum);
  };
  SJealousPairs& pairs = gJealousPairs;
  if (!pairs.Follow(table) || self < 0 || self >= COUNTRY_COUNT ||
      table.diplomacies[self] != m_pDiplomacy) {
    // Every record, each write noted: the pairs it changes are walked again.
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      CVXCountry* other = table.countries[id];
      if (other == nullptr) continue;
      const float value = dayValue(id, other);
      relations[id].m_Value = value;
      if (CVXDiplomacy* back = table.diplomacies[id]) back->m_Relations[self].m_Value = value;
    }
    return;
  }
  // A pair left equal by a walk, and changed by nothing since, is written the same again
  // unless the country has goodwill toward the other: only the others are walked, in the order
  // of their ids.
  // Each pair written is settled both ways: in the other's row at once, in the own row a word
  // at a time (the walk of a word reads the own row before it).
  SIdBits& settled = pairs.settled[self];
  const int selfWord = self / 64;
  const uint64_t selfBit = uint64_t{1} << (self % 64);
  // A settled pair holds the same value in both records: a partner's value that stays as it
  // is (at the top, or past what goodwill adds to) is not written again.
  for (int word = 0; word < SIdBits::kWords; ++word) {
    const uint64_t settledBefore = settled.words[word];
    uint64_t walk = (~settledBefore | partners.words[word]) & pairs.live.words[word];
    uint64_t settling = 0;
    for (; walk != 0; walk &= walk - 1) {
      const int id = word * 64 + std::countr_zero(walk);
      const float value = dayValue(id, table.countries[id]);
      const uint64_t bit = walk & (~walk + 1);
      const bool same = std::bit_cast<uint32_t>(value) == std::bit_cast<uint32_t>(values[id]);
      if (same && (settledBefore & bit) != 0) continue;
      // Most values are written back as they are: the own record is left then, and only the
      // other's is written.
      if (!same) diplomacy.SetValueQuietly(id, value);
      if (CVXDiplomacy* back = table.diplomacies[id]) {
        back->SetValueQuietly(self, value);
        settling |= bit;
        pairs.settled[id].words[selfWord] |= selfBit;
      }
    }
    settled.words[word] |= settling;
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
