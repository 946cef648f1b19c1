// A country's relations: the records, the questions asked of them, the derived flags, the
// six-daily drift, the price table and the prices of diplomatic actions.
#include "politics/Diplomacy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "country/Country.h"
#include "politics/Alliance.h"
#include "politics/DomesticPolicy.h"
#include "politics/PeaceOffer.h"
#include "politics/War.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/Game.h"
#include "session/event.h"
#include "session/timer.h"

CList<float> CVXDiplomacy::_DiploCosts;

void SDiplomacyTable::Take() {
  std::memcpy(countries, CVXCountry::_pCountry, sizeof countries);
  for (int i = 0; i < COUNTRY_COUNT; ++i)
    diplomacies[i] = countries[i] != nullptr ? countries[i]->m_pDiplomacy : nullptr;
}

bool SDiplomacyTable::Holds() const {
  // Both tables were taken: an empty id holds no diplomacy in either.
  const SDiplomacyTable& now = Now();
  return std::memcmp(countries, now.countries, sizeof countries) == 0 &&
         std::memcmp(diplomacies, now.diplomacies, sizeof diplomacies) == 0;
}

namespace {

bool Exists(int country) { return CVXCountry::Get(country) != nullptr; }

// A country without a policy drifts and pays at the neutral rate.
float RelNormalizationMod(const CVXCountry* country) {
  return country->m_pDomesticPolicy ? country->m_pDomesticPolicy->GetRelNormalizationMod() : 1.0f;
}

float DiplomacyCostMod(const CVXCountry* country) {
  return country->m_pDomesticPolicy ? country->m_pDomesticPolicy->GetDiplomacyCostMod() : 1.0f;
}

// The records SetFlags set its derived flags in, and the country table they belonged to then.
struct SDerivedFlagsSet {
  bool valid = false;  // false: never made, or made before a change it cannot follow
  uint64_t changes = 0;
  SDiplomacyTable table;
  std::bitset<COUNTRY_COUNT> marked[COUNTRY_COUNT];
  std::vector<std::pair<int16_t, int16_t>> records;  // (country, relation), each once

