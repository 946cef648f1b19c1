#pragma once
// A country's view of every other country: one relation record per country id with its value,
// frustration, dates and flags, the country's master while it is a puppet, whether it is at war
// with anybody; the diplomatic price table and the questions the rest of the game asks.
#include <bit>
#include <bitset>
#include <cstdint>

#include "core/Date.h"
#include "core/List.h"
#include "core/VXID.h"
#include "core/VXObj.h"
#include "country/CountryTypes.h"
#include "country/StandingStamp.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXCountry;
class CVXCountryList;
class CVXDiplomacy;
class CVXEvent;
class CVXParser;
class CVXWar;

// A second kind passed with an action: 16 and 20 make it free for a computer-run country.
using VLTDiplomacyType = int32_t;

constexpr int DIPLOMACY_ACTION_COUNT = 26;
// A guarantee holds for this many months.
constexpr int GUARANTEE_MONTHS = 60;

// The groups of relation flags whose changes are counted.
enum ERelationFlagGroup : int {
  RELATION_FLAGS_ENEMY,    // at war, non-aggression pact: what EnemiesOf reads
  RELATION_FLAGS_DERIVED,  // allied, same side, peace offer: what SetFlags rebuilds
  RELATION_FLAGS_TRADE,    // trade agreement: what ValidateTreaties clears
  RELATION_FLAGS_ALLIED,   // allied alone, also counted as derived: what AlliedRecords reads
  RELATION_FLAG_GROUPS,
};

// What changed in the relation records since the day's walk over every pair of countries last
// looked: the values and trade flags changed one by one, and the rows of values changed whole
// (noted by the row's first value). Lost(): more changed than the log holds, or records were made
// or deleted, so anything may have.
class CRelationLog {
 public:
  static void NoteValue(const void* value) { Note(value, _Values, _ValueCount); }
  static void NoteTrade(const void* flag) { Note(flag, _Trades, _TradeCount); }
  static void NoteRow(const void* first) { Note(first, _Rows, _RowCount); }
  static void Lose() { _Lost = true; }

  static int ValueCount() { return _ValueCount; }
  static const void* Value(int index) { return _Values[index]; }
  static int TradeCount() { return _TradeCount; }
  static const void* Trade(int index) { return _Trades[index]; }
  static int RowCount() { return _RowCount; }
  static const void* Row(int index) { return _Rows[index]; }
  static bool Lost() { return _Lost; }
  static void Clear() {
    _ValueCount = _TradeCount = _RowCount = 0;
    _Lost = false;
  }

 private:
  static constexpr int kSize = 512;
  static void Note(const void* at, const void** log, int& count) {
    if (_Lost) return;
    if (count < kSize)
      log[count++] = at;
    else
      _Lost = true;
  }
  static inline const void* _Values[kSize] = {};
  static inline const void* _Trades[kSize] = {};
  static inline const void* _Rows[kSize] = {};
  static inline int _ValueCount = 0;
  static inline int _TradeCount = 0;
  static inline int _RowCount = 0;
  static inline bool _Lost = true;
};

// The trade and pact flags turned on since the treaties were last validated, by address: only
// these and the records the validation left with one on can hold one. Lost(): more were turned
// on than it holds.
class CTreatyFlagLog {
 public:
  static void Note(const void* flag) {
    if (_Lost) return;
    if (_Count < kSize)
      _Flags[_Count++] = reinterpret_cast<uintptr_t>(flag);
    else
      _Lost = true;
  }
  static int Count() { return _Count; }
  static uintptr_t Flag(int index) { return _Flags[index]; }
  static bool Lost() { return _Lost; }
  static void Clear() {
    _Count = 0;
    _Lost = false;
  }

 private:
  static constexpr int kSize = 512;
  static inline uintptr_t _Flags[kSize] = {};
  static inline int _Count = 0;
  static inline bool _Lost = true;
};

// How many times a flag of each group changed since the program started.
inline uint64_t gRelationFlagChanges[RELATION_FLAG_GROUPS] = {};

