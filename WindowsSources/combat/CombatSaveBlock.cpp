// The saved block of a running battle: written for every battle of every province, and read back
// into a battle that the host starts again with its units, special combat event, phase count,
// surprise, naval distance and sunk ships.
#include <cstdio>

#include "combat/Combat.h"
#include "combat/CombatEvent.h"
#include "combat/CombatInstall.h"
#include "combat/Combatant.h"
#include "core/Debug.h"
#include "core/Text.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

constexpr CVXTokenType kKindKeys[] = {KW_LAND,
                                      KW_NAVAL,
                                      KW_AIR,
                                      KW_TACTICAL_BOMBER,
                                      KW_NAVAL_BOMBER,
                                      KW_STRATEGIC_BOMBER,
                                      KW_NAVAL_PORT_STRIKE,
                                      KW_NAVAL_AIRBASE_STRIKE};
// More units on one side or more sunk ships than any battle holds: the block is damaged.
constexpr int kMostIds = 4096;
constexpr int kMostSunk = 65536;

int KindOf(const CToken& token, int kind) {
  for (int k = 0; k < 8; ++k)
    if (kKindKeys[k] == token.type) return k + 1;
  return kind;
}

float Clamp(float value, float low, float high) {
  if (!(value >= low)) return low;  // a value that is no number is taken as the low end
  return value > high ? high : value;
}

CLSList* UnitIds(CVXCombatant* side) {
  auto* list = new CLSList;
  if (CVXUnitList* units = side ? side->GetUnits() : nullptr)
    for (auto it = units->Head(); !it.IsNone(); it = it.Next())
      list->Append(new CLID(it.Get()->CVXDynamicObject::GetID()));
  return list;
}

// The next token of the block, and taking it; the end of the file when there is no lexer.
CVXTokenType Next(CVXParser& parser) {
  CLexer* lexer = parser.GetLexer();
  return lexer ? lexer->peek()->type : TOK_EOF;
}
void Take(CVXParser& parser) {
  if (CLexer* lexer = parser.GetLexer()) lexer->getTok();
}

// A list of ids from "{" to "}": each id's unit, or null when none has it. False when the list
// cannot be read.
bool ReadUnits(CVXParser& parser, CList<CVXUnit*>& units, int& read) {
  if (parser.GetValue().type != TOK_LBRACE) return false;
  for (;;) {
    const CVXTokenType next = Next(parser);
    if (next == TOK_RBRACE) {
      Take(parser);
      return true;
    }
    if (next != TOK_LBRACE || read >= kMostIds) return false;
    Take(parser);
    CVXID id;
    if (id.ParseFields(parser) != PARSE_DONE) return false;
    ++read;
    units.AddTail(
        dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(DynamicID(id.type, id.number))));
  }
}

// "{ number number }": read and ignored.
bool SkipMorale(CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) return false;
  for (int n = 0; n < 2 && Next(parser) == TOK_NUMBER; ++n) Take(parser);
  if (Next(parser) != TOK_RBRACE) return false;
  Take(parser);
  return true;
}

// What a block holds besides the battle's identity.
struct SavedBattle {
  int kind = 0;
  int province = 0;
  CVXID id{};
  CDate start{};
  CList<CVXUnit*> attackers, defenders;
  int attackersRead = 0, defendersRead = 0;
  int phases = 0;
  int surprises = 0;
  bool surprised[2] = {false, false};
  float distance = 1.0f, attackerPosition = 0.5f, defenderPosition = 0.5f;
  CCombatEvent* event = nullptr;
  CList<DynamicID> sunk;
  ~SavedBattle() { delete event; }
};