  void Mark(int country, int relation) {
    if (marked[country].test(static_cast<size_t>(relation))) return;
    marked[country].set(static_cast<size_t>(relation));
    records.emplace_back(static_cast<int16_t>(country), static_cast<int16_t>(relation));
  }
};

SDerivedFlagsSet gDerivedFlagsSet;

// Moves with every guarantee date set and every diplomacy made or deleted: a diplomacy made
// where another was, with records fresh and flags off, moves it as well.
uint64_t gGuaranteeGeneration = 1;

// What the last SetFlags read, as it left it: every country with its diplomacy and alliance
// (and whether that is destroyed), every war with its sides and their members, every peace offer's
// pair; and the counts of the flags' changes after it. While all of it is the same, a new run would
// clear and set the same flags and find no member missing and no side empty: it is passed over. A
// run that deleted a war keeps nothing: the flags it set came from a list that is no more. Members
// it took out of a side were countries that no longer exist, which set no flag.
// The countries are kept packed, the empty ids left out, with their alliances as stored, and
// each alliance once with its destroyed flag: the same stored alliances with the same flags pair
// the same countries, and the check reads two fields a country.
struct SFlagInputs {
  bool valid = false;
  uint64_t derivedChanges = 0;
  uint64_t enemyChanges = 0;
  uint64_t diplomacyGeneration = 0;
  CVXCountry* countries[COUNTRY_COUNT] = {};
  int liveCount = 0;
  const CVXCountry* live[COUNTRY_COUNT] = {};
  const CVXDiplomacy* diplomacies[COUNTRY_COUNT] = {};
  const CVXAlliance* alliances[COUNTRY_COUNT] = {};
  std::vector<std::pair<const CVXAlliance*, bool>> destroyed;
  std::vector<uintptr_t> read;  // the wars and the peace offers, as VisitWarsAndOffers reads them
};

SFlagInputs gFlagInputs;

uintptr_t Bits(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

uintptr_t Bits(int value) { return static_cast<uintptr_t>(static_cast<intptr_t>(value)); }

// Visits the wars and peace offers SetFlags reads, in its order; stops at the first visit that
// returns false. Every entry opens with a pointer (null for an object of another kind) and the
// wars end with a value no pointer has, so two different lists never read as the same sequence.
template <class Visit>
bool VisitWarsAndOffers(Visit&& visit) {
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    const CVXWar* war = dynamic_cast<const CVXWar*>(it.Get());
    if (!visit(Bits(war))) return false;
    if (war == nullptr) continue;
    if (!visit(Bits(war->m_pAttackers)) || !visit(Bits(war->m_pDefenders)) ||
        !visit(Bits(war->m_StartDate.year > 0 ? 1 : 0)))
      return false;
    if (war->m_pAttackers == nullptr || war->m_pDefenders == nullptr) continue;
    for (const CVXAlliance* side : {war->m_pAttackers, war->m_pDefenders}) {
      const CVXCountryList& members = side->Participants();
      if (!visit(Bits(members.GetSize()))) return false;
      for (auto x = members.Head(); !x.IsNone(); x = x.Next())
        if (!visit(Bits(*x))) return false;
    }
  }
  if (!visit(~uintptr_t{0})) return false;
  for (auto it = gGlobal.m_PeaceOffers.Head(); !it.IsNone(); it = it.Next()) {
    const CVXPeaceOffer* offer = dynamic_cast<const CVXPeaceOffer*>(it.Get());
    if (!visit(Bits(offer))) return false;
    if (offer != nullptr && (!visit(Bits(offer->m_From)) || !visit(Bits(offer->m_To))))
      return false;
  }
  return true;
}

bool FlagInputsHold() {
  const SFlagInputs& kept = gFlagInputs;
  if (!kept.valid || kept.derivedChanges != CDerivedFlag::Changes() ||
      kept.enemyChanges != CEnemyFlag::Changes() ||
      kept.diplomacyGeneration != gGuaranteeGeneration ||
      std::memcmp(kept.countries, CVXCountry::_pCountry, sizeof kept.countries) != 0)
    return false;
  // Without a branch per country: most runs find every one the same.
  uintptr_t differ = 0;
  for (int i = 0; i < kept.liveCount; ++i) {
    const CVXCountry* country = kept.live[i];
    differ |= Bits(country->m_pDiplomacy) ^ Bits(kept.diplomacies[i]);
    differ |= Bits(country->m_pAlliance) ^ Bits(kept.alliances[i]);
  }
  if (differ != 0) return false;
  // Every alliance kept is still some country's: its flag can be read.
  for (const auto& [alliance, destroyed] : kept.destroyed)
    if (alliance->m_bDestroyed != destroyed) return false;
  size_t at = 0;
  const bool same = VisitWarsAndOffers(
      [&](uintptr_t value) { return at < kept.read.size() && kept.read[at++] == value; });
  return same && at == kept.read.size();
}

void KeepFlagInputs() {
  SFlagInputs& kept = gFlagInputs;
  std::memcpy(kept.countries, CVXCountry::_pCountry, sizeof kept.countries);
  kept.liveCount = 0;
  kept.destroyed.clear();
  for (const CVXCountry* country : kept.countries) {
    if (country == nullptr) continue;
    const int at = kept.liveCount++;
    kept.live[at] = country;
    kept.diplomacies[at] = country->m_pDiplomacy;
    kept.alliances[at] = country->m_pAlliance;
    const CVXAlliance* alliance = country->m_pAlliance;
    if (alliance == nullptr) continue;
    bool seen = false;
    for (const auto& entry : kept.destroyed) seen = seen || entry.first == alliance;
    if (!seen) kept.destroyed.emplace_back(alliance, alliance->m_bDestroyed);
  }
  kept.read.clear();
  VisitWarsAndOffers([&](uintptr_t value) {
    kept.read.push_back(value);
    return true;
  });
  kept.derivedChanges = CDerivedFlag::Changes();
  kept.enemyChanges = CEnemyFlag::Changes();
  kept.diplomacyGeneration = gGuaranteeGeneration;
  kept.valid = true;
}

// Sets a flag in both records of a pair of countries.
template <class Flag>
void SetBoth(int a, int b, Flag CVXDipRelation::*flag) {
  CVXCountry* ca = CVXCountry::Get(a);
  CVXCountry* cb = CVXCountry::Get(b);
  if (ca == nullptr || cb == nullptr || ca->m_pDiplomacy == nullptr || cb->m_pDiplomacy == nullptr)
    return;
  ca->m_pDiplomacy->m_Relations[b].*flag = true;
  cb->m_pDiplomacy->m_Relations[a].*flag = true;
  if constexpr (Flag::kGroup == RELATION_FLAGS_DERIVED) {
    gDerivedFlagsSet.Mark(a, b);
    gDerivedFlagsSet.Mark(b, a);
  }
}

// Every derived flag of the world is off again, but the allied flags, which take at once what
// the alliances give them (allied(country, relation)): cleared and set again, an alliance that
// holds on would read as changed. When nothing but SetFlags changed a derived flag since its
// last run and every id still holds the same country and diplomacy, the records it set then are
// the only ones with a flag on.
template <class Allied>
void ClearDerivedFlags(const Allied& allied) {
  SDerivedFlagsSet& kept = gDerivedFlagsSet;
  const auto clear = [&](CVXDipRelation& relation, int country, int toward) {
    relation.m_bAllied = allied(country, toward);
    relation.m_bSameSide = false;
    relation.m_bPeaceOffer = false;
  };
  if (kept.valid && kept.changes == CDerivedFlag::Changes() && kept.table.Holds()) {
    for (const auto& [country, relation] : kept.records)
      clear(kept.table.diplomacies[country]->m_Relations[relation], country, relation);
  } else {
    for (int i = 0; i < COUNTRY_COUNT; ++i) {
      CVXCountry* country = CVXCountry::Get(i);
      if (country == nullptr || country->m_pDiplomacy == nullptr) continue;
      for (int d = 0; d < COUNTRY_COUNT; ++d) clear(country->m_pDiplomacy->m_Relations[d], i, d);
    }
  }
  for (const auto& [country, relation] : kept.records)
    kept.marked[country].reset(static_cast<size_t>(relation));
  kept.records.clear();
  kept.valid = false;
}

// The table the records set from here on belong to.
void KeepDerivedFlagsSet() {
  SDerivedFlagsSet& kept = gDerivedFlagsSet;
  kept.table.Take();
  kept.changes = CDerivedFlag::Changes();
  kept.valid = true;
}

const char* const kActionKeys[DIPLOMACY_ACTION_COUNT] = {
    "DIP_DECLARE_WAR",
    "DIP_OFFER_ALLIANCE",
    "DIP_BRING_TO_ALLIANCE",
    "DIP_JOIN_ALLIANCE",
    "DIP_LEAVE_ALLIANCE",
    "DIP_INFLUENCE_NATION",
    "DIP_COUP_NATION",
    "DIP_ASK_FOR_MILITARY_ACCESS",
    "DIP_CANCEL_MILITARY_ACCESS",
    "DIP_REVOKE_MILITARY_ACCESS",
    "DIP_ASSUME_MILITARY_CONTROL",
    "DIP_CANCEL_MILITARY_CONTROL",
    "DIP_SEND_EXPEDITIONARY_FORCE",
    "DIP_GUARANTEE_INDEPENDENCE",
    "DIP_ANNEX_NATION",
    "DIP_PUPPET_REGIME",
    "DIP_DEMAND_TERRITORY",
    "DIP_TRADE",
    "DIP_OFFER_NON_AGGRESSION",
    "DIP_CANCEL_NA",
    "DIP_OFFER_TA",
    "DIP_CANCEL_TA",
    "DIP_CANCEL_PT",
    "DIP_SUE_FOR_PEACE",
    "DIP_RELEASE_PUPPET",
    "LIBERATE_NATION",
};

}  // namespace

