// The air-marshal preference block: its 25 values in order, the task-force kinds it holds (the
// six built in until a file names its own), its reader and writer.
#include "ai/AirMarshalPrefs.h"

#include <utility>

#include "script/Keywords.h"
#include "script/Parser.h"
#include "session/Game.h"

namespace {

// The block's values by key, in the order they are written.
std::pair<CVXTokenType, float CVXAirMarshalPrefs::*> const kValues[] = {
    {KW_ICXDAYSCOSTFACTOR, &CVXAirMarshalPrefs::m_ICxDaysCostFactor},
    {KW_MANPOWERCOSTFACTOR, &CVXAirMarshalPrefs::m_ManpowerCostFactor},
    {KW_DESTRUCTIONRISKTHREASHOLD, &CVXAirMarshalPrefs::m_DestructionRiskThreshold},
    {KW_AIRSUPERIORITYDESIRABILITY, &CVXAirMarshalPrefs::m_AirSuperiorityDesirability},
    {KW_AIRSUPERIORITYLOSSTOLERANCE, &CVXAirMarshalPrefs::m_AirSuperiorityLossTolerance},
    {KW_GROUNDATTACKLOSSTOLERANCE, &CVXAirMarshalPrefs::m_GroundAttackLossTolerance},
    {KW_GROUNDATTACKDESIRABILITY, &CVXAirMarshalPrefs::m_GroundAttackDesirability},
    {KW_INTERDICTIONLOSSTOLERANCE, &CVXAirMarshalPrefs::m_InterdictionLossTolerance},
    {KW_INDERDICTIONDESIRABILITY, &CVXAirMarshalPrefs::m_InterdictionDesirability},
    {KW_LOGISTICALSTRIKELOSSTOLERANCE, &CVXAirMarshalPrefs::m_LogisticalStrikeLossTolerance},
    {KW_LOGISTICALSTRIKEEFFICENCY, &CVXAirMarshalPrefs::m_LogisticalStrikeEfficiency},
    {KW_LOGISTICALSTRIKEDESIRABILITY, &CVXAirMarshalPrefs::m_LogisticalStrikeDesirability},
    {KW_RUNWAYCRATERINGLOSSTOLERANCE, &CVXAirMarshalPrefs::m_RunwayCrateringLossTolerance},
    {KW_RUNWAYCRATERINGEFFICENCY, &CVXAirMarshalPrefs::m_RunwayCrateringEfficiency},
    {KW_RUNWAYCRATERINGDESIRABILITY, &CVXAirMarshalPrefs::m_RunwayCrateringDesirability},
    {KW_STRATEGICSTRIKETOLERANCE, &CVXAirMarshalPrefs::m_StrategicStrikeTolerance},
    {KW_STRATEGICSTRIKEEFFICENCY, &CVXAirMarshalPrefs::m_StrategicStrikeEfficiency},
    {KW_STRATEGICSTRIKEDESIRABILITY, &CVXAirMarshalPrefs::m_StrategicStrikeDesirability},
    {KW_INSTALLATIONSTRIKETOLERANCE, &CVXAirMarshalPrefs::m_InstallationStrikeTolerance},
    {KW_INSTALLATIONSTRIKEEFFICENCY, &CVXAirMarshalPrefs::m_InstallationStrikeEfficiency},
    {KW_INSTALLATIONSTRIKEDESIRABILITY, &CVXAirMarshalPrefs::m_InstallationStrikeDesirability},
    {KW_NAVALSTRIKETOLERANCE, &CVXAirMarshalPrefs::m_NavalStrikeTolerance},
    {KW_NAVALSTRIKEDESIRABILITY, &CVXAirMarshalPrefs::m_NavalStrikeDesirability},
    {KW_PORTSTRIKETOLERANCE, &CVXAirMarshalPrefs::m_PortStrikeTolerance},
    {KW_PORTSTRIKEDESIRABILITY, &CVXAirMarshalPrefs::m_PortStrikeDesirability},
};

}  // namespace

// Until a block names kinds of its own, the list holds the built-in ones; they belong to this
// object and go through Cleanup like those read from a file.
CVXAirMarshalPrefs::CVXAirMarshalPrefs() { CAirTaskForceType::MakeBuiltIn(m_TaskForceTypes); }

CVXAirMarshalPrefs::~CVXAirMarshalPrefs() { Cleanup(); }

// Deletes the kinds, then empties the list. Both steps matter: the reader fills the list again
// afterwards, and the destructor calls this once more, so a pointer left behind would be deleted
// twice. The float values stay as they are.
void CVXAirMarshalPrefs::Cleanup() {
  for (auto it = m_TaskForceTypes.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_TaskForceTypes.RemoveAll();
}

// Reads key by key until the block yields no further statement. A value the block does not name
// keeps what it held before, and a key given twice keeps the later number.
int CVXAirMarshalPrefs::ParseFields(CVXParser& parser) {
  bool replaced = false;
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const CVXTokenType key = parser.GetKey().type;
    if (key == KW_TASKFORCETYPE) {
      // Only the first kind in a block clears the list; later ones add to it. With six kinds held
      // and three in the block, three remain, not nine. A block that names none leaves the list
      // alone.
      if (!replaced) Cleanup();
      replaced = true;
      auto* type = new CAirTaskForceType;
      m_TaskForceTypes.AddTail(type);
      // The kind is already in the list here, so one whose value is not a braced block still
      // counts, with the fields its constructor gave it.
      if (parser.GetValue().type == TOK_LBRACE) type->ParseFields(parser);
      m_TaskForceDate = CVXGame::GetCurrentDate();
      // The key is not in the table of values, so going on to the search below would report it as
      // unexpected.
      continue;
    }
    float CVXAirMarshalPrefs::*field = nullptr;
    for (const auto& [word, member] : kValues)
      if (word == key) field = member;
    if (field == nullptr) parser.ParseError("ai-prefs : Unexpected field");
    this->*field = parser.ValueFloat();
  }
  return 0;
}

CLScript* CVXAirMarshalPrefs::GetScript() const {
  auto* list = new CLSList;
  for (const auto& [key, member] : kValues)
    list->Append(new CLSymbol(key, new CLFloat(this->*member)));
  // Built-in kinds are written too. Reading the result back replaces the list instead of adding to
  // it, so six written kinds come back as six.
  for (auto it = m_TaskForceTypes.Head(); !it.IsNone(); it = it.Next())
    list->Append(new CLSymbol(KW_TASKFORCETYPE, it.Get()->GetScript()));
  return list;
}
