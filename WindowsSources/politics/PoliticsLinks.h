#pragma once
// What technologies and research use of the historical events, which are not built yet: the
// command lists that are a technology's effects. Their owner fills these entries when it starts;
// an empty entry is reported as missing and its step is left out.
#include <string>

class CVXParser;
class CVXCountry;
class CVXCommandList;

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
};

extern CPoliticsLinks gPoliticsLinks;