namespace {

struct STableNow {
  uint64_t generation = 0;
  uint64_t takes = 0;
  SDiplomacyTable table;
};
STableNow gTableNow;

}  // namespace

const SDiplomacyTable& SDiplomacyTable::Now() {
  // A country's diplomacy is made with it and deleted with it, and both move the generation.
  STableNow& kept = gTableNow;
  if (kept.generation != gGuaranteeGeneration ||
      std::memcmp(kept.table.countries, CVXCountry::_pCountry, sizeof kept.table.countries) != 0) {
    kept.table.Take();
    kept.generation = gGuaranteeGeneration;
    ++kept.takes;
  }
  return kept.table;
}

uint64_t SDiplomacyTable::NowTakes() { return gTableNow.takes; }

// ---- The relation record ----

void CVXDipRelation::ClearFlags() {
  m_bAllied = false;
  m_bSameSide = false;
  m_bPeaceOffer = false;
}

void CVXDipRelation::SetFlags() {
  if (FlagInputsHold()) return;
  // A country in a military alliance is allied with itself.
  // Only the countries in one are paired, in the order of their ids; a pair sets both records,
  // so the pairs before the diagonal, set already, are passed over.
  const CVXAlliance* alliances[COUNTRY_COUNT];
  int members[COUNTRY_COUNT];
  int memberCount = 0;
  for (int i = 0; i < COUNTRY_COUNT; ++i) {
    const CVXCountry* country = CVXCountry::Get(i);
    alliances[i] =
        country != nullptr && country->m_pAlliance != nullptr && !country->m_pAlliance->m_bDestroyed
            ? country->m_pAlliance
            : nullptr;
    if (alliances[i] != nullptr) members[memberCount++] = i;
  }
  // What the pairs below set: both countries in the same alliance, with their diplomacies.
  ClearDerivedFlags([&](int country, int toward) {
    return alliances[country] != nullptr && alliances[country] == alliances[toward] &&
           CVXCountry::Get(country)->m_pDiplomacy != nullptr &&
           CVXCountry::Get(toward)->m_pDiplomacy != nullptr;
  });
  for (int x = 0; x < memberCount; ++x)
    for (int y = x; y < memberCount; ++y)
      if (alliances[members[y]] == alliances[members[x]])
        SetBoth(members[x], members[y], &CVXDipRelation::m_bAllied);
  // A war that leaves the list set flags in this run that the next must clear: it runs in full.
  bool warDeleted = false;
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone();) {
    auto next = it.Next();
    CVXWar* war = dynamic_cast<CVXWar*>(it.Get());
    it = next;
    if (war == nullptr || war->m_pAttackers == nullptr || war->m_pDefenders == nullptr) continue;
    const CVXCountryList& a = war->m_pAttackers->Participants();
    const CVXCountryList& b = war->m_pDefenders->Participants();
    for (auto x = a.Head(); !x.IsNone(); x = x.Next()) {
      for (auto y = a.Head(); !y.IsNone(); y = y.Next())
        if (*y != *x && Exists(*x) && Exists(*y)) SetBoth(*x, *y, &CVXDipRelation::m_bSameSide);
      for (auto y = b.Head(); !y.IsNone(); y = y.Next())
        if (Exists(*x) && Exists(*y)) SetBoth(*x, *y, &CVXDipRelation::m_bAtWar);
    }
    for (auto x = b.Head(); !x.IsNone(); x = x.Next()) {
      if (!Exists(*x)) continue;
      for (auto y = b.Head(); !y.IsNone(); y = y.Next())
        if (*y != *x && Exists(*y)) SetBoth(*x, *y, &CVXDipRelation::m_bSameSide);
    }
    if (war->m_StartDate.year > 0) {
      war->m_pAttackers->RemoveMissingParticipants();
      war->m_pDefenders->RemoveMissingParticipants();
      if (war->m_pAttackers->Participants().IsEmpty() ||
          war->m_pDefenders->Participants().IsEmpty()) {
        gGlobal.m_Wars.Delete(war);
        warDeleted = true;
      }
    }
  }
  for (auto it = gGlobal.m_PeaceOffers.Head(); !it.IsNone(); it = it.Next()) {
    const CVXPeaceOffer* offer = dynamic_cast<const CVXPeaceOffer*>(it.Get());
    if (offer != nullptr && Exists(offer->m_From) && Exists(offer->m_To))
      SetBoth(offer->m_From, offer->m_To, &CVXDipRelation::m_bPeaceOffer);
  }
  KeepDerivedFlagsSet();
  if (warDeleted)
    gFlagInputs.valid = false;
  else
    KeepFlagInputs();
}

