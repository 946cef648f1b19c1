#pragma once
// The commands of event actions and technology effects: one change to the world each, its type
// saying what kind of change and four numbers (which, value, when, where) to whom, how much, when
// and where. An action is a list of commands.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/List.h"

class CVXParser;
class CVXCountry;
class CVXGameEvent;
struct CToken;

// The command types, numbered as the type table says (numbers missing there are not used).
enum VXCommandType : int32_t {
  CMD_NONE = -1,
#define VX_COMMAND(name, number, keyword, ...) CMD_##name = number,
#include "history/CommandTypes.def"
#undef VX_COMMAND
};
constexpr int COMMAND_TYPE_COUNT = 247;

class CVXCommand {
 public:
  static constexpr int TEXT_SIZE = 256;

  CVXCommand() = default;
  CVXCommand(VXCommandType type, int which, float value);
  virtual ~CVXCommand() = default;

  // The body of a command block, its "{" read; takes the "}".
  virtual int ParseFields(CVXParser& parser);
  // The number of a which, value, when or where token; may fill the text and set the two flags.
  float GetWhich(CVXParser& parser, const CToken& token, bool textAllowed);

  // The type of a type keyword's token: with a parser an unknown keyword is fatal, without one
  // it gives vp.
  static VXCommandType GetCommandType(CVXParser* parser, const CToken& token);
  // The minister command of a government position 0-9; minister for any other.
  static VXCommandType GetCommandType(int position);
  // The display text of the named which values 0-11; "Unknown Which Type" for any other.
  static const char* GetWhichTypeName(int which);
  // The keyword of a type, "" for a number that is no type.
  static const char* GetKeyword(int type);

  // The command's one-line effect text, at most size - 1 characters.
  void BuildEffectString(char* out, size_t size) const;

  int32_t type = CMD_NONE;
  float value = 0.0f;
  int32_t which = 0;
  int32_t when = 0;
  int32_t where = 0;
  int32_t scriptWhen = 0;
  float scriptValue = 0.0f;
  int32_t scriptWhich = 0;
  int32_t scriptWhere = 0;
  char text[TEXT_SIZE] = {};
  int32_t typeToken = 0;
  int32_t whichToken = 0;
  int32_t whenToken = 0;
  int32_t whereToken = 0;
  bool whichIsBrigade = false;
  bool whichIsCategory = false;
};

// One action: commands in script order, a name and the computer's chance. The list does not own
// its commands: the event or technology that read them deletes them.
class CVXCommandList : public CList<CVXCommand*> {
 public:
  CVXCommandList();
  ~CVXCommandList() override;

  // Deletes the commands and empties the list (for the owner of the commands).
  void DeleteCommands();
  // Replaces the name by a copy of the text.
  void SetName(const char* name);
  const char* GetName() const { return name; }
  bool HasCommand(VXCommandType type) const;
  // The effect line of every command, each followed by a line feed.
  void BuildEffectStrings(std::string& out) const;

  // Carries every command out for the country, on the host only (not tested here): the event
  // whose action this is and the owner of its province target, either null for a technology.
  void Execute(CVXCountry* country, CVXGameEvent* event, CVXCountry* fromCountry);
  // The commands a scenario's technologies hold, applied with events for this machine only.
  void ExecuteLocal(CVXCountry* country);
  // The events of one statistic command, processed for every machine or for this one.
  static int ProcessDivisionEvent(CVXCountry* country, CVXCommand* command, int index);
  static int ProcessLocalDivisionEvent(CVXCountry* country, CVXCommand* command, int index);

  int32_t ai_chance = -1;
  char* name = nullptr;
};
