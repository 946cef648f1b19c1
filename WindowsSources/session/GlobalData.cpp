// The world state's save block "globaldata": dates, rules, treaties, alliances and factions,
// weather, wars, flags and sunk ships.
#include <functional>
#include <memory>

#include "history/Flags.h"
#include "map/Weather.h"
#include "military/Division.h"
#include "politics/Alliance.h"
#include "politics/Minister.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "savefiles/Script.h"
#include "script/Parser.h"
#include "session/Cheats.h"
#include "session/Global.h"
#include "session/Rules.h"
#include "session/ScenarioInformation.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

namespace {

// Gives the keyword an alliance is saved under. ParseFields turns the same three keywords back
// into 1, 2 and 3, so the two mappings must change together; any other number is saved as a plain
// alliance.
CVXTokenType FactionKey(int faction) {
  switch (faction) {
    case 1: return KW_AXIS;
    case 2: return KW_ALLIES;
    case 3: return KW_COMINTERN;
    default: return KW_ALLIANCE;
  }
}

// The objects of the world's lists are written by their own scripts.
CLScript* ObjectScript(CVXObj* object) {
  // The lists hold plain CVXObj pointers, so the script interface is looked up at run time. An
  // object without it gives null, and GetScript then writes no entry for it.
  const CLScripter* scripter = dynamic_cast<const CLScripter*>(object);
  return scripter ? scripter->GetScript() : nullptr;
}

void NeedBlock(CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError("No Left Curly");
}

// Reads a block through the owner's entry point, or passes over it when that is not running.
template <class Reader>
void ReadBlock(CVXParser& parser, Reader reader, const char* entry) {
  if (reader == nullptr) {
    ReportNotBuilt(entry);
    if (parser.GetValue().type == TOK_LBRACE) parser.SkipBlock();
    return;
  }
  reader();
}

}  // namespace

// Builds the block as a newly allocated list, handed to the caller by raw pointer. Minister and
// dormant-leader entries are read by ParseFields but not written here.
CLScript* CVXGlobal::GetScript() const {
  CLSList* list = new CLSList;
  // The current date is saved as the start date: on loading, ParseFields sets the clock from that
  // entry, so play goes on from the moment of the save.
  const CDate now = gpTimer ? gpTimer->GetDate() : m_StartDate;
  list->Append(new CLSymbol(KW_STARTDATE, now.GetScript()));
  list->Append(new CLSymbol(KW_ENDDATE, m_EndDate.GetScript()));
  list->Append(new CLSymbol(KW_RULES, CVXRules::GetScript()));
  // Only the presence of this entry counts. ParseFields clears the flag first and sets it for
  // whatever value follows the key.
  if (CVXCheats::_isFantasy) list->Append(new CLSymbol(KW_DESC, new CLString("fantasy")));
  for (auto it = m_Treaties.Head(); !it.IsNone(); it = it.Next())
    if (CLScript* script = ObjectScript(it.Get())) list->Append(new CLSymbol(KW_TREATY, script));
  for (auto it = m_Alliances.Head(); !it.IsNone(); it = it.Next()) {
    const int faction = AllianceFaction(it.Get());
    if (CLScript* script = ObjectScript(it.Get()))
      list->Append(new CLSymbol(FactionKey(faction), script));
  }
  if (CLScript* weather = CWeather::GetScript()) list->Append(new CLSymbol(KW_WEATHER, weather));
  for (auto it = m_Wars.Head(); !it.IsNone(); it = it.Next())
    if (CLScript* script = ObjectScript(it.Get())) list->Append(new CLSymbol(KW_WAR, script));
  if (m_pFlags) list->Append(new CLSymbol(KW_FLAGS, m_pFlags->GetScript()));
  for (auto it = m_SunkShips.Head(); !it.IsNone(); it = it.Next())
    if (CLScript* script = it.Get()->GetScript()) list->Append(new CLSymbol(KW_SUNK, script));
  return list;
}

// Both flags are cleared first because a block that leaves them out means false. The lists are not
// emptied: entries are added behind those already there.
int CVXGlobal::ParseFields(CVXParser& parser) {
  m_DormantLeaders = false;
  CVXCheats::_isFantasy = false;
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result == PARSE_END_OF_FILE) parser.ParseError("No Left Curly");
    if (result != PARSE_STATEMENT) break;
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_STARTDATE:
        NeedBlock(parser);
        // Starts from a fresh date, so nothing of the previous start date survives where the block
        // leaves a part out.
        m_StartDate = CDate{};
        m_StartDate.ParseFields(parser);
        if (gpTimer) gpTimer->SetDate(m_StartDate);
        break;
      case KW_ENDDATE:
        NeedBlock(parser);
        m_EndDate.ParseFields(parser);
        break;
      case KW_RULES:
        // Rules, weather and flags without an opening brace are ignored, whereas a treaty,
        // alliance or war without one is a parse error.
        if (value.type == TOK_LBRACE) CVXRules::ParseFields(parser);
        break;
      case KW_DESC:
        CVXCheats::_isFantasy = true;
        if (value.type == TOK_LBRACE) parser.SkipBlock();
        break;
      case KW_TREATY:
        NeedBlock(parser);
        if (CVXObj* treaty = ReadTreaty(parser)) m_Treaties.AddTail(treaty);
        break;
      case KW_ALLIANCE:
        NeedBlock(parser);
        if (CVXObj* alliance = ReadAlliance(parser)) m_Alliances.AddTail(alliance);
        break;
      case KW_AXIS:
      case KW_ALLIES:
      case KW_COMINTERN: {
        // The reverse of FactionKey. The faction's reader gets the parser directly, and nothing is
        // added to m_Alliances here.
        const int faction = parser.GetKey().type == KW_AXIS     ? 1
                            : parser.GetKey().type == KW_ALLIES ? 2
                                                                : 3;
        ReadFaction(faction, parser);
        break;
      }
      case KW_WAR:
        NeedBlock(parser);
        if (CVXObj* war = ReadWar(parser)) m_Wars.AddTail(war);
        break;
      case KW_WEATHER:
        if (value.type != TOK_LBRACE) break;
        CWeather::ParseFields(parser);
        break;
      case KW_MINISTER: {
        // Held by a unique_ptr while its fields are read, so an exception frees it; release then
        // passes ownership to m_Ministers, whose elements CleanupDB deletes.
        auto minister = std::make_unique<CMinister>();
        minister->ParseFields(parser);
        m_Ministers.AddTail(minister.release());
        break;
      }
      case KW_DORMANT_LEADERS: m_DormantLeaders = value.type == KW_YES; break;
      case KW_FLAGS:
        if (value.type != TOK_LBRACE) break;
        // With no flag store the block is still passed over, so that the next statement is read
        // from the right place.
        if (m_pFlags)
          m_pFlags->ParseFields(parser);
        else
          parser.SkipBlock();
        break;
      case KW_SUNK:
        if (CDivision* ship = CNavalDivision::ReadSunk(parser)) m_SunkShips.AddTail(ship);
        break;
      default: parser.ParseError("Globals : Unexpected field");
    }
  }
  // The tables fill in only what the block left empty, and only outside a saved game, where an
  // empty list stays empty. This waits until the whole block is read, since LoadLeadersDB copies
  // m_DormantLeaders into each leader and that entry may stand anywhere. Without scenario
  // information the game counts as not saved.
  const bool saved = m_pScenarioInformation && m_pScenarioInformation->m_Saved;
  if (m_Ministers.IsEmpty() && !saved) LoadMinisters();
  if (m_Leaders.IsEmpty() && !saved) LoadLeaders();
  return 0;
}