// ---- The diplomacy block ----

void CVXDiplomacy::Init() {
  m_Master = 0;
  for (int i = 0; i < COUNTRY_COUNT; ++i) {
    m_Relations[i].Init(i);
    m_Relations[i].m_pOwner = m_pOwner;
  }
}

CVXDipRelation* CVXDiplomacy::GetRelation(int country) {
  return country >= 0 && country < COUNTRY_COUNT ? &m_Relations[country] : nullptr;
}

const CVXDipRelation* CVXDiplomacy::GetRelation(int country) const {
  return country >= 0 && country < COUNTRY_COUNT ? &m_Relations[country] : nullptr;
}

// Asked of every country by the computer players' rounds: from the compact copy, not the record.
bool CVXDiplomacy::HasAccessWith(int country) const {
  return (RecordFlags(country) & RECORD_ACCESS) != 0;
}

namespace {

// The guarantee of the date (in hours) holds at the hour: its age, in the fields now - date
// gives, is under the months a guarantee holds.
bool GuaranteeHolds(int now, int date) {
  const int age = now - date;
  const int years = static_cast<int16_t>(age / HOURS_PER_YEAR);
  const int months = static_cast<int8_t>(age % HOURS_PER_YEAR / HOURS_PER_MONTH);
  return months + 12 * years < GUARANTEE_MONTHS;
}

int NowHours() { return (gpTimer ? gpTimer->GetDate() : CDate{}).GetHours(); }

}  // namespace

bool CVXDiplomacy::AmIGuaranteeing(int country) const {
  const CVXDipRelation* relation = GetRelation(country);
  if (relation == nullptr) return false;
  return GuaranteeHolds(NowHours(), relation->GetGuaranteeDate().GetHours());
}

// ---- The guarantors' index ----

namespace {

// One guarantee that was given: the guarantor, the country and the date in hours.
struct SGuarantee {
  int16_t guarantor;
  int16_t country;
  int date;
};

// Every country's guarantors, made for all at once for a game hour. Most records hold no date
// (0 hours): all those hold or none do, so while none does only the records with a date are read.
struct SGuarantors {
  uint64_t generation = 0;  // 0: never made
  int hours = 0;
  std::bitset<COUNTRY_COUNT> countries[COUNTRY_COUNT];
  uint64_t datesGeneration = 0;  // the generation the dates below were read in
  std::vector<SGuarantee> dated;
};

SGuarantors gGuarantors;
// The country table the index was made from: a country put under another id, or a table
// filled by hand, makes it anew as well.
CVXCountry* gIndexedCountries[COUNTRY_COUNT] = {};

// The address of every date written with fields not all 0, since its diplomacy was made: only
// these records can hold a date. More may be in it (a date set back to 0, a record of no
// diplomacy the country table reaches, the same one twice): each is read again when used.
// Never freed: a diplomacy deleted as the program ends still reads it.
std::vector<uintptr_t>& gDatedWritten = *new std::vector<uintptr_t>;
size_t gDatedWrittenDistinct = 0;

void KeepDatedWrittenOnce() {
  std::sort(gDatedWritten.begin(), gDatedWritten.end());
  gDatedWritten.erase(std::unique(gDatedWritten.begin(), gDatedWritten.end()), gDatedWritten.end());
  gDatedWrittenDistinct = gDatedWritten.size();
}

// The addresses a diplomacy's records take, the first and one past the last.
std::pair<uintptr_t, uintptr_t> RecordsSpan(const CVXDiplomacy& diplomacy) {
  return {reinterpret_cast<uintptr_t>(&diplomacy.m_Relations[0]),
          reinterpret_cast<uintptr_t>(&diplomacy.m_Relations[COUNTRY_COUNT])};
}

// Every diplomacy in existence by the address of its first record, in the order of the
// addresses: a flag changed finds the diplomacy of its record here. Never freed, as above.
std::vector<std::pair<uintptr_t, CVXDiplomacy*>>& gDiplomaciesByRecords =
    *new std::vector<std::pair<uintptr_t, CVXDiplomacy*>>;

bool ComesBefore(const std::pair<uintptr_t, CVXDiplomacy*>& entry, uintptr_t at) {
  return entry.first < at;
}

// The records with a date, country by country and in the order of their ids, as a reading of
// every record would find them: only the dates written are looked up in each diplomacy.
void FindDated(std::vector<SGuarantee>& dated) {
  KeepDatedWrittenOnce();
  dated.clear();
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* other = CVXCountry::Get(id);
    if (other == nullptr || other->m_pDiplomacy == nullptr) continue;
    const CVXDipRelation* records = other->m_pDiplomacy->m_Relations;
    const auto [from, to] = RecordsSpan(*other->m_pDiplomacy);
    for (auto at = std::lower_bound(gDatedWritten.begin(), gDatedWritten.end(), from);
         at != gDatedWritten.end() && *at < to; ++at) {
      const size_t c = (*at - from) / sizeof(CVXDipRelation);
      const CDate& stored = records[c].GetGuaranteeDate();
      // An address inside a record but not its date is none of the dates written.
      if (reinterpret_cast<uintptr_t>(&stored) != *at) continue;
      const int date = stored.GetHours();
      if (date != 0) dated.push_back({static_cast<int16_t>(id), static_cast<int16_t>(c), date});
    }
  }
}

}  // namespace