// The last allied flags changed, by address: the n-th change of one (counted from 0) is At(n)
// while fewer than kSize changes came after it.
class CAlliedFlagLog {
 public:
  static constexpr uint64_t kSize = 128;
  static void Note(uint64_t n, const void* flag) {
    _Flags[n % kSize] = reinterpret_cast<uintptr_t>(flag);
  }
  static uintptr_t At(uint64_t n) { return _Flags[n % kSize]; }

 private:
  static inline uintptr_t _Flags[kSize] = {};
};

// A flag or a value that the diplomacies' compact copy keeps changed at this address: the
// diplomacy holding the record, if any, reads the record's flags or value again.
void RelationFlagChanged(const void* flag);
void RelationValueChanged(const void* value);

// A flag of a relation record that counts every change of its group's flags (and of a second
// group's, when it has one), so that what is worked out from them is kept until one of them
// changes. Reads and writes as a bool. A treaty's flag tells the treaties' log when it is on.
template <int Group, int AlsoGroup = -1, bool Treaty = false>
class CRelationFlag {
 public:
  CRelationFlag() = default;
  // A record copied with the flag on counts as a change: the copy holds a flag nobody set.
  CRelationFlag(const CRelationFlag& other) : m_bOn(other.m_bOn) {
    if (m_bOn) Changed();
  }
  CRelationFlag& operator=(const CRelationFlag& other) { return *this = other.m_bOn; }
  CRelationFlag& operator=(bool on) {
    if (on != m_bOn) {
      m_bOn = on;
      Changed();
    }
    return *this;
  }
  operator bool() const { return m_bOn; }
  static constexpr int kGroup = Group;
  // How many times a flag of the group changed since the program started.
  static uint64_t Changes() { return gRelationFlagChanges[Group]; }

 private:
  void Changed() {
    ++gRelationFlagChanges[Group];
    if constexpr (AlsoGroup >= 0) ++gRelationFlagChanges[AlsoGroup];
    if constexpr (AlsoGroup == RELATION_FLAGS_ALLIED)
      CAlliedFlagLog::Note(gRelationFlagChanges[AlsoGroup] - 1, this);
    if constexpr (Group == RELATION_FLAGS_TRADE) CRelationLog::NoteTrade(this);
    if constexpr (Treaty)
      if (m_bOn) CTreatyFlagLog::Note(this);
    RelationFlagChanged(this);
  }
  bool m_bOn = false;
};

// A plain flag of a relation record that its diplomacy's compact copy keeps. Reads and writes as
// a bool.
class CRecordFlag {
 public:
  CRecordFlag() = default;
  CRecordFlag(const CRecordFlag& other) : m_bOn(other.m_bOn) {
    if (m_bOn) RelationFlagChanged(this);
  }
  CRecordFlag& operator=(const CRecordFlag& other) { return *this = other.m_bOn; }
  CRecordFlag& operator=(bool on) {
    if (on != m_bOn) {
      m_bOn = on;
      RelationFlagChanged(this);
    }
    return *this;
  }
  operator bool() const { return m_bOn; }

 private:
  bool m_bOn = false;
};

// A relation value that notes every change made to it in the log. Reads and writes as a float;
// the day's walk writes quietly what it keeps count of itself, through its diplomacy
// (CVXDiplomacy::SetValueQuietly), which keeps its copy.
class CRelationValue {
 public:
  CRelationValue() = default;
  CRelationValue(float value) : m_Value(value) {}  // NOLINT: written as a float
  CRelationValue(const CRelationValue& other) : m_Value(other.m_Value) {}
  CRelationValue& operator=(const CRelationValue& other) { return *this = other.m_Value; }
  CRelationValue& operator=(float value) {
    if (std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(m_Value)) {
      m_Value = value;
      CRelationLog::NoteValue(this);
      RelationValueChanged(this);
    }
    return *this;
  }
  operator float() const { return m_Value; }

 private:
  friend class CVXDiplomacy;
  void SetQuietly(float value) { m_Value = value; }
  float m_Value = 0.0f;
};