bool ReadStatements(CVXParser& parser, SavedBattle& b) {
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result == PARSE_DONE) return true;
    if (result != PARSE_STATEMENT) return false;
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_TYPE: b.kind = KindOf(value, b.kind); break;
      case KW_ID:
        if (value.type != TOK_LBRACE || b.id.ParseFields(parser) != PARSE_DONE) return false;
        break;
      case KW_PROVINCE: b.province = ScriptAtoi(value.text); break;
      case KW_FREQUENCY: b.phases = parser.ValueInt(0, SCRIPT_MOST_WHOLE); break;
      case KW_DATE:
        if (value.type != TOK_LBRACE || b.start.ParseFields(parser) != 0) return false;
        break;
      case KW_ATTACKERS:
        if (!ReadUnits(parser, b.attackers, b.attackersRead)) return false;
        break;
      case KW_DEFENDERS:
        if (!ReadUnits(parser, b.defenders, b.defendersRead)) return false;
        break;
      case KW_DISTANCE: b.distance = parser.ValueFactor(); break;
      case KW_ATTACKER_POSITION: b.attackerPosition = parser.ValueFactor(); break;
      case KW_DEFENDER_POSITION: b.defenderPosition = parser.ValueFactor(); break;
      case KW_SURPRISE:
        if (b.surprises < 2) b.surprised[b.surprises] = value.type == KW_YES;
        ++b.surprises;
        break;
      case KW_SUNK: {
        CVXID id;
        if (value.type != TOK_LBRACE || id.ParseFields(parser) != PARSE_DONE ||
            b.sunk.GetSize() >= kMostSunk)
          return false;
        b.sunk.AddTail(DynamicID(id.type, id.number));
        break;
      }
      case KW_EVENT:
        if (value.type != TOK_LBRACE) return false;
        delete b.event;
        b.event = new CCombatEvent;
        b.event->ParseFields(parser);
        break;
      case KW_MORALE:
        if (!SkipMorale(parser)) return false;
        break;
      default: return false;
    }
  }
}

// The battle taken out of its province again. The units that joined it leave it first, so that
// none keeps a battle that is gone.
void Drop(CProvince& province, CVXCombat* combat, const SavedBattle& b) {
  combat->HandleCombatEnded();
  province.CombatEnded(b.start, b.kind, combat->GetID());
}

}  // namespace

CLScript* CVXCombat::GetScript() const {
  auto* list = new CLSList;
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  add(KW_ID, new CLID(GetID()));
  if (m_Kind >= 1 && m_Kind <= 8) add(KW_TYPE, new CLIdentifier(kKindKeys[m_Kind - 1]));
  add(KW_PROVINCE, new CLInteger(m_ProvinceID));
  add(KW_DATE, m_StartDate.GetScript());
  add(KW_ATTACKERS, UnitIds(m_pAttacker));
  add(KW_DEFENDERS, UnitIds(m_pDefender));
  float distance = 1.0f, attacker = 0.5f, defender = 0.5f;
  if (m_Kind == COMBAT_NAVAL && GetNavalState(distance, attacker, defender)) {
    add(KW_DISTANCE, new CLFloat(distance));
    add(KW_ATTACKER_POSITION, new CLFloat(attacker));
    add(KW_DEFENDER_POSITION, new CLFloat(defender));
  }
  if (m_pCombatEvent != nullptr) add(KW_EVENT, m_pCombatEvent->GetScript());
  for (auto it = m_SunkShips.Head(); !it.IsNone(); it = it.Next()) add(KW_SUNK, new CLID(it.Get()));
  add(KW_SURPRISE, new CLBool(m_pAttacker && m_pAttacker->IsSurprised()));
  add(KW_SURPRISE, new CLBool(m_pDefender && m_pDefender->IsSurprised()));
  add(KW_FREQUENCY, new CLInteger(m_PhaseCount));
  return list;
}