void CVXDipRelation::SetGuaranteeDate(const CDate& date) {
  // Field by field, the fill byte zeroed, as a date travels in a block.
  m_GuaranteeDate = CDate{};
  m_GuaranteeDate.hour = date.hour;
  m_GuaranteeDate.day = date.day;
  m_GuaranteeDate.month = date.month;
  m_GuaranteeDate.year = date.year;
  CVXDiplomacy::GuaranteeDateWritten(m_GuaranteeDate);
}

CVXDipRelation::SGuaranteeDate& CVXDipRelation::SGuaranteeDate::operator=(
    const SGuaranteeDate& other) {
  CDate::operator=(other);
  CVXDiplomacy::GuaranteeDateWritten(*this);
  return *this;
}

// Records made or deleted change values the log does not see.
CVXDiplomacy::CVXDiplomacy(CVXCountry* owner) : m_pOwner(owner) {
  GuaranteesChanged();
  CRelationLog::Lose();
  const uintptr_t first = RecordsSpan(*this).first;
  gDiplomaciesByRecords.insert(std::lower_bound(gDiplomaciesByRecords.begin(),
                                                gDiplomaciesByRecords.end(), first, ComesBefore),
                               {first, this});
}

CVXDiplomacy::~CVXDiplomacy() {
  GuaranteesChanged();
  CRelationLog::Lose();
  const uintptr_t first = RecordsSpan(*this).first;
  const auto entry = std::lower_bound(gDiplomaciesByRecords.begin(), gDiplomaciesByRecords.end(),
                                      first, ComesBefore);
  if (entry != gDiplomaciesByRecords.end() && entry->second == this)
    gDiplomaciesByRecords.erase(entry);
  // Its dates go with it: what is made here later starts with none.
  const std::pair<uintptr_t, uintptr_t> span = RecordsSpan(*this);
  std::erase_if(gDatedWritten,
                [span](uintptr_t at) { return at >= span.first && at < span.second; });
}

uint8_t CVXDiplomacy::RecordFlagsOf(const CVXDipRelation& relation) {
  return static_cast<uint8_t>((relation.m_bAtWar ? RECORD_AT_WAR : 0) |
                              (relation.m_bAllied ? RECORD_ALLIED : 0) |
                              (relation.m_bSameSide ? RECORD_SAME_SIDE : 0) |
                              (relation.m_bNonAggression ? RECORD_NON_AGGRESSION : 0) |
                              (relation.m_bAccess ? RECORD_ACCESS : 0) |
                              (relation.m_bDeclaringWar ? RECORD_DECLARING_WAR : 0) |
                              (relation.m_bTrade ? RECORD_TRADE : 0));
}

namespace {

// The diplomacy holding the record at the address, and the record's country id; null for an
// address of none (a record copied or read apart from any diplomacy keeps nothing).
CVXDiplomacy* HolderOf(const void* field, size_t* country) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(field);
  // The last diplomacy whose records start at or before the field.
  auto after = std::lower_bound(gDiplomaciesByRecords.begin(), gDiplomaciesByRecords.end(), at + 1,
                                ComesBefore);
  if (after == gDiplomaciesByRecords.begin()) return nullptr;
  CVXDiplomacy* diplomacy = after[-1].second;
  const uintptr_t offset = at - after[-1].first;
  if (offset >= sizeof diplomacy->m_Relations) return nullptr;
  *country = offset / sizeof(CVXDipRelation);
  return diplomacy;
}

}  // namespace

void RelationFlagChanged(const void* flag) {
  size_t country = 0;
  if (CVXDiplomacy* diplomacy = HolderOf(flag, &country))
    diplomacy->m_RecordFlags[country] =
        CVXDiplomacy::RecordFlagsOf(diplomacy->m_Relations[country]);
}