using CEnemyFlag = CRelationFlag<RELATION_FLAGS_ENEMY>;
using CDerivedFlag = CRelationFlag<RELATION_FLAGS_DERIVED>;
using CTradeFlag = CRelationFlag<RELATION_FLAGS_TRADE, -1, true>;
// A non-aggression pact: an enemy flag that the treaties validate.
using CPactFlag = CRelationFlag<RELATION_FLAGS_ENEMY, -1, true>;
// A derived flag whose changes are counted on their own as well: peace offers come and go far
// more often than alliances.
using CAlliedFlag = CRelationFlag<RELATION_FLAGS_DERIVED, RELATION_FLAGS_ALLIED>;
inline uint64_t AlliedFlagChanges() { return gRelationFlagChanges[RELATION_FLAGS_ALLIED]; }

// Which country and which diplomacy every id held when taken: the records a flag pass left on
// belong to that table, and may be read again only while each id still holds both.
struct SDiplomacyTable {
  CVXCountry* countries[COUNTRY_COUNT] = {};
  CVXDiplomacy* diplomacies[COUNTRY_COUNT] = {};

  void Take();
  bool Holds() const;
  // The table of now, taken again only when the country table or the diplomacies made or
  // deleted since say it may differ: a pass over every country reads no country for it.
  static const SDiplomacyTable& Now();
  // How many times the table of now was taken: while it is the same, so is the table.
  static uint64_t NowTakes();
};

// A diplomacy's master, counting for every country id how many diplomacies in existence name it:
// the search for a country's puppets is passed over while none does. Reads and writes as an
// int; 0, no master, is counted like any id.
class CMasterId {
 public:
  CMasterId() { Count(m_Id, 1); }
  CMasterId(const CMasterId& other) : m_Id(other.m_Id) { Count(m_Id, 1); }
  ~CMasterId() { Count(m_Id, -1); }
  CMasterId& operator=(const CMasterId& other) { return *this = other.m_Id; }
  CMasterId& operator=(int32_t id) {
    if (id != m_Id) {
      Count(m_Id, -1);
      m_Id = id;
      Count(m_Id, 1);
    }
    return *this;
  }
  operator int32_t() const { return m_Id; }
  // How many diplomacies name the id their master; 0 for an id outside 0-185.
  static int Holders(int id) { return id >= 0 && id < COUNTRY_COUNT ? _Holders[id] : 0; }

 private:
  static void Count(int32_t id, int step) {
    if (id >= 0 && id < COUNTRY_COUNT) _Holders[id] += step;
  }
  int32_t m_Id = 0;
  static inline int _Holders[COUNTRY_COUNT] = {};
};

class CVXDipRelation : public CLScripter {
 public:
  // Ties the record to the country it describes; value and frustration 0.
  void Init(int country) {
    m_Country = country;
    m_Value = 0.0f;
    m_Frustration = 0.0f;
  }
  // Both kept within -200..200, on storing and on reading. Inline: the value is read for
  // every pair of countries each day.
  static float Clamp200(float value) {
    if (value > 200.0f) return 200.0f;
    if (value < -200.0f) return -200.0f;
    return value;
  }
  float GetValue() const { return Clamp200(m_Value); }
  void SetValue(float value) { m_Value = Clamp200(value); }
  float GetFrustration() const { return Clamp200(m_Frustration); }
  void SetFrustration(float frustration) { m_Frustration = Clamp200(frustration); }
  void SetAccess(bool access) { m_bAccess = access; }
  // Clears the flags SetFlags derives: allied, same side, peace offer pending.
  void ClearFlags();
  // Rebuilds the derived flags of every country from the alliances, wars and peace offers. The
  // records it set are kept: while no derived flag changed elsewhere and the country table is
  // the same, only those are cleared the next time instead of every record of the world. What
  // it read is kept too: while the countries, alliances, wars, peace offers and diplomacies are
  // as it left them and no flag changed elsewhere, a run would change nothing and is passed over.
  static void SetFlags();

  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  // The record's block, its "{" read; 0 once its "}" is taken.
  int ParseFields(CVXParser& parser);

