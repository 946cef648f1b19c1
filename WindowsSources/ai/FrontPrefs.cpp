// The front block's reader and writer.
#include "ai/FrontPrefs.h"

#include <cstdio>

#include "country/CountryDB.h"
#include "script/Keywords.h"
#include "script/Parser.h"

namespace {

// The float keys, each with its field, in the order the writer gives them (the two integers and
// the words have their own places between them).
struct SFloatKey {
  CVXTokenType key;
  // A pointer to member rather than an address lets one constant table serve every VLTFrontPrefs
  // object: the reader and the writer apply it to their own object with this->*.
  float VLTFrontPrefs::*field;
};
// ParseFields looks keys up in this table and in kLaterFloats, and GetScript writes from both, so
// a new float needs a row in one of them and no code of its own. Row order decides the output
// order only; reading accepts the keys in any order.
constexpr SFloatKey kFirstFloats[] = {
    {KW_STRENGTH, &VLTFrontPrefs::m_Strength},
    {KW_ORGANISATION, &VLTFrontPrefs::m_Organisation},
    {KW_DIG_IN, &VLTFrontPrefs::m_DigIn},
    {KW_SOFT_ATTACK, &VLTFrontPrefs::m_SoftAttack},
    {KW_HARD_ATTACK, &VLTFrontPrefs::m_HardAttack},
    {KW_GROUND_DEFENSE, &VLTFrontPrefs::m_GroundDefense},
    {KW_SUPPORT_DEFENSE_PROP, &VLTFrontPrefs::m_SupportDefenseProp},
    {KW_RIVER, &VLTFrontPrefs::m_River},
    {KW_FROZEN_ATTACK, &VLTFrontPrefs::m_FrozenAttack},
    {KW_SNOW_ATTACK, &VLTFrontPrefs::m_SnowAttack},
    {KW_BLIZZARD_ATTACK, &VLTFrontPrefs::m_BlizzardAttack},
    {KW_STORM_ATTACK, &VLTFrontPrefs::m_StormAttack},
    {KW_MUDDY_ATTACK, &VLTFrontPrefs::m_MuddyAttack},
    {KW_LARGEFORT, &VLTFrontPrefs::m_LargeFort},
    {KW_SMALLFORT, &VLTFrontPrefs::m_SmallFort},
    {KW_OCCUPIED, &VLTFrontPrefs::m_Occupied},
    {KW_OWNED, &VLTFrontPrefs::m_Owned},
    {KW_JUNGLE_ATTACK, &VLTFrontPrefs::m_JungleAttack},
    {KW_MOUNTAIN_ATTACK, &VLTFrontPrefs::m_MountainAttack},
    {KW_SWAMP_ATTACK, &VLTFrontPrefs::m_SwampAttack},
    {KW_FOREST_ATTACK, &VLTFrontPrefs::m_ForestAttack},
    {KW_HILL_ATTACK, &VLTFrontPrefs::m_HillAttack},
    {KW_URBAN_ATTACK, &VLTFrontPrefs::m_UrbanAttack},
};
constexpr SFloatKey kLaterFloats[] = {
    {KW_RESERVE_PROP, &VLTFrontPrefs::m_ReserveProp},
    {KW_PANIC_RATIO_VS_AI, &VLTFrontPrefs::m_PanicRatioVsAI},
    {KW_PANIC_RATIO_VS_HUMAN, &VLTFrontPrefs::m_PanicRatioVsHuman},
    {KW_BASE_ATTACK_ODDS, &VLTFrontPrefs::m_BaseAttackOdds},
    {KW_MIN_ATTACK_ODDS, &VLTFrontPrefs::m_MinAttackOdds},
    {KW_MAX_ATTACK_ODDS, &VLTFrontPrefs::m_MaxAttackOdds},
    {KW_REINFORCE_ODDS, &VLTFrontPrefs::m_ReinforceOdds},
    {KW_WITHDRAW_ODDS, &VLTFrontPrefs::m_WithdrawOdds},
};

// The lists own their records through plain pointers, so each record must be deleted before
// RemoveAll drops the pointers. Until RemoveAll has run, the list holds dangling pointers and must
// not be read.
template <class T>
void DeleteRecords(CList<T*>& list) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  list.RemoveAll();
}

// Any word but the four others reads as offensive.
VLTFrontDistribution FindDistribution(const CToken& word) {
  switch (word.type) {
    case KW_EVEN: return DISTRIB_EVEN;
    case KW_REACTIVE: return DISTRIB_REACTIVE;
    case KW_DEFENSIVE: return DISTRIB_DEFENSIVE;
    case KW_OP_DEFENSIVE: return DISTRIB_OP_DEFENSIVE;
    default: return DISTRIB_OFFENSIVE;
  }
}

// The inverse of FindDistribution. DISTRIB_OFFENSIVE goes through the default, together with any
// value outside the enum. A new mode needs a case in both switches, or it is written as offensive
// and read back as such.
CVXTokenType DistributionWord(VLTFrontDistribution mode) {
  switch (mode) {
    case DISTRIB_EVEN: return KW_EVEN;
    case DISTRIB_REACTIVE: return KW_REACTIVE;
    case DISTRIB_DEFENSIVE: return KW_DEFENSIVE;
    case DISTRIB_OP_DEFENSIVE: return KW_OP_DEFENSIVE;
    default: return KW_OFFENSIVE;
  }
}

// The inner statements of a list block up to its "}" (taken); false when the file ended first.
template <class Take>
bool ReadEntries(CVXParser& parser, Take take) {
  // take runs once per inner statement, while the parser still holds that statement's key and
  // value. Entries taken before a failure stay in place, so a false result can leave a partly
  // filled list.
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result == PARSE_DONE) return true;
    if (result != PARSE_STATEMENT) return false;
    take();
  }
}