void RelationValueChanged(const void* value) {
  size_t country = 0;
  if (CVXDiplomacy* diplomacy = HolderOf(value, &country))
    diplomacy->m_RecordValues[country] = diplomacy->m_Relations[country].m_Value;
}

void CVXDiplomacy::GuaranteesChanged() { ++gGuaranteeGeneration; }

void CVXDiplomacy::GuaranteeDateWritten(const CDate& date) {
  GuaranteesChanged();
  if ((date.hour | date.day | date.month | date.year) == 0) return;
  gDatedWritten.push_back(reinterpret_cast<uintptr_t>(&date));
  // The same records are dated again and again: each is kept once.
  if (gDatedWritten.size() >= 2 * gDatedWrittenDistinct + 64) KeepDatedWrittenOnce();
}

const std::bitset<COUNTRY_COUNT>& CVXDiplomacy::GuarantorsOf(int country) {
  static const std::bitset<COUNTRY_COUNT> kNone;
  if (country < 0 || country >= COUNTRY_COUNT) return kNone;
  return GuarantorsTable()[country];
}

const std::bitset<COUNTRY_COUNT>* CVXDiplomacy::GuarantorsTable() {
  if (std::memcmp(gIndexedCountries, CVXCountry::_pCountry, sizeof gIndexedCountries) != 0) {
    std::memcpy(gIndexedCountries, CVXCountry::_pCountry, sizeof gIndexedCountries);
    GuaranteesChanged();
  }
  const int hours = NowHours();
  SGuarantors& kept = gGuarantors;
  if (kept.generation != gGuaranteeGeneration || kept.hours != hours) {
    if (kept.datesGeneration != gGuaranteeGeneration) {
      kept.datesGeneration = gGuaranteeGeneration;
      FindDated(kept.dated);
    }
    kept.generation = gGuaranteeGeneration;
    kept.hours = hours;
    for (auto& countries : kept.countries) countries.reset();
    if (GuaranteeHolds(hours, 0)) {
      for (int id = 0; id < COUNTRY_COUNT; ++id) {
        const CVXCountry* other = CVXCountry::Get(id);
        if (other == nullptr || other->m_pDiplomacy == nullptr) continue;
        for (int c = 0; c < COUNTRY_COUNT; ++c)
          if (other->m_pDiplomacy->AmIGuaranteeing(c)) kept.countries[c].set(id);
      }
    } else {
      for (const SGuarantee& g : kept.dated)
        if (GuaranteeHolds(hours, g.date))
          kept.countries[g.country].set(static_cast<size_t>(g.guarantor));
    }
  }
  return kept.countries;
}

bool CVXDiplomacy::HaveNonAggressionPact(int country) const {
  const CVXDipRelation* relation = GetRelation(country);
  return relation != nullptr && relation->m_bNonAggression;
}

bool CVXDiplomacy::AmIOfferingAlliance(int country) const {
  const CVXDipRelation* relation = GetRelation(country);
  return relation != nullptr && relation->m_bOfferingAlliance;
}

bool CVXDiplomacy::AreWeAllied(int country) const {
  return (RecordFlags(country) & RECORD_ALLIED) != 0;
}

bool CVXDiplomacy::AmIDeclaringWarUpon(int country) const {
  const CVXDipRelation* relation = GetRelation(country);
  return relation != nullptr && relation->m_bDeclaringWar;
}

bool CVXDiplomacy::DoWeHaveAMilitaryAlliance() const {
  return m_pOwner != nullptr && m_pOwner->m_pAlliance != nullptr;
}

CVXAlliance* CVXDiplomacy::GetMilitaryAllianceWith(int country) const {
  if (!DoWeHaveAMilitaryAlliance()) return nullptr;
  return m_pOwner->m_pAlliance->IsParticipant(country) ? m_pOwner->m_pAlliance : nullptr;
}

CVXID CVXDiplomacy::GetMilitaryAllianceID() const {
  return DoWeHaveAMilitaryAlliance() ? CVXID(m_pOwner->m_pAlliance->GetID()) : NOID;
}

CVXID CVXDiplomacy::GetMilitaryAllianceID(int country) const {
  const CVXAlliance* alliance = GetMilitaryAllianceWith(country);
  return alliance ? CVXID(alliance->GetID()) : NOID;
}

CVXWar* CVXDiplomacy::GetWarWith(int country) const {
  if (m_pOwner == nullptr) return nullptr;
  const int self = m_pOwner->GetCountryID();
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    CVXWar* war = dynamic_cast<CVXWar*>(it.Get());
    if (war == nullptr || war->m_pAttackers == nullptr || war->m_pDefenders == nullptr) continue;
    if (war->m_pAttackers->IsParticipant(self) && war->m_pDefenders->IsParticipant(country))
      return war;
    if (war->m_pDefenders->IsParticipant(self) && war->m_pAttackers->IsParticipant(country))
      return war;
  }
  return nullptr;
}

CVXID CVXDiplomacy::GetWarID(int country) const {
  const CVXWar* war = GetWarWith(country);
  return war ? CVXID(war->GetID()) : NOID;
}