  // The day the owner guaranteed the country's independence. Every change goes through the
  // setter, which tells the guarantors' index.
  const CDate& GetGuaranteeDate() const { return m_GuaranteeDate; }
  void SetGuaranteeDate(const CDate& date);

  int32_t m_Country = 0;
  CDate m_WarnedDate{};

 private:
  // A record copied over another (a country put under another id) brings its date: the copy
  // tells the guarantors' index as the setter does.
  struct SGuaranteeDate : CDate {
    SGuaranteeDate() : CDate{} {}
    SGuaranteeDate(const SGuaranteeDate&) = default;
    SGuaranteeDate& operator=(const SGuaranteeDate& other);
    using CDate::operator=;
  };
  SGuaranteeDate m_GuaranteeDate;

 public:
  CVXCountry* m_pOwner = nullptr;
  float m_Frustration = 0.0f;
  CRelationValue m_Value;
  CEnemyFlag m_bAtWar;
  CRecordFlag m_bDeclaringWar;
  bool m_bRefuseTrade = false;
  bool m_bOfferingAlliance = false;
  CAlliedFlag m_bAllied;
  CDerivedFlag m_bSameSide;
  CDerivedFlag m_bPeaceOffer;
  CTradeFlag m_bTrade;
  CPactFlag m_bNonAggression;
  CRecordFlag m_bAccess;
};

class CVXAlliance;

class CVXDiplomacy : public CVXObj, public CLScripter {
 public:
  explicit CVXDiplomacy(CVXCountry* owner);
  ~CVXDiplomacy() override;
  CVXDiplomacy(const CVXDiplomacy&) = delete;
  CVXDiplomacy& operator=(const CVXDiplomacy&) = delete;

  // No master; every record tied to its country id and to the owner.
  void Init();
  // The relation to a country; null for an id outside 0-185.
  CVXDipRelation* GetRelation(int country);
  const CVXDipRelation* GetRelation(int country) const;

  // The flags and values of the records that the rounds over every country read, a byte and a
  // float a record, kept by every change of them: a round reads these instead of a cache line
  // of every record.
  enum : uint8_t {
    RECORD_AT_WAR = 1,
    RECORD_ALLIED = 2,
    RECORD_SAME_SIDE = 4,
    RECORD_NON_AGGRESSION = 8,
    RECORD_ACCESS = 16,
    RECORD_DECLARING_WAR = 32,
    RECORD_TRADE = 64,
    // The flags that keep the owner from declaring war on the country.
    RECORD_NO_WAR = RECORD_AT_WAR | RECORD_ALLIED | RECORD_SAME_SIDE | RECORD_NON_AGGRESSION |
                    RECORD_ACCESS | RECORD_DECLARING_WAR,
  };
  static uint8_t RecordFlagsOf(const CVXDipRelation& relation);
  // RecordFlagsOf the record of a country; 0 for an id outside 0-185.
  uint8_t RecordFlags(int country) const {
    return country >= 0 && country < COUNTRY_COUNT ? m_RecordFlags[country] : 0;
  }
  // GetValue of the record of a country; 0 for an id outside 0-185.
  float RecordValue(int country) const {
    return country >= 0 && country < COUNTRY_COUNT
               ? CVXDipRelation::Clamp200(m_RecordValues[country])
               : 0.0f;
  }
  // Every record's value as stored (unclamped), by country id.
  const float* RecordValues() const { return m_RecordValues; }
  // Writes the value of the record of a country (0-185) without noting it in the log.
  void SetValueQuietly(int country, float value) {
    m_Relations[country].m_Value.SetQuietly(value);
    m_RecordValues[country] = value;
  }

