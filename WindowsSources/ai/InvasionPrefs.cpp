// The invasion block's reader and writer.
#include "ai/InvasionPrefs.h"

#include <cstdio>

#include "script/Keywords.h"
#include "script/Parser.h"

namespace {

// Ties a script key to the field it fills, through a pointer to member. Reader and writer both
// walk the table made of these, so a new fraction needs just one row to be both read and written.
struct SFloatKey {
  CVXTokenType key;
  float CVXInvasionPrefs::*field;
};
// In the order the writer gives them.
constexpr SFloatKey kFloats[] = {
    {KW_BASE, &CVXInvasionPrefs::m_Base},
    {KW_RANDOM, &CVXInvasionPrefs::m_Random},
    {KW_COASTAL, &CVXInvasionPrefs::m_Coastal},
    {KW_BEACH, &CVXInvasionPrefs::m_Beach},
    {KW_DISTANCE, &CVXInvasionPrefs::m_Distance},
    {KW_MAX_DISTANCE, &CVXInvasionPrefs::m_MaxDistance},
    {KW_POCKET, &CVXInvasionPrefs::m_Pocket},
    {KW_ISLAND, &CVXInvasionPrefs::m_Island},
    {KW_ENEMY, &CVXInvasionPrefs::m_Enemy},
    {KW_ADJACENTENEMY, &CVXInvasionPrefs::m_AdjacentEnemy},
    {KW_AIR_BASE, &CVXInvasionPrefs::m_AirBase},
    {KW_NAVAL_BASE, &CVXInvasionPrefs::m_NavalBase},
    {KW_AIR_SUPPORT, &CVXInvasionPrefs::m_AirSupport},
};

// Deleting before the step to the next entry works because the list holds pointers: its entries
// outlive the records. RemoveAll must follow at once, since the entries then point at freed
// memory.
void DeleteTargets(CList<VLTProvinceValue*>& list) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  list.RemoveAll();
}

}  // namespace

CVXInvasionPrefs::~CVXInvasionPrefs() {
  DeleteTargets(m_Targets);
  m_StagingProvinces.RemoveAll();
}

// Searches from the head, so the first record wins: with 100 = 5 read before 100 = 9 the result is
// 5. An unlisted province gives 0, the same as one listed with 0.
int CVXInvasionPrefs::GetTargetVal(int province) const {
  for (auto it = m_Targets.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->province == province) return it.Get()->value;
  return 0;
}

int CVXInvasionPrefs::ParseFields(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseSimpleStatement();
    if (result == PARSE_DONE) {
      parser.SkipBlock();
      return 0;
    }
    if (result == PARSE_END_OF_FILE) return 0;
    // Other results are passed over and reading goes on, where the garrison reader would stop.
    if (result != PARSE_STATEMENT) continue;
    const CVXTokenType key = parser.GetKey().type;
    const CToken& value = parser.GetValue();
    bool taken = false;
    // The flag is needed because a continue in here would only step this inner loop, not go on to
    // the next statement.
    for (const SFloatKey& entry : kFloats)
      if (entry.key == key) {
        this->*entry.field = parser.ValueFloat();
        taken = true;
      }
    if (taken) continue;
    switch (key) {
      case KW_INVASION: m_Invasion = value.type == KW_YES; break;
      case KW_IGNORE: m_Ignore = value.type == KW_YES; break;
      case KW_HELP_ALLIES: m_HelpAllies = value.type == KW_YES; break;
      // Any other word leaves the earlier choice standing.
      case KW_REDIRECT:
        if (value.type == KW_PRIORITY) m_Redirect = REDIRECT_PRIORITY;
        if (value.type == KW_NEAREST) m_Redirect = REDIRECT_NEAREST;
        if (value.type == KW_HOME) m_Redirect = REDIRECT_HOME;
        break;
      case KW_STAGING_PROVINCE:
        // Cleared before the brace is checked, so a value without one empties the list.
        m_StagingProvinces.RemoveAll();
        if (value.type == TOK_LBRACE &&
            parser.ParseListValues(m_StagingProvinces) == PARSE_END_OF_FILE)
          return 0;
        break;
      case KW_TARGET: {
        // A second target block replaces the first instead of adding to it.
        DeleteTargets(m_Targets);
        if (value.type != TOK_LBRACE) break;
        for (;;) {
          const int inner = parser.ParseBlockStatement();
          if (inner == PARSE_DONE) break;
          // Ends the whole read, not just this list; targets added so far stay.
          if (inner != PARSE_STATEMENT) return 0;
          const int province = ScriptAtoi(parser.GetKey().text);
          // The statement is already consumed, so skipping it just moves on to the next: 0 and
          // 2608 are dropped, 1 and 2607 kept.
          if (province < 1 || province > 2607) continue;
          m_Targets.AddTail(new VLTProvinceValue{province, parser.ValueInt()});
        }
        break;
      }
      default: parser.ParseError("ai-prefs : Unexpected field");
    }
  }
}

// Writes the fractions in table order, then the flags, then the lists.
CLScript* CVXInvasionPrefs::GetScript() const {
  CLSList* list = new CLSList;
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  for (const SFloatKey& entry : kFloats) add(entry.key, new CLFloat(this->*entry.field));
  add(KW_IGNORE, new CLBool(m_Ignore));
  add(KW_INVASION, new CLBool(m_Invasion));
  add(KW_HELP_ALLIES, new CLBool(m_HelpAllies));
  // Whatever is neither priority nor home is written as nearest.
  add(KW_REDIRECT, new CLIdentifier(m_Redirect == REDIRECT_PRIORITY ? KW_PRIORITY
                                    : m_Redirect == REDIRECT_HOME   ? KW_HOME
                                                                    : KW_NEAREST));
  // An empty list is left out altogether, as are empty targets below; reading such a block back
  // does not touch the list.
  if (!m_StagingProvinces.IsEmpty()) {
    CLSList* staging = new CLSList;
    for (auto it = m_StagingProvinces.Head(); !it.IsNone(); it = it.Next())
      staging->Append(new CLInteger(it.Get()));
    add(KW_STAGING_PROVINCE, staging);
  }
  if (!m_Targets.IsEmpty()) {
    CLSList* targets = new CLSList;
    for (auto it = m_Targets.Head(); !it.IsNone(); it = it.Next()) {
      // Room enough for any 32-bit number: the longest, -2147483648, takes 11 characters and the
      // closing zero.
      char word[16];
      std::snprintf(word, sizeof word, "%d", it.Get()->province);
      targets->Append(new CLSymbol(new CLIdentifier(word), new CLInteger(it.Get()->value)));
    }
    add(KW_TARGET, targets);
  }
  return list;
}