namespace {

// The relation two governments drift toward: 80 for the same, 20 less for each step apart; 0
// without the other country.
int BaseRelation(int government, const CVXCountry* other) {
  return other != nullptr ? (4 - std::abs(government - other->GetGovernmentType())) * 20 : 0;
}

}  // namespace

int CVXDiplomacy::CalcBaseRelationWith(int country) const {
  if (m_pOwner == nullptr) return 0;
  return BaseRelation(m_pOwner->GetGovernmentType(), CVXCountry::Get(country));
}

void CVXDiplomacy::Validate() {
  m_bAtWar = false;
  for (int i = 0; i < COUNTRY_COUNT; ++i)
    if (m_Relations[i].m_bAtWar && Exists(i)) m_bAtWar = true;
}

const std::bitset<COUNTRY_COUNT>& CVXDiplomacy::EnemyRecords(int self) const {
  const uint64_t changes = CEnemyFlag::Changes();
  if (m_EnemyRecordsChanges == changes && m_EnemyRecordsSelf == self) return m_EnemyRecords;
  m_EnemyRecords.reset();
  // From the compact copy: the records are a cache line each.
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (id != self &&
        (m_RecordFlags[id] & (RECORD_NON_AGGRESSION | RECORD_AT_WAR)) == RECORD_AT_WAR)
      m_EnemyRecords.set(static_cast<size_t>(id));
  m_EnemyRecordsChanges = changes;
  m_EnemyRecordsSelf = self;
  return m_EnemyRecords;
}

const std::bitset<COUNTRY_COUNT>& CVXDiplomacy::AlliedRecords() const {
  const uint64_t changes = AlliedFlagChanges();
  const uint64_t seen = m_AlliedRecordsChanges;
  if (seen == changes) return m_AlliedRecords;
  m_AlliedRecordsChanges = changes;
  if (seen < changes && changes - seen <= CAlliedFlagLog::kSize) {
    // A flag changed in one of these records is read again as it is now: one changed twice,
    // or copied in a record of no diplomacy, is read as it is as well.
    const uintptr_t first = reinterpret_cast<uintptr_t>(&m_Relations[0]);
    for (uint64_t n = seen; n < changes; ++n) {
      const uintptr_t flag = CAlliedFlagLog::At(n);
      if (flag < first || flag - first >= sizeof m_Relations) continue;
      const size_t id = (flag - first) / sizeof(CVXDipRelation);
      m_AlliedRecords.set(id, (m_RecordFlags[id] & RECORD_ALLIED) != 0);
    }
    return m_AlliedRecords;
  }
  m_AlliedRecords.reset();
  // From the compact copy: the records are a cache line each.
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if ((m_RecordFlags[id] & RECORD_ALLIED) != 0) m_AlliedRecords.set(static_cast<size_t>(id));
  return m_AlliedRecords;
}

// ---- The drift ----

int CVXDiplomacy::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  const int type = event->GetType();
  if (type == _CVXEVT_GAME_STARTED_) {
    Validate();
    // A saved game holds the drift of its start and of the day it was saved on.
    if (CVXGame::IsLoadedFromSave()) return 0;
  } else if (type != _CVXEVT_TIMER_DAY_) {
    return 0;
  }
  const int day = gpTimer ? gpTimer->GetDate().day : 0;
  if (day % 6 == 0) Drift();
  return 0;
}

void CVXDiplomacy::Drift() {
  if (m_pOwner == nullptr) return;
  const float own = RelNormalizationMod(m_pOwner);
  // CalcBaseRelationWith with the owner's government read once: the drift changes no
  // government.
  const int government = m_pOwner->GetGovernmentType();
  for (int i = 0; i < COUNTRY_COUNT; ++i) {
    if (!CVXCountry::IsRealCountry(i)) continue;
    CVXDipRelation& relation = m_Relations[i];
    const CVXCountry* other = CVXCountry::Get(i);
    const float base = static_cast<float>(BaseRelation(government, other));
    float step = own;
    if (other != nullptr) step = (own + RelNormalizationMod(other)) * 0.5f;
    // Written quietly: the whole row is noted once at the end. The value as read back after:
    // what was written is in range already.
    float value = relation.GetValue();
    if (value > base) {
      value = CVXDipRelation::Clamp200(value - 1.0f);
      SetValueQuietly(i, value);
    } else if (value < base) {
      value = CVXDipRelation::Clamp200(value + step);
      SetValueQuietly(i, value);
    }
    // A frustration read in range moves by 3 toward the other side of 0 and stays in range.
    const float frustration = relation.GetFrustration();
    if (frustration > 0.0f)
      relation.m_Frustration = frustration - 3.0f;
    else if (value < 0.0f)
      relation.m_Frustration = frustration + 3.0f;
  }
  CRelationLog::NoteRow(&m_Relations[0].m_Value);
}

// ---- Prices ----

namespace {

// The price table's entries by action, as the list holds them: the prices are asked for every
// country of the world in each round of a minister.
std::vector<float> gDiploCostsByAction;

}  // namespace

void CVXDiplomacy::KeepDiploCosts() {
  gDiploCostsByAction.clear();
  for (auto it = _DiploCosts.Head(); !it.IsNone(); it = it.Next())
    gDiploCostsByAction.push_back(*it);
}