  bool HasAccessWith(int country) const;
  // The guarantee given to the country is less than 60 months old.
  bool AmIGuaranteeing(int country) const;
  // The countries whose AmIGuaranteeing(country) holds now (none for an id outside 0-185).
  // Kept per game hour: it is asked of every pair of countries each day, and reading the other
  // countries' records is what costs. A guarantee date set, a diplomacy made or deleted, or a
  // country table changed makes it anew.
  static const std::bitset<COUNTRY_COUNT>& GuarantorsOf(int country);
  // GuarantorsOf of every country at once, by country id: for a caller that asks it of every
  // country in a round in which no guarantee, diplomacy or country table changes.
  static const std::bitset<COUNTRY_COUNT>* GuarantorsTable();
  // The kept guarantors are stale (the setter, the diplomacies' making and deletion call it).
  static void GuaranteesChanged();
  // A guarantee date was written (stale, as above): every writer of a record's date tells its
  // address, so that the guarantors are found from the dates written instead of every record.
  static void GuaranteeDateWritten(const CDate& date);
  bool HaveNonAggressionPact(int country) const;
  bool AmIOfferingAlliance(int country) const;
  bool AreWeAllied(int country) const;
  bool AmIDeclaringWarUpon(int country) const;
  bool isAllianceValid(const CVXAlliance*) const { return true; }
  bool DoWeHaveAMilitaryAlliance() const;
  CVXAlliance* GetMilitaryAllianceWith(int country) const;
  CVXID GetMilitaryAllianceID() const;
  CVXID GetMilitaryAllianceID(int country) const;
  // The first war of the world's list with the owner on one side and the country on the other.
  CVXWar* GetWarWith(int country) const;
  CVXID GetWarID(int country) const;
  // (4 - |government(owner) - government(other)|) x 20; 0 when the other country does not exist.
  int CalcBaseRelationWith(int country) const;
  // The at-war flag: the owner's relation to some existing country is at war.
  void Validate();
  // The ids whose record is at war without a pact, self left out (EnemiesOf without the rebels):
  // kept until an at-war or pact flag of any record changes or self is another id.
  const std::bitset<COUNTRY_COUNT>& EnemyRecords(int self) const;
  // The ids whose record is allied (AreWeAllied holds): kept until an allied flag of any record
  // changes, then only the records of the flags changed are read again while the log holds
  // them. The day's income asks it of every country to find the allies' forces.
  const std::bitset<COUNTRY_COUNT>& AlliedRecords() const;

  // The price table read from "db\diplo_costs.txt": an action's entry, 0 beyond the table.
  static float GetDiploCost(int action);
  // The price in money of an action toward the target (positive: it costs that much).
  int GetCost(VLTDiplomacyAction action, VLTDiplomacyType type, int target) const;
  // Reads the price table again, from empty.
  static void ReadDiploCosts();
  static void ClearDiploCosts();
  // The display text of an action; null for a value outside 0-25.
  static const char* GetActionName(int action, VLTDiplomacyType type);

  // Pending peace offers of the war between two alliances, a group and an alliance, two groups.
  static bool DoesPeaceOfferExistBetween(const CVXAlliance* a, const CVXAlliance* b,
                                         const CVXID& war);
  static bool DoesPeaceOfferExistBetween(const CVXCountryList& list, const CVXAlliance* a,
                                         const CVXID& war);
  static bool DoesPeaceOfferExistBetween(const CVXCountryList& first, const CVXCountryList& second,
                                         const CVXID& war);

  // The six-daily drift on the day events; always 0.
  int Update(CVXEvent* event) override;
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  CVXCountry* m_pOwner;
  CMasterId m_Master;
  CStanding<bool> m_bAtWar{false};
  CVXDipRelation m_Relations[COUNTRY_COUNT];

 private:
  void Drift();
  // The table by action again, from the list: every change of the list calls it.
  static void KeepDiploCosts();
  static CList<float> _DiploCosts;
  mutable uint64_t m_EnemyRecordsChanges = ~uint64_t{0};  // ~0: never made
  mutable int m_EnemyRecordsSelf = -1;
  mutable std::bitset<COUNTRY_COUNT> m_EnemyRecords;
  mutable uint64_t m_AlliedRecordsChanges = ~uint64_t{0};  // ~0: never made
  mutable std::bitset<COUNTRY_COUNT> m_AlliedRecords;
  friend void RelationFlagChanged(const void* flag);
  friend void RelationValueChanged(const void* value);
  uint8_t m_RecordFlags[COUNTRY_COUNT] = {};
  float m_RecordValues[COUNTRY_COUNT] = {};
};
