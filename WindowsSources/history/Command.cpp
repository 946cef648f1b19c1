// Reading the commands of event actions and technology effects, and the action lists.
#include "history/Command.h"

#include <cstring>

#include "WindowsCompat/TextCopy.h"
#include "core/Text.h"
#include "country/CountryDB.h"
#include "map/MapTypes.h"
#include "map/Weather.h"
#include "military/Division.h"
#include "military/Mission.h"
#include "politics/Development.h"
#include "politics/DomesticPolicy.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "script/lexer.h"

namespace {

// One row of the keyword table, tying a command number to the lexer token that names it in a
// script. GetCommandType searches it by token and GetKeyword by number, so both directions stay in
// step.
struct SCommandKeyword {
  VXCommandType type;
  uint32_t token;
  const char* word;
};

constexpr SCommandKeyword kCommands[] = {
#define VX_COMMAND(name, number, keyword, ...) {CMD_##name, keyword, #name},
#include "history/CommandTypes.def"
#undef VX_COMMAND
};
// The rows come from CommandTypes.def while the count is written by hand in the header, so adding
// a type without raising COMMAND_TYPE_COUNT stops the build here.
static_assert(sizeof kCommands / sizeof kCommands[0] == COMMAND_TYPE_COUNT);

// Tells which types keep their which token as a string. GetWhich then copies the token into text
// and gives 0 as the number.
bool TakesText(int type) {
  switch (type) {
    case CMD_SWITCH:
    case CMD_SONGS:
    case CMD_AI:
    case CMD_ADD_DIVISION:
    case CMD_ADD_CORPS:
    case CMD_SETFLAG:
    case CMD_CLRFLAG:
    case CMD_LOCAL_SETFLAG:
    case CMD_LOCAL_CLRFLAG: return true;
    default: return false;
  }
}

// whole(x): toward zero.
int32_t Whole(float value) { return static_cast<int32_t>(value); }

}  // namespace

// The script copies start equal to the working numbers, as they do after ParseFields. The token
// fields stay 0, since no script token was read.
CVXCommand::CVXCommand(VXCommandType commandType, int commandWhich, float commandValue)
    : type(commandType),
      value(commandValue),
      which(commandWhich),
      scriptValue(commandValue),
      scriptWhich(commandWhich) {}

VXCommandType CVXCommand::GetCommandType(CVXParser* parser, const CToken& token) {
  for (const SCommandKeyword& command : kCommands)
    if (command.token == token.type) return command.type;
  if (parser != nullptr) parser->ParseError("Illegal Command Type");
  return CMD_VP;
}

VXCommandType CVXCommand::GetCommandType(int position) {
  // Works by offset, so the ten government commands must be numbered without gaps from
  // CMD_HEADOFSTATE in position order: position 3 gives CMD_HEADOFSTATE + 3.
  if (position >= 0 && position <= 9) return static_cast<VXCommandType>(CMD_HEADOFSTATE + position);
  return CMD_MINISTER;
}

const char* CVXCommand::GetKeyword(int commandType) {
  for (const SCommandKeyword& command : kCommands)
    if (command.type == commandType) return CLexer::GetString(static_cast<int>(command.token));
  return "";
}

const char* CVXCommand::GetWhichTypeName(int number) {
  // The order must follow the numbers GetWhich gives for these keywords: KW_LAND is 0, KW_THEM 4,
  // KW_SUPPLIES 8 and KW_COMMUNIST 10.
  static const char* const kKeys[12] = {"WHICH_TYPE_LAND",
                                        "WHICH_TYPE_NAVAL",
                                        "WHICH_TYPE_AIR",
                                        "EE_US",
                                        "EE_THEM",
                                        "EE_ENERGY_TO_OIL",
                                        "EE_OIL_TO_RARE_MATERIALS",
                                        "EE_TOTAL",
                                        "EE_SUPPLIES",
                                        "ALIGN_F",
                                        "ALIGN_C",
                                        "ALIGN_D"};
  if (number < 0 || number > 11) return "Unknown Which Type";
  return TextStrings.GetString(kKeys[number]);
}