float CVXDiplomacy::GetDiploCost(int action) {
  if (action < 0 || static_cast<size_t>(action) >= gDiploCostsByAction.size()) return 0.0f;
  return gDiploCostsByAction[static_cast<size_t>(action)];
}

int CVXDiplomacy::GetCost(VLTDiplomacyAction action, VLTDiplomacyType type, int target) const {
  const CVXCountry* other = CVXCountry::Get(target);
  if (other == nullptr || m_pOwner == nullptr) return 0;
  const float base = -GetDiploCost(action);
  const bool sameAlignment = m_pOwner->GetAlignmentType() == other->GetAlignmentType();
  const bool targetSmall =
      other->m_OwnedProvinces.GetSize() <= m_pOwner->m_OwnedProvinces.GetSize() / 2;
  const float bonus = m_pOwner->GetMinisterDiploBonus(action, sameAlignment, targetSmall);
  const float price = DiplomacyCostMod(m_pOwner) * (bonus + 1.0f) * base;
  const int self = m_pOwner->GetCountryID();
  const bool human = self >= 0 && self < COUNTRY_COUNT && gCountryControl[self] != CONTROL_COMPUTER;
  if (human) return static_cast<int>(std::trunc(price));
  if (type == 20 || type == 16) return 0;
  return static_cast<int>(std::trunc(price * 0.5f));
}

void CVXDiplomacy::ClearDiploCosts() {
  _DiploCosts.RemoveAll();
  KeepDiploCosts();
}

void CVXDiplomacy::ReadDiploCosts() {
  // Emptied first: every game reads the costs of its own data and mod folders.
  ClearDiploCosts();
  // What was read is kept by action however the reading ends, a parse error included.
  struct SKeep {
    ~SKeep() { KeepDiploCosts(); }
  } keep;
  CVXParser parser("db\\diplo_costs.txt", "r");
  for (;;) {
    // A "}" at the top level is taken as the end of a block and passed over.
    const int result = parser.ParseBlockStatement();
    if (result == PARSE_END_OF_FILE) break;
    if (result != PARSE_STATEMENT) continue;
    if (parser.GetKey().type != KW_DIPLOMACY)
      parser.ParseError("Unknown Type in 'diplo_costs.txt'");
    if (parser.GetValue().type != TOK_LBRACE || parser.ParseListValues(_DiploCosts) != PARSE_DONE)
      parser.ParseError("diplo_costs.txt");
  }
}

const char* CVXDiplomacy::GetActionName(int action, VLTDiplomacyType) {
  if (action < 0 || action >= DIPLOMACY_ACTION_COUNT) return nullptr;
  return TextStrings.GetString(kActionKeys[action]);
}

// ---- Peace offers between sides ----

bool CVXDiplomacy::DoesPeaceOfferExistBetween(const CVXAlliance* a, const CVXAlliance* b,
                                              const CVXID& war) {
  if (a == nullptr || b == nullptr) return false;
  const int la = a->GetLeader();
  const int lb = b->GetLeader();
  for (auto it = gGlobal.m_PeaceOffers.Head(); !it.IsNone(); it = it.Next()) {
    const CVXPeaceOffer* offer = dynamic_cast<const CVXPeaceOffer*>(it.Get());
    if (offer == nullptr || offer->m_War != war || offer->m_bSeparateFrom || offer->m_bSeparateTo)
      continue;
    if ((offer->m_From == la && offer->m_To == lb) || (offer->m_From == lb && offer->m_To == la))
      return true;
  }
  return false;
}

bool CVXDiplomacy::DoesPeaceOfferExistBetween(const CVXCountryList& list, const CVXAlliance* a,
                                              const CVXID& war) {
  if (a == nullptr) return false;
  const int leader = a->GetLeader();
  for (auto it = gGlobal.m_PeaceOffers.Head(); !it.IsNone(); it = it.Next()) {
    const CVXPeaceOffer* offer = dynamic_cast<const CVXPeaceOffer*>(it.Get());
    if (offer == nullptr || offer->m_War != war) continue;
    if (offer->m_bSeparateFrom && !offer->m_bSeparateTo && list.Contains(offer->m_From) &&
        offer->m_To == leader)
      return true;
    if (!offer->m_bSeparateFrom && offer->m_bSeparateTo && list.Contains(offer->m_To) &&
        offer->m_From == leader)
      return true;
  }
  return false;
}

bool CVXDiplomacy::DoesPeaceOfferExistBetween(const CVXCountryList& first,
                                              const CVXCountryList& second, const CVXID& war) {
  for (auto it = gGlobal.m_PeaceOffers.Head(); !it.IsNone(); it = it.Next()) {
    const CVXPeaceOffer* offer = dynamic_cast<const CVXPeaceOffer*>(it.Get());
    if (offer == nullptr || offer->m_War != war || !offer->m_bSeparateFrom || !offer->m_bSeparateTo)
      continue;
    if ((first.Contains(offer->m_From) && second.Contains(offer->m_To)) ||
        (first.Contains(offer->m_To) && second.Contains(offer->m_From)))
      return true;
  }
  return false;
}