// Country tag = integer entries; unknown tags are passed over.
bool ReadCountryValues(CVXParser& parser, CList<VLTCountryValue*>& list) {
  // The old entries go first, so a repeated block replaces the earlier one instead of adding to
  // it. Within one block, two entries for the same country are both kept, in file order.
  DeleteRecords(list);
  return ReadEntries(parser, [&] {
    const int country = CCountryDB::TagToID(parser.GetKey().text);
    if (country == 0) return;
    list.AddTail(new VLTCountryValue{country, parser.ValueInt()});
  });
}

CLSList* CountryValues(const CList<VLTCountryValue*>& list) {
  CLSList* block = new CLSList;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    block->Append(new CLSymbol(new CLIdentifier(CCountryDB::IDToTag(it.Get()->country)),
                               new CLInteger(it.Get()->value)));
  return block;
}

}  // namespace

// Frees all three lists, where Cleanup leaves the province priorities alone.
VLTFrontPrefs::~VLTFrontPrefs() {
  DeleteRecords(m_ProvincePriorities);
  DeleteRecords(m_EnemyHandicap);
  DeleteRecords(m_Passivity);
}

void VLTFrontPrefs::Cleanup() {
  DeleteRecords(m_EnemyHandicap);
  DeleteRecords(m_Passivity);
}

// Each round reads one statement, tries its key against the two float tables and then against the
// switch. Fields without a statement keep the value they had, which for a fresh object is the
// default in the class.
int VLTFrontPrefs::ParseFields(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseBlockStatement();
    // The closing brace, the end of the file and a failed statement all end the block alike; the
    // caller can't tell them apart from the result.
    if (result != PARSE_STATEMENT) return 0;
    const CVXTokenType key = parser.GetKey().type;
    bool taken = false;
    for (const SFloatKey& entry : kFirstFloats)
      if (entry.key == key) {
        this->*entry.field = parser.ValueFloat();
        taken = true;
      }
    for (const SFloatKey& entry : kLaterFloats)
      if (entry.key == key) {
        this->*entry.field = parser.ValueFloat();
        taken = true;
      }
    if (taken) continue;
    switch (key) {
      case KW_ENEMY_REINF_DAYS: m_EnemyReinfDays = parser.ValueInt(); break;
      case KW_RECKLESSNESS: {
        const int value = parser.ValueInt();
        // A value outside 0 to 3 is dropped without an error: 7 leaves the default of 1 standing.
        if (value >= 0 && value <= 3) m_Recklessness = value;
        break;
      }
      case KW_DISTRIB_VS_AI: m_DistribVsAI = FindDistribution(parser.GetValue()); break;
      case KW_DISTRIB_VS_HUMAN: m_DistribVsHuman = FindDistribution(parser.GetValue()); break;
      case KW_PROVINCE_PRIORITIES: {
        // Emptied before the value is looked at, so a plain value in place of a block clears the
        // priorities.
        DeleteRecords(m_ProvincePriorities);
        if (parser.GetValue().type != TOK_LBRACE) break;
        const bool more = ReadEntries(parser, [&] {
          const int province = ScriptAtoi(parser.GetKey().text);
          // Only provinces 1 to 2607 are kept; an entry for 2608 is passed over and the reading
          // goes on with the next one.
          if (province < 1 || province > 2607) return;
          m_ProvincePriorities.AddTail(new VLTProvinceFloat{province, parser.ValueFloat()});
        });
        if (!more) return 0;
        break;
      }
      case KW_ENEMY_HANDICAP:
      case KW_PASSIVITY: {
        // Both keys have the same form, so one branch serves them and only the target list
        // differs.
        CList<VLTCountryValue*>& list = key == KW_PASSIVITY ? m_Passivity : m_EnemyHandicap;
        if (parser.GetValue().type != TOK_LBRACE) {
          DeleteRecords(list);
          break;
        }
        // False means that the file ended or a statement failed inside the inner block, so the
        // outer block can't go on either.
        if (!ReadCountryValues(parser, list)) return 0;
        break;
      }
      default: parser.ParseError("unknown lhs in frontprefs");
    }
  }
}

// Writes every key, even those still at their defaults, in a fixed order that ParseFields can read
// back. An empty list still gives its key with an empty block, which clears that list when read.
CLScript* VLTFrontPrefs::GetScript() const {
  CLSList* list = new CLSList;
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  for (const SFloatKey& entry : kFirstFloats) add(entry.key, new CLFloat(this->*entry.field));
  add(KW_RECKLESSNESS, new CLInteger(m_Recklessness));
  add(KW_ENEMY_REINF_DAYS, new CLInteger(m_EnemyReinfDays));
  for (const SFloatKey& entry : kLaterFloats) add(entry.key, new CLFloat(this->*entry.field));
  add(KW_DISTRIB_VS_AI, new CLIdentifier(DistributionWord(m_DistribVsAI)));
  add(KW_DISTRIB_VS_HUMAN, new CLIdentifier(DistributionWord(m_DistribVsHuman)));
  add(KW_ENEMY_HANDICAP, CountryValues(m_EnemyHandicap));
  add(KW_PASSIVITY, CountryValues(m_Passivity));
  CLSList* priorities = new CLSList;
  for (auto it = m_ProvincePriorities.Head(); !it.IsNone(); it = it.Next()) {
    char word[16];
    std::snprintf(word, sizeof word, "%d", it.Get()->province);
    priorities->Append(new CLSymbol(new CLIdentifier(word), new CLFloat(it.Get()->value)));
  }
  add(KW_PROVINCE_PRIORITIES, priorities);
  return list;
}
