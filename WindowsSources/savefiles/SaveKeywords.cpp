// The keyword tables of the country's unit tables: division types, brigade kinds, missions and
// unit modifiers.
#include "country/CountryTypes.h"
#include "savefiles/SaveBlocks.h"
#include "script/lexer.h"
#include "session/Global.h"

namespace {

// The position in the table is the mission number, read both ways: MissionKeyword indexes it and
// MissionOf searches it. Reordering or inserting an entry changes which number a saved keyword
// loads as.
constexpr uint32_t kMissions[30] = {KW_NONE,
                                    KW_ATTACK,
                                    KW_REBASE,
                                    KW_STRAT_REDEPLOY,
                                    KW_SUPPORT_ATTACK,
                                    KW_SUPPORT_DEFENSE,
                                    KW_RESERVES,
                                    KW_ANTI_PARTISAN_DUTY,
                                    KW_AIR_SUPERIORITY,
                                    KW_GROUND_ATTACK,
                                    KW_INTERDICTION,
                                    KW_STRATEGIC_BOMBARDMENT,
                                    KW_LOGISTICAL_STRIKE,
                                    KW_RUNWAY_CRATERING,
                                    KW_INSTALLATION_STRIKE,
                                    KW_NAVAL_STRIKE,
                                    KW_PORT_STRIKE,
                                    KW_CONVOY_AIR_RAIDING,
                                    KW_AIR_SUPPLY,
                                    KW_AIRBORNE_ASSAULT,
                                    KW_NUKE,
                                    KW_CONVOY_RAIDING,
                                    KW_ASW,
                                    KW_NAVAL_INTERDICTION,
                                    KW_SHORE_BOMBARDMENT,
                                    KW_AMPHIBIOUS_ASSAULT,
                                    KW_SEA_TRANSPORT,
                                    KW_NAVAL_COMBAT_PATROL,
                                    KW_NAVAL_PORT_STRIKE,
                                    KW_NAVAL_AIRBASE_STRIKE};

// The modifier keywords run from blizzard_attack to urban_move, paradrop_attack left out.
constexpr int kModifierKinds = 45;

}  // namespace

namespace {

// The keywords of the division types' and brigade kinds' names, looked up once: the unit tables
// of a saved game ask for them a few times a division. The keyword table is fixed once the lexer
// knows it; looked up before that, a name reads as a plain word, and then nothing is kept.
struct UnitKeywords {
  uint32_t division[DIVISION_TYPE_COUNT] = {};
  uint32_t brigade[BRIGADE_TYPE_COUNT] = {};
  // One flag covers both tables: a single name without a keyword, in either, sends every division
  // and brigade lookup back to the lexer.
  bool complete = true;
};

UnitKeywords LookUpUnitKeywords() {
  UnitKeywords keywords;
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    keywords.division[type] = CLexer::GetTokenType(DivisionTypeNames[type]);
  for (int kind = 0; kind < BRIGADE_TYPE_COUNT; ++kind)
    keywords.brigade[kind] = CLexer::GetTokenType(BrigadeTypeNames[kind]);
  // TOK_STRING is the plain-word answer, so finding it among the results means a name was not
  // known as a keyword at the time of the lookup.
  for (uint32_t keyword : keywords.division)
    if (keyword == TOK_STRING) keywords.complete = false;
  for (uint32_t keyword : keywords.brigade)
    if (keyword == TOK_STRING) keywords.complete = false;
  return keywords;
}

const UnitKeywords& KeptUnitKeywords() {
  // Built on the first call and never again. If that call comes too early, complete stays false
  // for the rest of the run and callers keep asking the lexer by name, which is slower but picks
  // up keywords learned since.
  static const UnitKeywords keywords = LookUpUnitKeywords();
  return keywords;
}

}  // namespace

uint32_t DivisionTypeKeyword(int type) {
  // The range test comes first because the number indexes both the kept table and the name array.
  if (type < 0 || type >= DIVISION_TYPE_COUNT) return KW_NONE;
  const UnitKeywords& kept = KeptUnitKeywords();
  return kept.complete ? kept.division[type] : CLexer::GetTokenType(DivisionTypeNames[type]);
}

uint32_t BrigadeKindKeyword(int kind) {
  if (kind < 0 || kind >= BRIGADE_TYPE_COUNT) return KW_NONE;
  const UnitKeywords& kept = KeptUnitKeywords();
  return kept.complete ? kept.brigade[kind] : CLexer::GetTokenType(BrigadeTypeNames[kind]);
}

uint32_t MissionKeyword(int mission) {
  return mission >= 0 && mission < 30 ? kMissions[mission] : KW_NONE;
}

uint32_t ModifierKeyword(int modifier) {
  // Unlike the other lookups, a number out of range becomes modifier 0 and gives
  // KW_BLIZZARD_ATTACK, not KW_NONE.
  if (modifier < 0 || modifier >= kModifierKinds) modifier = 0;
  // The keywords form two consecutive runs around the gap: modifier 15 is KW_BLIZZARD_ATTACK + 15,
  // 16 is KW_FORT_ATTACK and 44 is KW_FORT_ATTACK + 28. ModifierOf relies on the same split at 16.
  return modifier < 16 ? KW_BLIZZARD_ATTACK + modifier : KW_FORT_ATTACK + (modifier - 16);
}

int DivisionTypeOf(uint32_t keyword) {
  // A second keyword accepted for the transport type, tested ahead of the search by name.
  if (keyword == KW_TRANSPORTS) return DIV_TRANSPORT;
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    if (DivisionTypeKeyword(type) == keyword) return type;
  // One past the last type means no match; DivisionTypeKeyword turns that number into KW_NONE.
  return DIVISION_TYPE_COUNT;
}

// Searches through BrigadeKindKeyword, so it works with or without the kept table;
// BRIGADE_TYPE_COUNT means no match.
int BrigadeKindOf(uint32_t keyword) {
  for (int kind = 0; kind < BRIGADE_TYPE_COUNT; ++kind)
    if (BrigadeKindKeyword(kind) == keyword) return kind;
  return BRIGADE_TYPE_COUNT;
}

int MissionOf(uint32_t keyword) {
  for (int mission = 0; mission < 30; ++mission)
    if (kMissions[mission] == keyword) return mission;
  // An unknown keyword gives the same 0 as KW_NONE, so a caller cannot tell the two apart.
  return 0;
}

int ModifierOf(uint32_t keyword) {
  if (keyword >= KW_BLIZZARD_ATTACK && keyword <= KW_SHORE_ATTACK)
    return static_cast<int>(keyword - KW_BLIZZARD_ATTACK);
  if (keyword >= KW_FORT_ATTACK && keyword <= KW_URBAN_MOVE)
    return 16 + static_cast<int>(keyword - KW_FORT_ATTACK);
  // Here a miss is -1, since 0 is a real modifier. Passed back to ModifierKeyword, -1 would come
  // out as modifier 0, so callers must test for it.
  return -1;
}
