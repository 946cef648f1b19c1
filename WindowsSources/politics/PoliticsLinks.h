#pragma once
// What technologies and research use of parts of the game not built here: the command lists of
// the historical events (a technology's effects), the leaders and the units.
// The owners fill these entries when they start; an empty entry is reported as missing and its step
// is left out.
#include <cstdint>
#include <string>

class CVXParser;
class CVXCountry;
class CVXCommandList;
class CVXUnit;

// A new_model command of a command list: the unit type it names and the model number.
struct SNewModel {
  int type = 0;
  int model = 0;
  bool brigade = false;
};

struct CPoliticsLinks {
  // CVXGameEvent::ParseCommandList: an action block after its "{", up to and with its "}".
  CVXCommandList* (*ParseCommandList)(CVXParser& parser) = nullptr;
  void (*DeleteCommandList)(CVXCommandList* list) = nullptr;
  // CVXCommandList::ExecuteLocal: every command applied to the country on this machine.
  void (*ExecuteLocal)(CVXCommandList* list, CVXCountry* country) = nullptr;
  // CVXCommand::BuildEffectString of each command, each followed by a line break.
  void (*EffectStrings)(CVXCommandList* list, std::string& out) = nullptr;
  // Whether one command is a deactivate command.
  bool (*HasDeactivate)(CVXCommandList* list) = nullptr;
  // The technology numbers the deactivate commands name, up to max of them; their count.
  int (*DeactivateTargets)(CVXCommandList* list, int* out, int max) = nullptr;
  // The new_model commands, up to max of them; their count.
  int (*NewModels)(CVXCommandList* list, SNewModel* out, int max) = nullptr;
  // CVXLeaderServer::GetRandomLeaderName: a leader name of the country chosen by a number.
  const char* (*RandomLeaderName)(int country, uint32_t number) = nullptr;
  // A unit takes a new name.
  void (*RenameUnit)(CVXUnit* unit, const char* name) = nullptr;
};

extern CPoliticsLinks gPoliticsLinks;