// Tries one vocabulary after another and the first match decides, so the order of the tests is
// part of the result: plain numbers come before the policy, unit, building, mission and weather
// names, and the fixed keywords come last.
float CVXCommand::GetWhich(CVXParser& parser, const CToken& token, bool textAllowed) {
  const int country = CCountryDB::TagToID(token.text);
  // An id of 0 means the token is no country tag. A tag wins even for the types that take text,
  // and text is then left as it was.
  if (country != 0) return static_cast<float>(country);
  const bool isNumber = token.type == TOK_NUMBER || token.type == TOK_FLOAT;
  if (textAllowed) {
    if (TakesText(type)) {
      Kestrel::CopyText(text, token.text);
      return 0.0f;
    }
    if (type == CMD_REMOVE_DIVISION) {
      // This type takes either form: a number goes to which and leaves text alone, while another
      // token goes to text with which 0.
      if (isNumber) return qln_atof(token.text);
      Kestrel::CopyText(text, token.text);
      return 0.0f;
    }
    if (type == CMD_CONVOY_PROD_MOD) {
      if (token.type == KW_TRANSPORTS) return 0.0f;
      if (token.type == KW_ESCORTS) return 1.0f;
      return 2.0f;
    }
  }
  if (type == CMD_ENABLE_TASK) return static_cast<float>(CMission::FindType(token));
  if (isNumber) return qln_atof(token.text);
  const int policy = CVXDomesticPolicy::GetPolicyFromTag(token.text);
  if (policy >= 0 && policy < POLICY_SLIDER_COUNT) return static_cast<float>(policy);
  const VLTDivisionType division = CDivision::FindType(token);
  if (division != DIV_NONE) return static_cast<float>(division);
  const int brigade = CDivision::FindExtra(token);
  if (brigade != BRIGADE_KIND_UNKNOWN) {
    // Brigades and divisions both come back as plain numbers, so this flag is what marks the
    // number as a brigade.
    whichIsBrigade = true;
    return static_cast<float>(brigade);
  }
  const int project = CProvinceDevelopment::FindType(token.text);
  if (project > 0) return static_cast<float>(project);
  const int mission = CMission::FindType(token);
  if (mission > 0) return static_cast<float>(mission);
  const int weather = CWeather::FindType(token);
  if (weather >= 0 && weather <= 6) return static_cast<float>(weather);
  switch (token.type) {
    case KW_ESCORTS: return 1.0f;
    case KW_OIL:
    case KW_NOW:
    case KW_ELITE: return 0.0f;
    case KW_LAND: whichIsCategory = true; return 0.0f;
    case KW_ENERGY:
    case KW_RELATIVE:
    case KW_ON_UPGRADE: return 1.0f;
    case KW_NAVAL: whichIsCategory = true; return 1.0f;
    case KW_METAL: return 2.0f;
    case KW_AIR: whichIsCategory = true; return 2.0f;
    case KW_RARE_MATERIALS:
    case KW_US: return 3.0f;
    case KW_MONEY:
    case KW_THEM: return 4.0f;
    case KW_ENERGY_TO_OIL: return 5.0f;
    case KW_OIL_TO_RARE_MATERIALS: return 6.0f;
    case KW_TOTAL: return 7.0f;
    // Supplies is 5 among the resources but 8 in the list of GetWhichTypeName, so the command type
    // decides.
    case KW_SUPPLIES: return type == CMD_RESOURCE ? 5.0f : 8.0f;
    case KW_FASCIST: return 9.0f;
    case KW_COMMUNIST: return 10.0f;
    default: break;
  }
  parser.ParseError("Unrecognisable which or value");
}

// Fields are taken in script order and GetWhich looks at type, so the type line must come before
// the others: the keyword supplies gives 5 once type is CMD_RESOURCE, but 8 while it is still
// CMD_NONE.
int CVXCommand::ParseFields(CVXParser& parser) {
  type = CMD_NONE;
  value = scriptValue = 0.0f;
  which = when = where = 0;
  scriptWhen = scriptWhich = scriptWhere = 0;
  typeToken = whichToken = whenToken = whereToken = 0;
  whichIsBrigade = false;
  for (;;) {
    // The end of the file ends the block as its brace would.
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    const CToken& token = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_TYPE:
        type = GetCommandType(&parser, token);
        typeToken = static_cast<int32_t>(token.type);
        break;
      case KW_WHICH:
        which = scriptWhich = Whole(GetWhich(parser, token, true));
        whichToken = static_cast<int32_t>(token.type);
        break;
      // value keeps its fraction, while which, when and where go through Whole: 2.7 stays 2.7 here
      // but becomes 2 there.
      case KW_VALUE: value = scriptValue = GetWhich(parser, token, false); break;
      case KW_WHEN:
        when = scriptWhen = Whole(GetWhich(parser, token, false));
        whenToken = static_cast<int32_t>(token.type);
        break;
      case KW_WHERE:
        where = scriptWhere = Whole(GetWhich(parser, token, false));
        whereToken = static_cast<int32_t>(token.type);
        break;
      default: parser.ParseError("unknown lhs in command");
    }
  }
}

// Starts with an allocated empty string, so GetName gives a valid string before any SetName.
CVXCommandList::CVXCommandList() : name(new char[1]{}) {}

CVXCommandList::~CVXCommandList() {
  delete[] name;
  RemoveAll();
}

void CVXCommandList::DeleteCommands() {
  // The list holds pointers, so deleting a command leaves its node intact for the step to Next.
  // RemoveAll must follow, or the list would keep pointers to deleted commands.
  for (auto it = Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  RemoveAll();
}

void CVXCommandList::SetName(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  // The copy is made before the old name is freed, so the list's own GetName() may be passed in.
  // Null gives an empty name.
  char* copy = new char[length + 1];
  if (length) std::memcpy(copy, text, length);
  copy[length] = '\0';
  delete[] name;
  name = copy;
}

bool CVXCommandList::HasCommand(VXCommandType commandType) const {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->type == commandType) return true;
  return false;
}

void CVXCommandList::BuildEffectStrings(std::string& out) const {
  char line[1024];
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    it.Get()->BuildEffectString(line, sizeof line);
    out += line;
    out += '\n';
  }
}