CVXCombat* CVXCombat::ParseCombat(CVXParser& parser, bool* read) {
  if (read != nullptr) *read = false;
  SavedBattle b;
  if (!ReadStatements(parser, b)) return nullptr;
  CProvince* province = CProvince::GetProvince(b.province);
  const DynamicID id(b.id.type, b.id.number);
  // A kind, province or id the game has not: no battle. A battle in province 0 would never be
  // written again, and an id another object holds would make two objects answer one id.
  if (b.kind < 1 || b.kind > 8 || province == nullptr || b.province < 1 || id == NOID ||
      CVXDynamicObject::GetObjectFromID(id) != nullptr) {
    mydebug("combat block refused: kind %d, province %d\n", b.kind, b.province);
    return nullptr;
  }
  CVXCombat* combat = province->CombatStarted(b.start, b.kind, id);
  if (combat == nullptr) return nullptr;
  // From here the block counts as read, even when the host drops the battle for want of units.
  if (read != nullptr) *read = true;
  // The writer puts the newest battle of a province first; keep that order.
  if (CList<CVXCombat*>* combats = province->GetCombats()) {
    combats->Remove(combat);
    combats->AddTail(combat);
  }
  const bool needsDefender = b.kind != COMBAT_STRATEGIC_BOMBER;
  if (CVXGame::IsHost()) {
    if (b.attackersRead == 0 || (needsDefender && b.defendersRead == 0)) {
      Drop(*province, combat, b);
      return nullptr;
    }
    for (auto it = b.attackers.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr) combat->AddAttacker(it.Get());
    for (auto it = b.defenders.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr) combat->AddDefender(it.Get());
    CVXUnitList* attackers = combat->m_pAttacker->GetUnits();
    CVXUnitList* defenders = combat->m_pDefender->GetUnits();
    if (attackers == nullptr || attackers->IsEmpty() ||
        (needsDefender && (defenders == nullptr || defenders->IsEmpty()))) {
      Drop(*province, combat, b);
      return nullptr;
    }
    auto* started = new CVXCombatEvent(_CVXEVT_COMBAT_STARTED_, id);
    started->GetBlock()->kind = static_cast<uint32_t>(b.kind);
    started->GetBlock()->combat = id;
    started->GetBlock()->date = b.start;
    ProcessGlobalEvent(started);
    // The start may have ended it at once.
    if (FindCombat(id) != combat) return nullptr;
  }
  combat->AssignCombatEvent(b.event);
  b.event = nullptr;
  combat->m_PhaseCount = b.phases > 0 ? b.phases : 0;
  // A battle that has fought a phase does not look for surprise again.
  combat->m_bFirstPhase = combat->m_PhaseCount == 0;
  combat->m_pAttacker->SetSurprised(b.surprised[0]);
  combat->m_pDefender->SetSurprised(b.surprised[1]);
  if (b.kind == COMBAT_NAVAL)
    combat->SetNavalState(Clamp(b.distance, 0.01f, 2.0f), Clamp(b.attackerPosition, 0.0f, 1.0f),
                          Clamp(b.defenderPosition, 0.0f, 1.0f));
  for (auto it = b.sunk.Head(); !it.IsNone(); it = it.Next()) combat->m_SunkShips.AddTail(it.Get());
  return combat;
}

void InstallCombatSaveLinks() {
  gScriptLinks.ReadCombat = [](CVXParser& parser) {
    bool read = false;
    CVXCombat::ParseCombat(parser, &read);
    return read ? 1 : 0;
  };
  gScriptLinks.CombatCount = [](int id) {
    const CProvince* province = CProvince::GetProvince(id);
    const CList<CVXCombat*>* combats = province ? province->GetCombats() : nullptr;
    return combats ? combats->GetSize() : 0;
  };
  gScriptLinks.CombatScript = [](int id, int index) -> CLScript* {
    const CProvince* province = CProvince::GetProvince(id);
    const CList<CVXCombat*>* combats = province ? province->GetCombats() : nullptr;
    if (combats == nullptr) return new CLSList;
    int i = 0;
    for (auto it = combats->Head(); !it.IsNone(); it = it.Next(), ++i)
      if (i == index) return it.Get()->GetScript();
    return new CLSList;
  };
}
